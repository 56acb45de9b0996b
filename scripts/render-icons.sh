#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the hicolor PNG sizes of the application icon from its two drawings:
# the small one for 16 to 24 pixels, the full one from 32 up. Run it after
# changing either SVG and commit the PNGs with it (rsvg-convert: librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
id=org.tavelko.Tavelko
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing: apt-get install librsvg2-bin" >&2; exit 1; }
for size in 16 22 24 32 48 64 128 256 512; do
  source=$id.svg
  ((size <= 24)) && source=$id-small.svg
  mkdir -p "hicolor/${size}x${size}/apps"
  rsvg-convert --width "$size" --height "$size" "$source" -o "hicolor/${size}x${size}/apps/$id.png"
done
