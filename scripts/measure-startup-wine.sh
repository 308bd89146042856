#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up of the Windows program under Wine against the bare Qt window
# (bench/startup/bare_window.cpp) built the same way, with the same Qt, and
# started from the same unzipped folder: timed from outside under Xvfb by
# bench/startup/map_watch.cpp, as scripts/measure-startup.sh does on Linux,
# alternating the two. The Wine server is kept running, so neither pays for
# its start. Prints the medians and their ratios to the bare window.
# RUNS (default 15) sets the launches of each program.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh xvfb libxcb-damage0-dev unzip
prefix=$(./scripts/build-qt-windows.sh --print-prefix)
if [ -z "$prefix" ]; then
  echo "Qt for Windows is not built: ./scripts/build-windows.sh builds it" >&2
  exit 1
fi
./scripts/build-windows.sh >/dev/null
export SIGILCRAFT_WIN64_PREFIX=$prefix
cmake --build --preset windows-qt --target startup_bare >/dev/null
build=${BUILD:-build/bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target startup_watch >/dev/null
watch=$PWD/$build/bin/startup_watch
runs=${RUNS:-15}

unset LANGUAGE
export LANG=C.UTF-8 LC_ALL=C.UTF-8 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/sigilcraft-wine-XXXXXX")
export WINEPREFIX
out=$(mktemp -d)
xvfb=
cleanup() {
  wineserver -k 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$WINEPREFIX" "$out"
}
trap cleanup EXIT
source scripts/xvfb.sh
start_xvfb 1280x1024x24
# The server first, told to stay: started after wineboot it would find
# wineboot's own server running and stop with an error.
wineserver -p
wineboot --init >/dev/null 2>&1

version=$(sed -n 's/^project(Sigilcraft VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
unzip -q "build/windows/sigilcraft-$version-win64.zip" -d "$WINEPREFIX/drive_c"
folder=$WINEPREFIX/drive_c/sigilcraft-$version-win64
cp build/windows/qt/tests/wine/startup_bare.exe "$folder/"
cd "$folder"

for _ in 1 2; do
  "$watch" "$(command -v wine)" startup_bare.exe >/dev/null
  "$watch" "$(command -v wine)" sigilcraft.exe >/dev/null
done
for _ in $(seq "$runs"); do
  sleep 0.5
  "$watch" "$(command -v wine)" startup_bare.exe >>"$out/bare"
  sleep 0.5
  "$watch" "$(command -v wine)" sigilcraft.exe >>"$out/program"
done

python3 - "$out/bare" "$out/program" <<'PY'
import statistics, sys
def columns(path):
    rows = [list(map(float, line.split())) for line in open(path)]
    return [statistics.median(column) for column in zip(*rows)], len(rows)
(bare, n), (program, _) = columns(sys.argv[1]), columns(sys.argv[2])
print(f"Wine on Xvfb, medians of {n} alternating launches each:")
print(f"  mapped:            bare {bare[0]:6.1f} ms  Sigilcraft {program[0]:6.1f} ms  ratio {program[0] / bare[0]:.2f}")
print(f"  first frame:       bare {bare[1]:6.1f} ms  Sigilcraft {program[1]:6.1f} ms  ratio {program[1] / bare[1]:.2f}")
print(f"  peak RSS:          bare {bare[2] / 1024:6.1f} MiB Sigilcraft {program[2] / 1024:6.1f} MiB ratio {program[2] / bare[2]:.2f}")
print(f"  CPU to first frame: bare {bare[3]:6.1f} ms  Sigilcraft {program[3]:6.1f} ms  ratio {program[3] / bare[3]:.2f}")
PY
