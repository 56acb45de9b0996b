#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from the build folder and checks it without installing
# it: its files are installed-files.txt under /usr, its control fields carry the
# libraries, the recommends and the maintainer, and the application started from
# its unpacked content finds everything there.
#   deb-test.sh BUILD-FOLDER INSTALLED-FILES WORK-FOLDER VERSION
set -euo pipefail
build=$1
expected=$2
work=$3
version=$4
here=$(dirname "$0")

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work"
(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log") || fail "cpack: $(cat "$work/cpack.log")"
deb="$work/tavelko_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb"

listed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./usr/||' | sort)
wanted=$(grep -v '^#' "$expected" | sort)
[ "$listed" = "$wanted" ] || fail "the package's files differ from $expected:
$(diff <(echo "$wanted") <(echo "$listed"))"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tavelko ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
for library in libqt6core6 libqt6gui6 libqt6widgets6 libicu72 libgmp10 libstdc++6 libc6; do
  [[ ", $(field Depends)" == *", $library "* ]] || fail "Depends lacks $library: $(field Depends)"
done
[ "$(field Recommends)" = "fonts-noto-cjk, xdg-utils, xchm | kchmviewer" ] || fail "Recommends: $(field Recommends)"
[ "$(field Maintainer)" = "Tavelko 开发组 <tavelko@users.noreply.github.com>" ] || fail "Maintainer: $(field Maintainer)"

dpkg-deb -x "$deb" "$work/root"
bash "$here/installed-start.sh" "$work/root/usr" "$version"
echo "$deb: the listed files, the libraries' packages, and a start from its content"
