#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes a screenshot of the main window under Xvfb: docs/screenshot.png, or the
# path given. Optionally picks a few glyphs first, so the strip is not empty.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screenshot.png}"
./scripts/deps.sh
missing=()
for tool in import:imagemagick xwininfo:x11-utils xdotool:xdotool; do
  command -v "${tool%%:*}" >/dev/null || missing+=("${tool##*:}")
done
if ((${#missing[@]})); then apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null; fi
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSIGILCRAFT_BUILD_TESTS=OFF >/dev/null
cmake --build build/release >/dev/null
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 0700 "$XDG_RUNTIME_DIR"
xvfb-run -a -s "-screen 0 800x600x24" bash -c '
  set -euo pipefail
  build/release/bin/sigilcraft &
  app=$!
  title="Sigilcraft G2 v6.0 Beta - Quillmoor Software"
  for _ in $(seq 50); do xwininfo -name "$title" >/dev/null 2>&1 && break; sleep 0.2; done
  id=$(xwininfo -name "$title" | awk "/Window id:/ {print \$4}")
  geometry=$(xwininfo -id "$id")
  x=$(awk "/Absolute upper-left X/ {print \$4}" <<<"$geometry")
  y=$(awk "/Absolute upper-left Y/ {print \$4}" <<<"$geometry")
  sleep 0.5
  # Build a name in the grid (left 144 px, 16 px cells): "Sigilcraft G2", longer
  # than Quake III keeps, so the in-game row shows where the game cuts it.
  for cell in 83 105 103 105 108 99 114 97 102 116 32 71 50; do
    xdotool mousemove $((x + 144 + 16 * (cell % 16) + 8)) $((y + 16 * (cell / 16) + 8)) click 1
    sleep 0.1
  done
  xdotool mousemove $((x + 144 + 16 * 7 + 8)) $((y + 16 * 4 + 8))
  sleep 0.5
  import -window "$id" "'"$out"'"
  kill $app
'
echo "wrote $out"
