#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian package on a clean Debian 12 in a chroot, starts the application
# there as an ordinary user and as root, and removes the package again: its files, its
# file type and its menu association must all go, and it never wrote into /usr.
#
#   bash scripts/package-test.sh [PACKAGE.deb]
#
# Without an argument it builds the package first (scripts/package.sh). Needs root and
# the Debian mirror this machine's apt uses; debootstrap makes the chroot once, in
# $TAVELKO_CHROOT (default /var/tmp/tavelko-chroot), and later runs start from it
# again (delete the folder to start afresh). Not part of scripts/test.sh: the first
# run downloads a Debian system and Qt.
set -euo pipefail
cd "$(dirname "$0")/.."

deb=${1:-}
if [ -z "$deb" ]; then
  bash scripts/package.sh
  deb=$(ls build-package/tavelko_*.deb)
fi
deb=$(realpath "$deb")
root=${TAVELKO_CHROOT:-/var/tmp/tavelko-chroot}

step() { printf '\n== %s\n' "$*"; }
fail() {
  echo "FAILED: $*" >&2
  exit 1
}
[ "$(id -u)" -eq 0 ] || fail "run as root: the chroot needs it"

# The mirror apt uses here, from either form of its source lists.
mirror() {
  local found
  found=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
  [ -n "$found" ] || found=$(awk '$1 == "deb" && $2 !~ /^\[/ { print $2; exit }' /etc/apt/sources.list 2>/dev/null || true)
  [ -n "$found" ] || fail "no Debian mirror in /etc/apt/sources.list or /etc/apt/sources.list.d/"
  echo "$found"
}

in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive LANG=C.UTF-8 "$@"; }
as_user() {
  chroot --userspec=tester:tester "$root" env -i PATH=/usr/bin:/bin HOME=/home/tester LANG=C.UTF-8 \
    XDG_RUNTIME_DIR=/tmp/tester-runtime QT_QPA_PLATFORM=offscreen "$@"
}

if [ ! -x "$root/usr/bin/apt-get" ]; then
  step "making a Debian 12 chroot in $root"
  command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap
  debootstrap --variant=minbase bookworm "$root" "$(mirror)"
fi

mount -t proc proc "$root/proc"
trap 'umount "$root/proc"' EXIT

step "a clean system: no tavelko, a user, the desktop's database tools"
in_root apt-get purge -y -qq --autoremove tavelko >/dev/null 2>&1 || true
in_root apt-get update -qq
in_root apt-get install -y -qq --no-install-recommends desktop-file-utils shared-mime-info >/dev/null
in_root id tester >/dev/null 2>&1 || in_root useradd --create-home tester
in_root rm -rf /home/tester/.config
[ ! -e "$root/usr/share/tavelko" ] || fail "/usr/share/tavelko is there before the install"

step "install $(basename "$deb") and what it depends on"
cp "$deb" "$root/tmp/tavelko.deb"
in_root apt-get install -y -qq --no-install-recommends /tmp/tavelko.deb >/dev/null
in_root dpkg -s tavelko | grep -q '^Status: install ok installed' || fail "tavelko is not installed"
files=$(in_root dpkg -L tavelko)

step "the desktop knows the file type and its program"
[ -f "$root/usr/share/mime/application/x-tavelko-rand.xml" ] || fail "the MIME database has no application/x-tavelko-rand"
grep -qx 'application/x-tavelko-rand=org.tavelko.Tavelko.desktop;' "$root/usr/share/applications/mimeinfo.cache" ||
  fail "mimeinfo.cache does not give .rand files to Tavelko"

step "start as a user and as root: data from /usr/share/tavelko, the configurations in the user's folder"
mkdir -p "$root/tmp/tester-runtime"
in_root chown tester:tester /tmp/tester-runtime
in_root chmod 700 /tmp/tester-runtime
in_root rm -rf /root/.config/Tavelko
checked() {
  echo "按钮图片：/usr/share/tavelko/images/imgbutton/
帮助文件：/usr/share/tavelko/help.chm
Qt中文翻译：/usr/share/tavelko/translations/qtbase_zh_CN.qm
程序图标：16 22 24 32 48 64 128 256 512
配置文件：$1/.config/Tavelko/config.ini（尚未创建）"
}
got=$(as_user tavelko --check) || fail "tavelko --check failed: $got"
[ "$got" = "$(checked /home/tester)" ] || fail "tavelko --check printed:
$got"
got=$(in_root env HOME=/root QT_QPA_PLATFORM=offscreen tavelko --check 2>/dev/null) ||
  fail "tavelko --check as root failed: $got"
[ "$got" = "$(checked /root)" ] || fail "tavelko --check as root printed:
$got"
[ ! -e "$root/home/tester/.config/Tavelko" ] || fail "tavelko --check created ~/.config/Tavelko"
[ ! -e "$root/root/.config/Tavelko" ] || fail "tavelko --check created /root/.config/Tavelko"
[ ! -e "$root/usr/bin/config.ini" ] || fail "a configuration store beside /usr/bin/tavelko"
version=$(dpkg-deb -f "$deb" Version)
[ "$(as_user tavelko --version)" = "tavelko $version" ] || fail "tavelko --version"
[ "$(as_user tavelko-cli range --min 1 --max 1 --count 2)" = "1  1  " ] || fail "tavelko-cli range"
as_user bash -c 'source /usr/share/bash-completion/completions/tavelko-cli && complete -p tavelko-cli' >/dev/null ||
  fail "the completion does not load"
echo "started: $got"

step "purge: nothing of the package stays"
in_root apt-get purge -y -qq --autoremove tavelko >/dev/null
! in_root dpkg -s tavelko >/dev/null 2>&1 || fail "tavelko is still known to dpkg"
left=""
while IFS= read -r path; do
  [ -d "$root$path" ] && continue # folders other packages share
  [ -e "$root$path" ] && left+="$path"$'\n'
done <<<"$files"
[ -z "$left" ] || fail "left behind: $left"
[ ! -e "$root/usr/share/tavelko" ] || fail "/usr/share/tavelko is still there"
[ ! -e "$root/usr/bin/config.ini" ] || fail "/usr/bin/config.ini is there"
[ ! -e "$root/usr/share/mime/application/x-tavelko-rand.xml" ] || fail "the file type is still known"
! grep -q tavelko "$root/usr/share/applications/mimeinfo.cache" 2>/dev/null || fail "mimeinfo.cache still names Tavelko"
echo
echo "$(basename "$deb"): installed, started and removed cleanly on Debian 12"
