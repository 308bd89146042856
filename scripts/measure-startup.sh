#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up of the program against a bare Qt window built the same way (a
# window of the main window's size with one 256 x 256 picture and one line of
# text, bench/startup/bare_window.cpp), both Release, timed from outside under
# Xvfb by bench/startup/map_watch.cpp: from exec to the window's MapNotify and
# to the first Damage event on it (its first painted frame), alternating the
# two programs in one run with a pause between launches; then the peak RSS of
# each, and the processor time each used until its first frame (steadier than
# the wall-clock times when other work shares the machine). Prints the medians
# and their ratios to the bare window.
#
# CALLGRIND=1 also counts the instructions each runs until its window is
# mapped and until its first frame is painted (valgrind's callgrind, the
# start cut by --end-when-mapped or --end-when-painted); CALLGRIND_KEEP=dir
# keeps the profiles there.
# RUNS (default 30) sets the launches of each program.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
extras=()
for p in libxcb-damage0-dev valgrind; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || extras+=("$p")
done
if ((${#extras[@]})); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${extras[@]}" >/dev/null
fi
build=${BUILD:-build/bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target sigilcraft startup_bare startup_program startup_watch >/dev/null
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 0700 "$XDG_RUNTIME_DIR"
bin=$build/bin
runs="${RUNS:-30}"
out=$(mktemp -d)

source scripts/xvfb.sh
start_xvfb 1280x1024x24
trap 'kill $xvfb 2>/dev/null; rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=xcb

# Warm the caches, then alternate.
for _ in 1 2 3; do
  "$bin/startup_watch" "$bin/startup_bare" >/dev/null
  "$bin/startup_watch" "$bin/sigilcraft" >/dev/null
done
for _ in $(seq "$runs"); do
  sleep 0.3
  "$bin/startup_watch" "$bin/startup_bare" >>"$out/bare"
  sleep 0.3
  "$bin/startup_watch" "$bin/sigilcraft" >>"$out/program"
done

python3 - "$out/bare" "$out/program" <<'PY'
import statistics, sys
def columns(path):
    rows = [list(map(float, line.split())) for line in open(path)]
    return [statistics.median(column) for column in zip(*rows)], len(rows)
(bare, n), (program, _) = columns(sys.argv[1]), columns(sys.argv[2])
print(f"Xvfb, medians of {n} alternating launches each:")
print(f"  mapped:            bare {bare[0]:6.1f} ms  Sigilcraft {program[0]:6.1f} ms  ratio {program[0] / bare[0]:.2f}")
print(f"  first frame:       bare {bare[1]:6.1f} ms  Sigilcraft {program[1]:6.1f} ms  ratio {program[1] / bare[1]:.2f}")
print(f"  peak RSS:          bare {bare[2] / 1024:6.1f} MiB Sigilcraft {program[2] / 1024:6.1f} MiB ratio {program[2] / bare[2]:.2f}")
print(f"  CPU to first frame: bare {bare[3]:6.1f} ms  Sigilcraft {program[3]:6.1f} ms  ratio {program[3] / bare[3]:.2f}")
PY

if [ -n "${CALLGRIND:-}" ]; then
  for cut in mapped painted; do
    for probe in startup_bare startup_program; do
      valgrind --tool=callgrind --callgrind-out-file="$out/$probe.$cut.cg" \
        "$bin/$probe" "--end-when-$cut" >/dev/null 2>"$out/$probe.log"
      total=$(sed -n 's/^totals: //p; s/^summary: //p' "$out/$probe.$cut.cg" | head -n 1)
      echo "  instructions until $cut ($probe): $total"
      [ -z "${CALLGRIND_KEEP:-}" ] || cp "$out/$probe.$cut.cg" "$CALLGRIND_KEEP/"
    done
  done
fi
