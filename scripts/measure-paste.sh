#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Peak memory of pastes from another X11 program (bench/paste_peak_memory.cpp
# in its x11 mode), Release, under Xvfb: configs of 15 MiB, 48 MB and 300 MB
# held by xclip, which offers UTF8_STRING alone (as xterm does), and by the
# tests' clipboard owner offering text/plain;charset=utf-8 alone (as GTK
# programs and the browsers do, incrementally in pieces of 256 KiB with the
# size told first). Prints one line per paste.
# PASTE=<program> measures another build of paste_peak_memory.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
build=${BUILD:-build/bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target paste_peak_memory x11_selection_owner >/dev/null
paste=${PASTE:-$build/bin/paste_peak_memory}
owner=$(find "$build" -name x11_selection_owner -type f -perm -u+x | head -1)
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 0700 "$XDG_RUNTIME_DIR"
out=$(mktemp -d)

source scripts/xvfb.sh
start_xvfb 640x480x24 -noreset
holder=
trap 'kill $holder $xvfb 2>/dev/null; rm -rf "$out"' EXIT

for size in 15728640 48000000 300000000; do
  python3 - "$out/config" "$size" <<'PY'
import sys
path, size = sys.argv[1], int(sys.argv[2])
with open(path, "w") as f:
    written, i = 0, 0
    while written < size:
        line = 'seta name "^1Bo^4b^7"\n' if i == 1000 else f'seta cl_setting{i} "1"\n'
        f.write(line)
        written += len(line)
        i += 1
PY
  for who in xclip utf8-mime; do
    if [ "$who" = xclip ]; then
      xclip -quiet -selection clipboard -t UTF8_STRING -i "$out/config" 2>/dev/null &
    else
      "$owner" "$DISPLAY" "$out/config" "$out/log" --targets='text/plain;charset=utf-8' \
        --piece=262144 &
    fi
    holder=$!
    for _ in $(seq 100); do
      xclip -o -selection clipboard -t TARGETS >/dev/null 2>&1 && break
      sleep 0.1
    done
    printf '%-9s %9d bytes: ' "$who" "$size"
    "$paste" x11 || true
    kill $holder
    wait $holder 2>/dev/null || true
    holder=
  done
done
