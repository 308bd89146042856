#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# GoogleTest from Debian's sources (package googletest), built once with the
# MinGW-w64 toolchain into build/windows/googletest-install, where the Windows
# presets find it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build/windows
gtest=$build/googletest-install
if [ ! -f "$gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$build/googletest" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$gtest" >/dev/null
  cmake --build "$build/googletest"
  cmake --install "$build/googletest" >/dev/null
fi
