#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds, once, what the Windows program links against and Debian does not
# ship for MinGW-w64: Qt 6 (Core, Gui, Widgets, Test, the Windows and
# offscreen platform plugins, the JPEG reader) from Debian's own qt6-base
# source package, and giflib, libpng and zlib from their Debian source
# packages. Qt's tools (moc, rcc, uic) are the host's, from qt6-base-dev-tools.
#
# The result lives outside the work tree, in a folder named after the source
# packages' versions and a hash of this script's build options, so a second
# run (or another checkout) finds it and returns at once:
#   ${SIGILCRAFT_CACHE:-/var/cache/sigilcraft}/win64-<qt version>-<hash>
# The script prints that folder on its last line. With --print-prefix it
# prints where the folder would be, without building (empty when the cache
# is not there).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
cache=${SIGILCRAFT_CACHE:-/var/cache/sigilcraft}
jobs=${SIGILCRAFT_JOBS:-2}

# Qt's configure options, the part of the cache key that is ours. Qt's own
# copies of zlib, libpng, libjpeg, FreeType, HarfBuzz, PCRE2 and
# double-conversion go into its libraries. Debian's source leaves out
# src/3rdparty/wintab, which the tablet support needs; the Windows platform
# plugin of 6.4 does not compile without OpenGL, so it stays, loaded
# dynamically.
# Optimised at -O1 rather than Qt's -O2/-O3: a third less compile time for
# a widgets program that spends little time in Qt's code. Text documents in
# ODF and Markdown, PDF, animations and MDI are features the program has no use
# for.
qt_options=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DQT_USE_DEFAULT_CMAKE_OPTIMIZATION_FLAGS=ON
  "-DCMAKE_C_FLAGS_RELEASE=-O1 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG"
  -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
  -DFEATURE_pdf=OFF -DFEATURE_movie=OFF -DFEATURE_sessionmanager=OFF -DFEATURE_mdiarea=OFF
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_opengl_dynamic=ON -DFEATURE_vulkan=OFF -DFEATURE_direct2d=OFF
  -DFEATURE_tabletevent=OFF -DFEATURE_icu=OFF
  -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_jpeg=ON
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
)

source_version() { apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2; exit}'; }

# Raise when the steps below change what ends up in the folder.
recipe=1
key_text() { printf '%s\n' "recipe $recipe" "${qt_options[@]}"; }

# The deb-src entry for the suites this machine installs from.
enable_sources() {
  if apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Version:'; then return; fi
  local list=/etc/apt/sources.list.d/debian.sources
  local SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  if [ -f "$list" ]; then
    # The main archive only: the security archive's mirrors need not carry
    # sources, and a version there missing from the mirror stops apt-get
    # source outright.
    awk -v RS= -v ORS='\n\n' '!/debian-security/' "$list" | sed 's/^Types: deb$/Types: deb-src/' |
      $SUDO tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
  else
    grep -h '^deb ' /etc/apt/sources.list | grep -v debian-security | sed 's/^deb /deb-src /' |
      $SUDO tee /etc/apt/sources.list.d/debian-src.list >/dev/null
  fi
  $SUDO apt-get update -qq
}

./scripts/deps.sh cmake ninja-build g++-mingw-w64-x86-64-posix qt6-base-dev-tools dpkg-dev
# The source of the host tools Qt's build runs (moc, rcc, uic): the two must
# be the same version.
qt_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)
hash=$(key_text | sha256sum | cut -c1-12)
prefix=$cache/win64-qt${qt_version//[:+~]/_}-$hash

if [ "${1:-}" = --print-prefix ]; then
  [ -f "$prefix/.complete" ] && echo "$prefix"
  exit 0
fi
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
enable_sources

# A run cut short leaves its work behind; the next one goes on from there.
work=$cache/work-$hash
mkdir -p "$work" "$prefix/include" "$prefix/lib"
chmod 0755 "$work"
start=$SECONDS

# apt-get source drops privileges to the _apt user when run as root.
fetch_source() {
  local found
  found=$(find "$work" -maxdepth 1 -mindepth 1 -type d -name "$2-*" | head -n1)
  [ -z "$found" ] || { echo "$found"; return; }
  (cd "$work" && apt-get source -qq "$1" >"$work/source-$1.log" 2>&1) ||
    { cat "$work/source-$1.log" >&2; exit 1; }
  find "$work" -maxdepth 1 -mindepth 1 -type d -name "$2-*" | head -n1
}

mingw=(
  -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_SYSTEM_PROCESSOR=x86_64
  -DCMAKE_C_COMPILER=x86_64-w64-mingw32-gcc-posix
  -DCMAKE_CXX_COMPILER=x86_64-w64-mingw32-g++-posix
  -DCMAKE_RC_COMPILER=x86_64-w64-mingw32-windres
  -DCMAKE_FIND_ROOT_PATH="/usr/x86_64-w64-mingw32;$prefix"
  -DCMAKE_FIND_ROOT_PATH_MODE_PROGRAM=NEVER
  -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY
  -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY
  -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=ONLY
  -DCMAKE_INSTALL_PREFIX="$prefix"
)

# zlib and libpng, static, for the program's own PNG reading and writing.
if [ ! -f "$prefix/lib/libpng.a" ]; then
zlib=$(fetch_source zlib zlib)
cmake -S "$zlib" -B "$work/zlib-build" -G Ninja "${mingw[@]}" -DCMAKE_BUILD_TYPE=Release >/dev/null
nice -n 15 cmake --build "$work/zlib-build" -j "$jobs" --target zlibstatic >/dev/null
install -D -m 0644 "$work/zlib-build/libzlibstatic.a" "$prefix/lib/libz.a"
install -m 0644 "$zlib/zlib.h" "$work/zlib-build/zconf.h" -t "$prefix/include"

png=$(fetch_source libpng1.6 libpng1.6)
cmake -S "$png" -B "$work/png-build" -G Ninja "${mingw[@]}" -DCMAKE_BUILD_TYPE=Release \
  -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" >/dev/null
nice -n 15 cmake --build "$work/png-build" -j "$jobs" >/dev/null
cmake --install "$work/png-build" >/dev/null
fi

# giflib: its decoder and encoder are a handful of C files under a Makefile
# made for Unix, compiled here directly.
gif=$(fetch_source giflib giflib)
if [ ! -f "$prefix/lib/libgif.a" ]; then
objects=()
for s in dgif_lib.c egif_lib.c gifalloc.c gif_err.c gif_hash.c openbsd-reallocarray.c; do
  nice -n 15 x86_64-w64-mingw32-gcc-posix -O2 -c "$gif/$s" -o "$work/gif-${s%.c}.o"
  objects+=("$work/gif-${s%.c}.o")
done
x86_64-w64-mingw32-ar rcs "$prefix/lib/libgif.a" "${objects[@]}"
fi
install -m 0644 "$gif/gif_lib.h" -t "$prefix/include"
echo "giflib, libpng, zlib: $((SECONDS - start)) s"

# Qt.
qtbase=$(fetch_source "qt6-base=$qt_version" qt6-base)
# The one change to Qt's sources: with Direct2D off, 6.4.2's Gui leaves out
# its DirectWrite font database (src/gui/CMakeLists.txt builds it only with
# direct2d), yet the Windows platform plugin, guarded by directwrite3 alone,
# still names it and does not link. Guarded as Gui guards its own uses of
# the DirectWrite engine (qwindowsfontdatabase.cpp: directwrite && direct2d),
# the plugin keeps Windows' GDI font database, its default. Idempotent; the
# plugin never linked without it, so no cached Qt predates it.
sed -i 's/^#if QT_CONFIG(directwrite3)$/#if QT_CONFIG(directwrite3) \&\& QT_CONFIG(direct2d)/' \
  "$qtbase/src/plugins/platforms/windows/qwindowsintegration.cpp"
qt_start=$SECONDS
cmake -S "$qtbase" -B "$work/qt-build" -G Ninja "${mingw[@]}" "${qt_options[@]}" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_QMAKE_TARGET_MKSPEC=win32-g++ >"$work/qt-configure.log" 2>&1 ||
  { tail -n 40 "$work/qt-configure.log"; exit 1; }
nice -n 15 cmake --build "$work/qt-build" -j "$jobs"
cmake --install "$work/qt-build" >/dev/null
echo "Qt $qt_version for MinGW-w64: $((SECONDS - qt_start)) s"

# What the zip's licence notes name: the versions of the sources built.
{
  echo "qt6-base $qt_version"
  echo "zlib $(source_version zlib)"
  echo "libpng1.6 $(source_version libpng1.6)"
  echo "giflib $(source_version giflib)"
} >"$prefix/SOURCES"
install -m 0644 "$qtbase/LICENSES/LGPL-3.0-only.txt" "$prefix/LICENSE.LGPL3" 2>/dev/null ||
  install -m 0644 "$qtbase/LICENSE.LGPL3" "$prefix/LICENSE.LGPL3"
install -m 0644 "$qtbase/LICENSES/GPL-2.0-only.txt" "$prefix/LICENSE.GPL2" 2>/dev/null ||
  install -m 0644 "$qtbase/LICENSE.GPL2" "$prefix/LICENSE.GPL2" 2>/dev/null || true
install -m 0644 "$qtbase/LICENSES/GPL-3.0-only.txt" "$prefix/LICENSE.GPL3" 2>/dev/null ||
  install -m 0644 "$qtbase/LICENSE.GPL3" "$prefix/LICENSE.GPL3" 2>/dev/null || true
rm -rf "$work"
touch "$prefix/.complete"
echo "Built in $((SECONDS - start)) s"
echo "$prefix"
