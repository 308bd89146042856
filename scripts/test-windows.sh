#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the model, the commands and the platform layer's Windows side with
# Debian's MinGW-w64 and runs their tests under Wine, against Windows' own
# API as Wine provides it (registry, private-profile functions, files).
#
# Then, when Qt for Windows has been built (scripts/build-windows.sh builds
# it once and caches it), the whole program: the zip, its widget tests under
# Wine with Qt's offscreen platform, and the program from the zip in a real
# window under Wine on Xvfb (tests/wine/window_test.sh).
#
# Wine runs in a private prefix made for this run and removed afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

./scripts/deps.sh cmake ninja-build g++-mingw-w64-x86-64-posix googletest wine wine64 xvfb xauth

toolchain=$root/cmake/mingw-w64-x86_64.cmake
build=$root/build/windows

# GoogleTest, built once with the same toolchain.
./scripts/windows-googletest.sh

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
# No debug chatter, and no offer to install Mono or Gecko.
unset WAYLAND_DISPLAY
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
xvfb=
cleanup() {
  wineserver -k 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
# A private X server for Wine's windows: the system's dialogs the platform
# tests drive (Windows' Color dialog) and the program's window below. Xvfb
# picks a free display itself and names it once it accepts clients.
source scripts/xvfb.sh
start_xvfb 1280x1024x24
start=$SECONDS
wineboot --init >/dev/null 2>&1
echo "Wine $(wine --version 2>/dev/null), prefix ready in $((SECONDS - start)) s"
ctest --preset windows-mingw

prefix=$(./scripts/build-qt-windows.sh --print-prefix)
if [ -z "$prefix" ]; then
  echo "Skipped the Windows program's widget and window tests: Qt for Windows is not built; ./scripts/build-windows.sh builds it (once: some 1,100 build steps, about 25 minutes on two idle cores)."
  exit 0
fi
start=$SECONDS
./scripts/deps.sh xdotool unzip
./scripts/build-windows.sh
export SIGILCRAFT_WIN64_PREFIX=$prefix
# The widget tests and the probe; the model's, the commands' and the
# platform layer's tests ran above.
targets=(win_probe)
for source in tests/ui/*.cpp; do targets+=("ui_$(basename "$source" .cpp)"); done
cmake --build --preset windows-qt -j "${SIGILCRAFT_JOBS:-2}" --target "${targets[@]}"
# The test programs find Qt's and MinGW's DLLs through Wine's search path;
# the zip's program has its own beside it.
WINEPATH="$(winepath -w "$prefix/bin");$(winepath -w /usr/lib/gcc/x86_64-w64-mingw32/12-posix);$(winepath -w /usr/x86_64-w64-mingw32/lib)"
# Qt's offscreen platform reads fonts with FreeType on Windows, from one
# folder: the fonts the Linux tests draw with, Liberation Sans (the window's)
# and DejaVu, gathered into the prefix.
fonts=$WINEPREFIX/drive_c/test-fonts
mkdir -p "$fonts"
cp /usr/share/fonts/truetype/liberation2/*.ttf /usr/share/fonts/truetype/dejavu/*.ttf "$fonts/"
# Wine drops every variable whose name starts with QT_ when it starts a
# Windows program, so Qt's are set in the prefix's user environment instead,
# which every program of the prefix starts with; the window test below wants
# the real platform and takes them out again.
wine reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d offscreen /f >/dev/null
wine reg add 'HKCU\Environment' /v QT_QPA_FONTDIR /d 'C:\test-fonts' /f >/dev/null
wineserver -w
export WINEPATH
ctest --test-dir build/windows/qt -R '^ui_' --output-on-failure -j 2
unset WINEPATH
wine reg delete 'HKCU\Environment' /v QT_QPA_PLATFORM /f >/dev/null
wine reg delete 'HKCU\Environment' /v QT_QPA_FONTDIR /f >/dev/null
wineserver -w

echo "Windows program stage (widget tests): $((SECONDS - start)) s"

# The program from the zip in a real window.
version=$(sed -n 's/^project(Sigilcraft VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
# One server for all the test's Wine processes, rather than one each.
wineserver -p
window_start=$SECONDS
tests/wine/window_test.sh "build/windows/sigilcraft-$version-win64.zip" build/windows/qt/tests/wine/win_probe.exe
echo "Windows program stage: $((SECONDS - start)) s (the window test $((SECONDS - window_start)) s)"
