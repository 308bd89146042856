#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes cmake/startup-order.txt: the program's own functions that run from
# exec until its first frame is painted, as callgrind sees them in a Release
# build under Xvfb (bench/startup/program_window.cpp, cut by
# --end-when-painted). The linker lays these out together (CMakeLists.txt,
# sigilcraft_startup_order). Run it again when start-up's code has changed
# much: a stale list costs only pages of memory, never correctness.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build/bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target startup_program >/dev/null
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 0700 "$XDG_RUNTIME_DIR"
out=$(mktemp -d)

source scripts/xvfb.sh
start_xvfb 1280x1024x24
trap 'kill $xvfb 2>/dev/null; rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=xcb

valgrind --tool=callgrind --demangle=no --compress-strings=no --compress-pos=no \
  --callgrind-out-file="$out/startup.cg" "$build/bin/startup_program" --end-when-painted \
  >/dev/null 2>"$out/valgrind.log"
# Each function that ran has a block "fn=<symbol>" under the "ob=" line of the
# object it lives in; the program's own are those under startup_program.
python3 - "$out/startup.cg" >cmake/startup-order.txt <<'PY'
import sys
current, seen = None, []
for line in open(sys.argv[1]):
    if line.startswith("ob="):
        current = line[3:].strip()
    elif line.startswith("fn=") and current and current.endswith("/startup_program"):
        name = line[3:].strip()
        if name not in seen:
            seen.append(name)
print("\n".join(seen))
PY
echo "cmake/startup-order.txt: $(wc -l <cmake/startup-order.txt) functions"
