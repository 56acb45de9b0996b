#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the application installed under a prefix, offscreen, as --check: it must find
# its pictures, help file, translation and icon in that prefix's data folder (nothing
# of the build folder is beside the installed executable), and both executables
# must tell their version.
# An installed copy keeps its configuration store in $XDG_CONFIG_HOME/Tavelko, whoever
# runs it (root, in CI, may write into bin/): --check names it there and creates
# nothing, a real start creates it there, tavelko-cli reads it there, and nothing is
# ever added under the prefix.
#   installed-start.sh PREFIX VERSION
set -euo pipefail
prefix=$(cd "$1" && pwd)
version=$2
export QT_QPA_PLATFORM=offscreen
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME
pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null; rm -rf "$XDG_CONFIG_HOME"' EXIT
store=$XDG_CONFIG_HOME/Tavelko/config.ini
installed=$(cd "$prefix" && find . | sort)

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

expected="按钮图片：$prefix/share/tavelko/images/imgbutton/
帮助文件：$prefix/share/tavelko/help.chm
Qt中文翻译：$prefix/share/tavelko/translations/qtbase_zh_CN.qm $prefix/share/tavelko/translations/qtextra_zh_CN.qm
程序图标：16 22 24 32 48 64 128 256 512
配置文件：$store（尚未创建）"
status=0
got=$("$prefix/bin/tavelko" --check 2>"$XDG_CONFIG_HOME/errors") || status=$?
[ "$got" = "$expected" ] || fail "tavelko --check printed:
$got
instead of:
$expected"
[ "$status" -eq 0 ] || fail "tavelko --check ended with $status: $(cat "$XDG_CONFIG_HOME/errors")"
[ ! -e "$XDG_CONFIG_HOME/Tavelko" ] || fail "tavelko --check created $XDG_CONFIG_HOME/Tavelko"

# A real start, watched until the store appears in the user's folder, then ended.
"$prefix/bin/tavelko" >/dev/null 2>"$XDG_CONFIG_HOME/errors" &
pid=$!
for _ in $(seq 600); do
  [ -f "$store" ] || ! kill -0 "$pid" 2>/dev/null && break
  sleep 0.1
done
kill "$pid" 2>/dev/null || fail "tavelko ended at start-up: $(cat "$XDG_CONFIG_HOME/errors")"
wait "$pid" || true
pid=
printf '[main]\r\nconfigcount=0\r\n' | cmp -s - "$store" || fail "a start made no store $store"

# tavelko-cli draws a configuration of that store: 列举模式, the set "7", two values.
printf '[main]\r\nconfigcount=1\r\n[1]\r\nname=a\r\nmode=\xc1\xd0\xbe\xd9\xc4\xa3\xca\xbd\r\nquery=(7)%%(2)%%(\xd4\xca\xd0\xed\xd6\xd8\xb8\xb4;)\r\n' >"$store"
drawn=$("$prefix/bin/tavelko-cli" draw --saved 1 2>&1) || fail "tavelko-cli draw --saved 1: $drawn"
[ "$drawn" = "7  7  " ] || fail "tavelko-cli draw --saved 1 printed: $drawn"

# export --xlsx of the static tavelko-cli runs the installed tavelko-xlsx beside it.
printf '1  a  ' >"$XDG_CONFIG_HOME/record.txt"
exported=$("$prefix/bin/tavelko-cli" export --in "$XDG_CONFIG_HOME/record.txt" --xlsx "$XDG_CONFIG_HOME/record.xlsx" 2>&1) ||
  fail "tavelko-cli export --xlsx: $exported"
[ "$(head -c 2 "$XDG_CONFIG_HOME/record.xlsx")" = PK ] || fail "tavelko-cli export --xlsx wrote no workbook"

[ "$(cd "$prefix" && find . | sort)" = "$installed" ] ||
  fail "the starts added to $prefix: $(diff <(echo "$installed") <(cd "$prefix" && find . | sort))"

[ "$("$prefix/bin/tavelko" --version)" = "tavelko $version" ] || fail "tavelko --version"
[ "$("$prefix/bin/tavelko-cli" --version)" = "tavelko-cli $version" ] || fail "tavelko-cli --version"
# The installed tree names no folder of the build.
if readelf -d "$prefix/bin/tavelko" | grep -Eq 'R(UN)?PATH'; then
  fail "tavelko keeps a library search path: $(readelf -d "$prefix/bin/tavelko" | grep -E 'R(UN)?PATH')"
fi
echo "the application under $prefix finds its data there"
