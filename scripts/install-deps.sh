#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages Tavelko needs to build, run and test; does
# nothing when they are all present.
set -euo pipefail

# Each package with what uses it; one that nothing uses any more goes.
packages=(
  g++ cmake                # the build
  ninja-build              # cmake -G Ninja in scripts/build.sh, sanitize.sh, package.sh
  pkg-config               # pkg_check_modules(GMPXX ...) in CMakeLists.txt
  qt6-base-dev             # ui/, storage/ (QtCore) and the tests
  qt6-translations-l10n    # qtbase_zh_CN.qm, copied by packaging/packaging.cmake;
                           # tests/packaging/installed-start.sh checks it is found
  qt6-l10n-tools           # lrelease, which compiles translations/qtextra_zh_CN.ts
                           # (translations/translations.cmake)
  libgmp-dev               # gmpxx, shared and static (CMakeLists.txt)
  libicu-dev               # ICU's uc and i18n, shared and static (CMakeLists.txt)
  libssl-dev               # libcrypto's SHA-256 of the round draws, shared and static
                           # (CMakeLists.txt, core/sha256.cpp)
  libgtest-dev             # find_package(GTest) and GTest::gtest in tests/
  fonts-noto-cjk           # the CJK fonts of the windows: the font tests in
                           # tests/ui/ and tests/grid/, and scripts/run.sh
  fp-utils                 # chmcmd, which compiles help.chm (help/help.cmake)
  desktop-file-utils       # desktop-file-validate (tests/packaging/CMakeLists.txt),
                           # update-desktop-database (tests/packaging/filetype_test.cpp)
  appstream                # appstreamcli validate (tests/packaging/CMakeLists.txt)
  dpkg-dev                 # dpkg-shlibdeps, for CPACK_DEBIAN_PACKAGE_SHLIBDEPS
                           # (packaging/packaging.cmake, tests/packaging/deb-test.sh)
  file                     # CPack's DEB generator runs it to find the executables
                           # whose libraries dpkg-shlibdeps lists
  man-db                   # man, which renders the manual pages in
                           # tests/packaging/manpages-test.sh
  dbus                     # dbus-run-session, the session bus of
                           # tests/ui/atspi-test.sh
  xvfb                     # the virtual display of tests/ui/atspi-test.sh
  at-spi2-core             # at-spi-bus-launcher, the accessibility bus of
                           # tests/ui/atspi-test.sh
  python3-pyatspi          # the screen reader's side of tests/ui/atspi_test.py
  libboost-math-dev        # the chi-square distribution of the fairness check
                           # (core/fairness.cpp, find_package(Boost) in core/)
  libxlsxwriter-dev        # the .xlsx export (storage/, pkg-config xlsxwriter)
  python3-openpyxl         # reads exported .xlsx files back in tests/storage/
  qt6-charts-dev           # the chart of the frequency window (ui/frequency/)
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
