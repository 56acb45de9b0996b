#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file of the tree carries the licence's SPDX line at its top, so
# that a file copied out of the project still says under which terms.
set -euo pipefail
source=$1
cd "$source"
missing=$(find . \( -path ./build -o -path './build-*' -o -path ./.git \) -prune -o -type f \
  \( -name '*.cpp' -o -name '*.h' -o -name '*.h.in' -o -name '*.sh' -o -name '*.cmake' \
     -o -name '*.bash' -o -name CMakeLists.txt -o -path ./.ci/run \) -print |
  while read -r file; do
    head -n 3 "$file" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later' || echo "$file"
  done | sort)
if [ -n "$missing" ]; then
  echo "no SPDX-License-Identifier line in the first 3 lines of:" >&2
  echo "$missing" >&2
  exit 1
fi
