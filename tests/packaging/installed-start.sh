#!/usr/bin/env bash
# Starts the application installed under a prefix, offscreen, as --check: it must find
# its pictures, help file, translation and icon in that prefix's data folder (nothing
# of the build folder is beside the installed executable), and both executables
# must tell their version.
#   installed-start.sh PREFIX VERSION
set -euo pipefail
prefix=$(cd "$1" && pwd)
version=$2
export QT_QPA_PLATFORM=offscreen
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

expected="按钮图片：$prefix/share/tavelko/images/imgbutton/
帮助文件：$prefix/share/tavelko/help.chm
Qt中文翻译：$prefix/share/tavelko/translations/qtbase_zh_CN.qm
程序图标：16 22 24 32 48 64 128 256 512"
status=0
got=$("$prefix/bin/tavelko" --check 2>"$XDG_CONFIG_HOME/errors") || status=$?
[ "$got" = "$expected" ] || fail "tavelko --check printed:
$got
instead of:
$expected"
[ "$status" -eq 0 ] || fail "tavelko --check ended with $status: $(cat "$XDG_CONFIG_HOME/errors")"

[ "$("$prefix/bin/tavelko" --version)" = "tavelko $version" ] || fail "tavelko --version"
[ "$("$prefix/bin/tavelko-cli" --version)" = "tavelko-cli $version" ] || fail "tavelko-cli --version"
# The installed tree names no folder of the build.
if readelf -d "$prefix/bin/tavelko" | grep -Eq 'R(UN)?PATH'; then
  fail "tavelko keeps a library search path: $(readelf -d "$prefix/bin/tavelko" | grep -E 'R(UN)?PATH')"
fi
echo "the application under $prefix finds its data there"
