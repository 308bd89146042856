#!/usr/bin/env bash
# Start-up time of the program against a bare Qt window built the same way:
# whole process, from start to the first frame of the window (hyperfine
# medians). A third probe, the bare window with one label, shows what any
# window with text pays once for the font database. Runs offscreen, and under
# Xvfb as well when it is installed.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
command -v hyperfine >/dev/null || apt-get install -y -qq hyperfine >/dev/null
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/bench --target startup_bare startup_labelled startup_program >/dev/null
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 0700 "$XDG_RUNTIME_DIR"
bin=build/bench/bin
runs="${RUNS:-40}"

measure() {  # platform label
  local out
  out=$(mktemp)
  QT_QPA_PLATFORM="$1" hyperfine -N --warmup 5 --runs "$runs" --export-json "$out" \
    "$bin/startup_bare" "$bin/startup_labelled" "$bin/startup_program" >/dev/null 2>&1
  python3 - "$out" "$2" <<'PY'
import json, sys
bare, labelled, program = (r["median"] * 1000 for r in json.load(open(sys.argv[1]))["results"])
print(f"{sys.argv[2]}: bare window {bare:.1f} ms, with one label {labelled:.1f} ms, "
      f"Sigilcraft {program:.1f} ms; ratio to bare {program / bare:.2f}, "
      f"to labelled {program / labelled:.2f}")
PY
}

measure offscreen offscreen
if command -v Xvfb >/dev/null; then
  display=":$((90 + RANDOM % 100))"
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null' EXIT
  sleep 1
  DISPLAY="$display" measure xcb "xvfb"
fi
