#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the model, the commands and the platform layer's Windows side with
# Debian's MinGW-w64 and runs their tests under Wine, against Windows' own
# API as Wine provides it (registry, private-profile functions, files). The
# widgets need a Qt built for MinGW, which Debian does not ship; they are
# tested on Linux only.
#
# Wine runs in a private prefix made for this run and removed afterwards,
# without a display.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

./scripts/deps.sh cmake ninja-build g++-mingw-w64-x86-64-posix googletest wine wine64

toolchain=$root/cmake/mingw-w64-x86_64.cmake
build=$root/build/windows

# GoogleTest from Debian's sources, built once with the same toolchain.
gtest=$build/googletest-install
if [ ! -f "$gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$build/googletest" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$gtest" >/dev/null
  cmake --build "$build/googletest"
  cmake --install "$build/googletest" >/dev/null
fi

# The preset builds in $build/sigilcraft and finds GoogleTest in $gtest.
cmake --preset windows-mingw >/dev/null
cmake --build --preset windows-mingw

# Wine keeps a Windows file name on the Unix side in the locale's character
# set: under the C locale a name beyond ASCII cannot be stored at all. Run it
# under the UTF-8 locale every Debian system has, whatever the caller set.
unset LANGUAGE
export LANG=C.UTF-8 LC_ALL=C.UTF-8

WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/sigilcraft-wine-XXXXXX")
export WINEPREFIX
# No display, no debug chatter, and no offer to install Mono or Gecko.
unset DISPLAY WAYLAND_DISPLAY
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
start=$SECONDS
wineboot --init >/dev/null 2>&1
echo "Wine $(wine --version 2>/dev/null), prefix ready in $((SECONDS - start)) s"
ctest --preset windows-mingw
