#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds what running needs into build-run/ and starts
# the application. No tests and no benchmarks: build-run/ is a folder of its own,
# so it never rebuilds the test build in build/ with other settings, or the other
# way round.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVELKO_BUILD_TESTS=OFF \
  -DTAVELKO_BUILD_BENCHMARKS=OFF >/dev/null
# The application, with its pictures and translation, and help.chm when the help
# compiler is there: not tavelko-cli, nor the manual pages.
targets=(tavelko)
if ninja -C build-run -t targets all | grep '^tavelko_help:' >/dev/null; then
  targets+=(tavelko_help)
fi
cmake --build build-run -j"$(nproc)" --target "${targets[@]}"
exec build-run/bin/tavelko "$@"
