#!/usr/bin/env bash
# Start-up time of the program against a bare Qt window built the same way:
# whole process, from start to the first frame of the window. Prints both
# medians and their ratio. Uses Xvfb when it is installed, else offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
command -v hyperfine >/dev/null || { apt-get install -y -qq hyperfine >/dev/null; }
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/bench --target startup_bare startup_program >/dev/null
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 0700 "$XDG_RUNTIME_DIR"
bin=build/bench/bin
out=$(mktemp)
run() {
  hyperfine -N --warmup 5 --runs "${RUNS:-40}" --export-json "$out" "$bin/startup_bare" "$bin/startup_program" >/dev/null
  python3 - "$out" "$1" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"]
bare, prog = (x["median"] * 1000 for x in r)
print(f"{sys.argv[2]}: bare window {bare:.1f} ms, Sigilcraft {prog:.1f} ms, ratio {prog / bare:.2f}")
PY
}
QT_QPA_PLATFORM=offscreen run offscreen
if command -v xvfb-run >/dev/null; then
  export -f run; export bin out
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c 'QT_QPA_PLATFORM=xcb run xvfb'
fi
