#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Sigilcraft G2 (release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSIGILCRAFT_BUILD_TESTS=OFF
cmake --build build/release
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  echo "Built build/release/bin/sigilcraft, but there is no display to show its window on" \
    "(neither DISPLAY nor WAYLAND_DISPLAY is set): run it from a desktop session." >&2
  exit 1
fi
exec build/release/bin/sigilcraft "$@"
