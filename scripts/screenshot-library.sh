#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes a screenshot of the name library's window under Xvfb: docs/library.png,
# or the path given. The library is a temporary folder of a few designs of
# different games. BUILD names a Release build folder (build/release unless set).
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/library.png}"
build="${BUILD:-build/release}"
if [[ ! -x "$build/bin/sigilcraft" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSIGILCRAFT_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" --target sigilcraft >/dev/null
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$data/sigilcraft/names"
design() {  # file, mode, then "cell colour" pairs (colour "-" for none)
  local file=$1 mode=$2 k=1
  shift 2
  {
    echo "sigilcraft-design 1"
    echo "mode $mode"
    for slot in "$@"; do
      set -- $slot
      if [[ $2 == - ]]; then echo "slot $k $1"; else echo "slot $k $1 $2"; fi
      k=$((k + 1))
    done
    echo "end"
  } >"$data/sigilcraft/names/$file"
}
text() {  # the cells of a text, each with the colours given in turn
  local word=$1 i=0
  shift
  local colours=("$@")
  for ((j = 0; j < ${#word}; j++)); do
    printf '%d %s\n' "'${word:j:1}" "${colours[i % ${#colours[@]}]}"
    i=$((i + 1))
  done
}
mapfile -t a < <(text "Sigilcraft" 1 3 2 5 4 6)
design "rainbow.sigil" Q3A "${a[@]}"
mapfile -t a < <(text "Ember" 1 1 3 3 7)
design "ember.sigil" OpenArena "${a[@]}"
mapfile -t a < <(text "Tidewater" xf80 xfa0 xfc0 xef2 xaf6 x8fb x6ef x4cf x4af)
design "tidewater.sigil" Xonotic "${a[@]}"
mapfile -t a < <(text "Axis" 16 16 8 8)
design "axis-ally.sigil" EnemyTerritory "${a[@]}"
mapfile -t a < <(text "Ranger" -)
design "ranger.sigil" QuakeWorld "${a[@]}"
mapfile -t a < <(text "Strogg" -)
design "strogg.sigil" Quake2 "${a[@]}"
export XDG_DATA_HOME="$data" XDG_CONFIG_HOME="$data/config"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 0700 "$XDG_RUNTIME_DIR"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -euo pipefail
  "'"$build"'"/bin/sigilcraft &
  app=$!
  title="Sigilcraft G2 v6.0 Beta - Quillmoor Software"
  for _ in $(seq 50); do xwininfo -name "$title" >/dev/null 2>&1 && break; sleep 0.2; done
  sleep 0.5
  # No window manager under Xvfb: give the window the focus, then the keys.
  main=$(xdotool search --name "$title" | head -n 1)
  xdotool windowfocus --sync "$main" key ctrl+l
  for _ in $(seq 50); do xwininfo -name "Name Library" >/dev/null 2>&1 && break; sleep 0.2; done
  id=$(xwininfo -name "Name Library" | awk "/Window id:/ {print \$4}")
  sleep 0.5
  import -window "$id" "'"$out"'"
  kill $app
'
echo "wrote $out"
