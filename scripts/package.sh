#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of Tavelko: installs what is missing, builds a release
# without the tests and the benchmarks in build-package/, and packs it with CPack
# there as build-package/tavelko_<version>_<architecture>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVELKO_BUILD_TESTS=OFF \
  -DTAVELKO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-package -j"$(nproc)"
cd build-package
cpack -G DEB >/dev/null
ls "$PWD"/tavelko_*.deb
