#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The range window as a screen reader meets it, through the real accessibility
# bus: a session bus of its own, a virtual display, the accessibility bus and
# the application; tests/ui/atspi_test.py then fills the fields and presses
# 生成随机数 through AT-SPI. Skips (77) where no such bus can be started.
# Usage: atspi-test.sh TAVELKO-EXECUTABLE
set -uo pipefail

app=$1
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3 # pyatspi is a Debian package: only the system Python has it
launcher=/usr/libexec/at-spi-bus-launcher

skip() {
    echo "SKIP: $1"
    exit 77
}

command -v dbus-run-session >/dev/null || skip "no dbus-run-session (package dbus)"
command -v Xvfb >/dev/null || skip "no Xvfb (package xvfb)"
[ -x "$launcher" ] || skip "no $launcher (package at-spi2-core)"
[ -x "$python" ] || skip "no $python"
"$python" -c 'import pyatspi' 2>/dev/null || skip "pyatspi cannot be imported by $python (package python3-pyatspi)"

exec dbus-run-session -- "$python" "$here/atspi_test.py" "$app"
