#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed manual pages as man shows them on an 80-column terminal: each
# renders without a warning, within 80 columns, with its NAME line; the synopsis
# of tavelko-cli(1) is the usage tavelko-cli prints, form for form, and tavelko(1)
# describes every option tavelko --help lists.
#   manpages-test.sh PREFIX
set -euo pipefail
prefix=$1
pages=$prefix/share/man/man1
unset MANOPT MANPAGER PAGER MAN_KEEP_FORMATTING
# The pages name the windows' Chinese menus: a UTF-8 terminal, as a Chinese desktop has.
export LC_ALL=C.UTF-8

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# The page as man writes it into a pipe (no pager, no bold or underline), every
# warning of groff turned on ("all" would leave out undefined macros); standard
# error in $warnings.
render() {
  local errors
  errors=$(mktemp)
  rendered=$(MANWIDTH=$2 man --warnings=w -l "$1" 2>"$errors") || fail "man -l $1: $(cat "$errors")"
  warnings=$(cat "$errors")
  rm -f "$errors"
}

# The lines of a rendered section, from its heading to the next one.
section() {
  awk -v name="$1" '/^[A-Z]/ { inside = $0 == name; next } inside' <<<"$rendered"
}

for page in tavelko:"tavelko - draw random numbers and keep them as editable records" \
  tavelko-cli:"tavelko-cli - draw random numbers and work on Tavelko's record files"; do
  name=${page%%:*}
  file=$pages/$name.1.gz
  [ -f "$file" ] || fail "$file is not installed"
  render "$file" 80
  [ -z "$warnings" ] || fail "$name(1) renders with warnings:
$warnings"
  grep -qx NAME <<<"$rendered" || fail "$name(1) has no NAME heading"
  grep -qx SYNOPSIS <<<"$rendered" || fail "$name(1) has no SYNOPSIS heading"
  [ "$(section NAME | sed '/^$/d; s/^ *//')" = "${page#*:}" ] ||
    fail "$name(1)'s NAME line is: $(section NAME)"
  # Columns as the terminal counts them: a Chinese character takes two.
  widest=$(wc -L <<<"$rendered")
  [ "$widest" -le 80 ] || fail "$name(1) has a line of $widest columns:
$(while IFS= read -r line; do [ "$(wc -L <<<"$line")" -le 80 ] || echo "$line"; done <<<"$rendered")"
done

# Wide enough for each form of the synopsis to stay on one line.
render "$pages/tavelko-cli.1.gz" 400
synopsis=$(section SYNOPSIS | sed -n 's/^ *\(tavelko-cli .*\)$/\1/p; s/^ *where IO is \(.*\)\.$/IO: \1/p')
usage=$("$prefix/bin/tavelko-cli" --help | sed -n '1,/^ *IO: /s/^\(usage:\)\? *//p')
[ "$synopsis" = "$usage" ] || fail "the synopsis of tavelko-cli(1) differs from tavelko-cli --help:
$(diff <(echo "$usage") <(echo "$synopsis"))"

render "$pages/tavelko.1.gz" 80
options=$(section OPTIONS | sed -n 's/^       \(-[^ ]*\).*/\1/p' | tr -d ,)
for option in $(QT_QPA_PLATFORM=offscreen "$prefix/bin/tavelko" --help | sed -n 's/^  \(--[a-z-]*\) .*/\1/p'); do
  grep -qx -- "$option" <<<"$options" || fail "tavelko(1) does not describe $option among its OPTIONS:
$options"
done
echo "the manual pages under $pages render cleanly and name what the programs take"
