#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes a screenshot of the Windows program from the zip under Wine on Xvfb:
# docs/screenshot-wine.png, or the path given, with a name picked in the grid
# as scripts/screenshot.sh picks it on Linux.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-docs/screenshot-wine.png}")
./scripts/deps.sh xvfb xdotool x11-utils imagemagick unzip
./scripts/build-windows.sh >/dev/null
version=$(sed -n 's/^project(Sigilcraft VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
zip=$PWD/build/windows/sigilcraft-$version-win64.zip

unset LANGUAGE
export LANG=C.UTF-8 LC_ALL=C.UTF-8 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/sigilcraft-wine-XXXXXX")
export WINEPREFIX
xvfb=
cleanup() {
  wineserver -k 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
source scripts/xvfb.sh
start_xvfb 800x600x24
wineboot --init >/dev/null 2>&1
unzip -q "$zip" -d "$WINEPREFIX/drive_c"
cd "$WINEPREFIX/drive_c/sigilcraft-$version-win64"
wine ./sigilcraft.exe >/dev/null 2>&1 &
title="Sigilcraft G2 v6.0 Beta - Quillmoor Software"
for _ in $(seq 120); do xwininfo -name "$title" >/dev/null 2>&1 && break; sleep 0.5; done
id=$(xwininfo -name "$title" | awk '/Window id:/ {print $4}')
geometry=$(xwininfo -id "$id")
x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
sleep 2
# The grid lies 144 px right of the window's corner, in 16 px cells.
for cell in 83 105 103 105 108 99 114 97 102 116 32 71 50; do
  xdotool mousemove $((x + 144 + 16 * (cell % 16) + 8)) $((y + 16 * (cell / 16) + 8)) click 1
  sleep 0.2
done
xdotool mousemove $((x + 144 + 16 * 7 + 8)) $((y + 16 * 4 + 8))
sleep 1
import -window "$id" "$out"
echo "wrote $out"
