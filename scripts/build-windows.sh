#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the whole program for 64-bit Windows with MinGW-w64 and packs it:
#   build/windows/sigilcraft-<version>-win64.zip
# with sigilcraft.exe, the Qt libraries and plugins it loads, the MinGW
# runtime, the character sheets and pictures, the licences and a readme.
# Unzipped anywhere, it runs on Windows with nothing else installed.
#
# Qt for Windows, giflib and libpng come from scripts/build-qt-windows.sh,
# built once (some 1,100 build steps, about 25 minutes on two idle cores)
# and cached outside the work tree. The sheets are drawn by a sheetgen built for this machine from the
# same source (build/windows/host).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
./scripts/deps.sh cmake ninja-build g++-mingw-w64-x86-64-posix wine wine64 zip \
  libfreetype-dev libgif-dev libpng-dev fonts-terminus-otb qt6-base-dev googletest

./scripts/build-qt-windows.sh >&2
prefix=$(./scripts/build-qt-windows.sh --print-prefix)
export SIGILCRAFT_WIN64_PREFIX=$prefix
build=$root/build/windows
# Two compilers at a time, as on the two-core machines this is built on.
jobs=${SIGILCRAFT_JOBS:-2}
# ccache, where the machine has it, for the rebuilds of a fresh checkout.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# The sheet generator for this machine: a Release build of that one target.
host=$build/host
if [ ! -f "$host/CMakeCache.txt" ]; then
  cmake -S . -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSIGILCRAFT_BUILD_TESTS=OFF \
    "${launcher[@]}" >/dev/null
fi
cmake --build "$host" -j "$jobs" --target sheetgen >/dev/null

./scripts/windows-googletest.sh
cmake --preset windows-qt "${launcher[@]}" >/dev/null
cmake --build --preset windows-qt -j "$jobs" --target sigilcraft sigil_data

version=$(sed -n 's/^project(Sigilcraft VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=sigilcraft-$version-win64
stage=$build/$name
rm -rf "$stage" "$build/$name.zip"
mkdir -p "$stage"
bin=$build/qt/bin
cp "$bin/sigilcraft.exe" "$stage/"
# Every folder of sheets and pictures the build draws, as it lists them.
while read -r folder; do
  cp -r "$bin/$folder" "$stage/"
done <"$build/qt/data-folders.txt"

# Qt's plugins the program loads: the Windows platform, the Windows style,
# and the JPEG reader (PNG and BMP are read by Qt itself, GIF and Targa by
# the program).
mkdir -p "$stage/platforms" "$stage/styles" "$stage/imageformats"
cp "$prefix/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$prefix/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
cp "$prefix/plugins/imageformats/qjpeg.dll" "$stage/imageformats/"

# Every DLL those need that Windows does not bring: Qt's and MinGW's runtime,
# followed from import to import.
runtime_dirs=("$prefix/bin" /usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib)
imports() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'; }
queue=("$stage/sigilcraft.exe" "$stage"/platforms/*.dll "$stage"/styles/*.dll "$stage"/imageformats/*.dll)
while ((${#queue[@]})); do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  for dll in $(imports "$file"); do
    [ -e "$stage/$dll" ] && continue
    for dir in "${runtime_dirs[@]}"; do
      if [ -f "$dir/$dll" ]; then
        cp "$dir/$dll" "$stage/"
        queue+=("$stage/$dll")
        break
      fi
    done
  done
done
x86_64-w64-mingw32-strip --strip-unneeded "$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll

# Licences and sources: ours, and Debian's copyright files of the sources
# built into the zip, which carry every notice of Qt's bundled libraries.
licences=$stage/licences
mkdir -p "$licences"
cp packaging/linux/copyright "$licences/sigilcraft-and-terminus-font.txt"
cp /usr/share/common-licenses/LGPL-3 "$licences/lgpl-3.0.txt"
cp /usr/share/common-licenses/GPL-3 "$licences/gpl-3.0.txt"
cp /usr/share/doc/libqt6core6/copyright "$licences/qt6-base-copyright.txt"
cp /usr/share/doc/libgif7/copyright "$licences/giflib-copyright.txt"
cp /usr/share/doc/libpng16-16/copyright "$licences/libpng-copyright.txt"
cp /usr/share/doc/zlib1g/copyright "$licences/zlib-copyright.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$licences/gcc-runtime-copyright.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$licences/mingw-w64-copyright.txt"
sources=$(sed 's/^/  /' "$prefix/SOURCES")
cat >"$licences/third-party.txt" <<EOF
Sigilcraft G2 for Windows is built with MinGW-w64 from the sources below,
as Debian 12 ("bookworm") ships them, with one change to Qt's: the Windows
platform plugin's two uses of the DirectWrite font database are guarded by
Direct2D as well, which this build leaves out (the line of
scripts/build-qt-windows.sh that makes it is the whole change):

$sources

Qt (Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll and the plugins in platforms/,
styles/ and imageformats/) is used under the GNU Lesser General Public
License version 3 (lgpl-3.0.txt, which adds its permissions to the GNU GPL
version 3, gpl-3.0.txt). The program links Qt dynamically: you may replace
these DLLs with your own build of the same Qt version. The complete
corresponding source is Debian's qt6-base source package of the version
above, at https://snapshot.debian.org/package/qt6-base/ or from
"apt-get source qt6-base" on Debian 12; scripts/build-qt-windows.sh in the
program's sources builds these DLLs from it. On request, for three years
from the date of this archive, the developers supply that source on a medium
customarily used for software interchange, for no more than the cost of
distribution. Qt's copies of zlib, libpng, libjpeg, FreeType, HarfBuzz,
PCRE2 and double-conversion are built into its DLLs; their notices are in
qt6-base-copyright.txt.

giflib (MIT), libpng (PNG Reference Library licence) and zlib (zlib licence)
are linked into sigilcraft.exe: giflib-copyright.txt, libpng-copyright.txt,
zlib-copyright.txt.

libgcc_s_seh-1.dll and libstdc++-6.dll are GCC's runtime (GPL version 3 with
the GCC Runtime Library Exception: gcc-runtime-copyright.txt);
libwinpthread-1.dll is MinGW-w64's threads library (mingw-w64-copyright.txt).
EOF

sheets=$(grep -vx pictures "$build/qt/data-folders.txt" | paste -sd, | sed 's/,/, /g')
cat >"$stage/README.txt" <<EOF
Sigilcraft G2 $version for 64-bit Windows

Builds decorated player names ("funnames") for Quake-family games.

Run sigilcraft.exe from this folder; nothing needs installing. Keep the
files and folders beside it: the character sheets ($sheets),
the pictures, and the Qt and MinGW libraries. The
program keeps its settings in sgc.ini beside itself, so the folder can be
moved or deleted as a whole.

Licences: licences\\sigilcraft-and-terminus-font.txt (the program, MIT; the
sheets, drawn from Terminus Font, SIL Open Font License 1.1, and the
Warfork sheet from DejaVu Sans, Bitstream Vera licence) and
licences\\third-party.txt (Qt under the LGPL version 3 with its sources
offer, giflib, libpng, zlib, the MinGW runtime, and where their notices are).
EOF
sed -i 's/$/\r/' "$stage/README.txt" "$licences"/*.txt

(cd "$build" && zip -q -r -X "$name.zip" "$name")
echo "$build/$name.zip: $(du -k "$build/$name.zip" | cut -f1) KiB"
