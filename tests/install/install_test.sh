#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a scratch prefix and checks what a user gets: the
# tree, the desktop entry and AppStream metadata, the installed program
# reaching its main window with its settings in the user's config folder, the
# build's own program still finding everything beside itself, and the Debian
# package made from the same install rules.
#
# ctest sets: SIGIL_BUILD_DIR, SIGIL_APP_ID, SIGIL_EXPECTED_FILES (the files an
# install holds, relative to its prefix), SIGIL_PROBE_PLUGINS (a folder with
# generic/ holding the window probe plugin) and SIGIL_SCRATCH.
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

scratch=$SIGIL_SCRATCH
rm -rf "$scratch"
mkdir -p "$scratch"
prefix=$scratch/prefix
id=$SIGIL_APP_ID

# --- The tree ---------------------------------------------------------------
cmake --install "$SIGIL_BUILD_DIR" --prefix "$prefix" >"$scratch/install.log"
(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) >"$scratch/installed.txt"
LC_ALL=C sort "$SIGIL_EXPECTED_FILES" >"$scratch/expected.txt"
diff -u "$scratch/expected.txt" "$scratch/installed.txt" ||
  fail "the installed files differ from the expected ones (- expected, + installed)"

# The few a user and the desktop rely on, named here rather than derived.
[ -x "$prefix/bin/sigilcraft" ] || fail "bin/sigilcraft is not an executable"
bash "$(dirname "$0")/check_no_runpath.sh" "$prefix/bin/sigilcraft" ||
  fail "the installed program carries a library search path"
for f in q3a/q3-white.gif q3a/q3-cyan.gif qw/quakeworld.gif q2/quake2.gif hex/hexen.gif \
  jumpgate/jumpgate.gif generic/ascii.gif pictures/banner.png pictures/icon-32.png; do
  [ -s "$prefix/share/sigilcraft/$f" ] || fail "share/sigilcraft/$f is missing or empty"
done
for size in 16 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  file -b "$icon" | grep -q "^PNG image data, $size x $size," ||
    fail "$icon is not a $size x $size PNG: $(file -b "$icon")"
done

# --- Desktop entry and metadata ----------------------------------------------
desktop=$prefix/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "appstreamcli rejects the metadata"
# The metadata's launchable and the desktop entry's Exec and Icon must name
# what the install put there.
appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli rejects the installed tree"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$prefix/bin/$exec_name" ] || fail "Exec=$exec_name is not an installed program"
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[ "$icon_name" = "$id" ] || fail "Icon=$icon_name is not the installed icon $id"
grep -q '^Name=Sigilcraft G2$' "$desktop" || fail "the desktop entry's name is not Sigilcraft G2"
grep -q '^Categories=Game;Utility;$' "$desktop" || fail "the desktop entry's categories"

# --- The installed program ---------------------------------------------------
# Runs a program under the offscreen platform with the window probe, in a
# scratch home, and leaves its report in $scratch/<name>.out.
run_probed() {
  local name=$1 program=$2
  local home=$scratch/$name-home
  mkdir -p "$home"
  local status=0
  env HOME="$home" XDG_CONFIG_HOME="$scratch/$name-config" XDG_DATA_HOME="$scratch/$name-data" \
    QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH="$SIGIL_PROBE_PLUGINS" \
    QT_QPA_GENERIC_PLUGINS=sigilcraftprobe \
    timeout 120 "$program" >"$scratch/$name.out" 2>"$scratch/$name.err" || status=$?
  if [ "$status" -ne 0 ]; then
    cat "$scratch/$name.out" "$scratch/$name.err" >&2
    fail "$program ended with status $status"
  fi
  echo "$name:" && sed 's/^/  /' "$scratch/$name.out"
}
main_window='window: Form1 | Sigilcraft G2 v6.0 Beta - Quillmoor Software'

# A first start: the main window, no message (a missing sheet shows one), and
# no settings file written beside the installed program.
run_probed installed "$prefix/bin/sigilcraft"
[ "$(cat "$scratch/installed.out")" = "$main_window" ] ||
  fail "the installed program did not go straight to its main window"
[ ! -e "$prefix/bin/sgc.ini" ] || fail "the installed program wrote bin/sgc.ini"

# Its settings live in $XDG_CONFIG_HOME/sigilcraft/sgc.ini: a settings file
# there that asks for the welcome gets the welcome, then the Configure dialog,
# and the file records that the welcome was shown.
settings=$scratch/welcome-config/sigilcraft/sgc.ini
mkdir -p "$(dirname "$settings")"
printf '[Sigilcraft]\r\nfirst=yes\r\n' >"$settings"
run_probed welcome "$prefix/bin/sigilcraft"
grep -q '^message: Sigilcraft G2 | THIS MESSAGE WILL ONLY APPEAR ONCE' "$scratch/welcome.out" || fail "no welcome from the settings in XDG_CONFIG_HOME"
[ "$(tail -n 1 "$scratch/welcome.out")" = "window: Form2 | Configure" ] ||
  fail "the welcome did not lead to the Configure dialog"
grep -q '^first=no' "$settings" || fail "the settings file in XDG_CONFIG_HOME was not updated: $(cat "$settings")"
[ ! -e "$prefix/bin/sgc.ini" ] || fail "the installed program wrote bin/sgc.ini"

# Run from the build folder, the program finds its sheets beside itself (and
# its settings too: a build's sgc.ini that asks for the welcome would show it).
run_probed build "$SIGIL_BUILD_DIR/bin/sigilcraft"
[ "$(cat "$scratch/build.out")" = "$main_window" ] ||
  fail "the build's program did not go straight to its main window"

# --- The Debian package --------------------------------------------------------
cpack -G DEB --config "$SIGIL_BUILD_DIR/CPackConfig.cmake" -B "$scratch/deb" >"$scratch/cpack.log" ||
  { cat "$scratch/cpack.log" >&2; fail "cpack could not make the package"; }
debs=("$scratch"/deb/sigilcraft_*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single sigilcraft_*.deb in $scratch/deb"
deb=${debs[0]}
echo "package: $(basename "$deb") ($(stat -c %s "$deb") bytes)"

# dpkg-deb -c lists the same tree under usr/.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./usr/||' | LC_ALL=C sort >"$scratch/packed.txt"
diff -u "$scratch/expected.txt" "$scratch/packed.txt" ||
  fail "the package's files differ from the expected ones (- expected, + packed)"
[ "$(dpkg-deb -f "$deb" Package)" = sigilcraft ] || fail "the package is not named sigilcraft"
dpkg-deb -x "$deb" "$scratch/unpacked"
bash "$(dirname "$0")/check_no_runpath.sh" "$scratch/unpacked/usr/bin/sigilcraft" ||
  fail "the packaged program carries a library search path"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# Computed by dpkg-shlibdeps from the program's libraries, with the font it
# asks for by name added.
for needed in 'libqt6widgets6 (>= ' 'libqt6gui6 (>= ' 'libc6 (>= ' 'libstdc++6 (>= ' fonts-liberation2; do
  [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed"
done

rm -rf "$scratch"
echo "install and package: all checks passed"
