#!/usr/bin/env bash
# Builds everything twice under AddressSanitizer and UndefinedBehaviorSanitizer,
# with g++ (build/test) and with clang++ (build/clang), runs every test in
# both builds, then each fuzz target of the clang build for a minute, and last
# the Windows side under Wine (scripts/test-windows.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 0700 "$XDG_RUNTIME_DIR"
for compiler in gcc clang; do
  echo "== $compiler"
  cmake --preset "$compiler"
  cmake --build --preset "$compiler"
  ctest --preset "$compiler"
done
./scripts/fuzz.sh 60
./scripts/test-windows.sh
