#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Sigilcraft G2 (release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSIGILCRAFT_BUILD_TESTS=OFF
cmake --build build/release
exec build/release/bin/sigilcraft "$@"
