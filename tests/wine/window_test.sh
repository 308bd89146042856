#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows program from its zip, under Wine on an X server: unpacked into
# C:\Games, it is driven with real mouse clicks and keys (xdotool) through
# its own window and Wine's file dialog and message boxes. It picks a glyph,
# types two more, turns on compact colour codes, saves the name with Save
# Name into C:\Names and with QuickSave into the game's config file in the
# folder its settings file names, and exits through File > Exit and its
# question. Then the files' bytes are checked on disk, and the settings file
# through GetPrivateProfileStringA (win_probe.exe).
#
#   window_test.sh <zip> <win_probe.exe>
# WINEPREFIX must name a prefix ready for use; DISPLAY an X server.
set -euo pipefail
zip=$1
probe=$2
title="Sigilcraft G2 v6.0 Beta - Quillmoor Software"
drive=$WINEPREFIX/drive_c
rm -rf "$drive/Games" "$drive/Names"
mkdir -p "$drive/Games/Quake III Arena/baseq3" "$drive/Names"
unzip -q "$zip" -d "$drive/Games"
folder=$(basename "$zip" .zip)
app=$drive/Games/$folder
printf '[Sigilcraft]\r\nq3config=C:\\Games\\Quake III Arena\\baseq3\r\n' >"$app/sgc.ini"
# The game's own config: QuickSave appends to it and says so in a box. (Into
# a folder without one it would create the file silently, with no box.)
config_before=$'seta name "Player"\r\nseta sensitivity "5"\r\n'
printf '%s' "$config_before" >"$drive/Games/Quake III Arena/baseq3/q3config.cfg"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# Waits up to $1 seconds for a top-level window named $2; prints the screen
# position of its client area.
wait_window() {
  local origin
  for _ in $(seq "$(($1 * 2))"); do
    if origin=$(wine "$probe" client "$2" 2>/dev/null); then
      echo "${origin%$'\r'}"
      return 0
    fi
    sleep 0.5
  done
  return 1
}
# Waits until no top-level window is named $1.
wait_gone() {
  for _ in $(seq 40); do
    wine "$probe" client "$1" >/dev/null 2>&1 || return 0
    sleep 0.5
  done
  fail "the window \"$1\" stayed open"
}
keys() {
  xdotool key --delay 150 "$@"
  sleep 0.5
}
# With no window manager on the X server, closing a box leaves the keyboard
# focus nowhere: give it back to the main window, as a user's click would.
focus_main() {
  xdotool search --name "^$title\$" windowfocus --sync
  sleep 0.3
}

# Wine's desktop process and its X11 driver start with the first windowed
# program of a prefix made without a display (seconds on a busy machine):
# the probe pays for that, so that the wait below times the program alone.
wine "$probe" client "$title" >/dev/null 2>&1 || true

start=$SECONDS
(cd "$app" && exec wine ./sigilcraft.exe) >/dev/null 2>&1 &
program=$!
origin=$(wait_window 120 "$title") || fail "the main window did not open"
echo "main window after $((SECONDS - start)) s"
read -r x y <<<"$origin"
sleep 1

# Quake III's grid lies 144 px right of the client area's corner, in cells of
# 16 px: a click on cell 65 picks "A"; then "b" and "c" are typed.
xdotool mousemove $((x + 144 + 16 * 1 + 8)) $((y + 16 * 4 + 8)) click 1
sleep 0.5
keys b c
keys alt+e c # Edit > Compact colour codes, kept in the settings file

keys alt+f s # File > Save Name: Wine's own Save As dialog
wait_window 30 "Save As..." >/dev/null || fail "Save Name showed no file dialog"
sleep 1
keys Home shift+End # over whatever name the dialog suggests
xdotool type --delay 50 'C:\Names\funname.cfg'
keys Return
wait_gone "Save As..."
wait_window 20 "Sigilcraft G2" >/dev/null || fail "no message after Save Name"
keys Return
wait_gone "Sigilcraft G2"

focus_main
keys alt+f q # File > QuickSave
wait_window 20 "Sigilcraft G2" >/dev/null || fail "no message after QuickSave"
keys Return
wait_gone "Sigilcraft G2"
focus_main
keys alt+f Up Return # File > Exit, the menu's last item
wait_window 20 "Exit?" >/dev/null || fail "Exit asked nothing"
keys y # "Are you sure you want to exit?" Yes
for _ in $(seq 60); do kill -0 "$program" 2>/dev/null || break; sleep 0.5; done
kill -0 "$program" 2>/dev/null && fail "the program did not exit"


# The name line: the three glyphs in white, one code for them; Save Name's
# new file has it marked, the game's config gets it unmarked.
line=$'name "^7Abc^7" //SGC G2 v6.0'
marker=' // SGC G2 v6.0'
expect_bytes() {
  local file=$1 want=$2
  [ -f "$file" ] || fail "$file was not written"
  local got
  got=$(od -An -c "$file")
  [ "$got" = "$(printf '%s' "$want" | od -An -c)" ] ||
    fail "$file holds$(printf '\n%s' "$got")"
}
expect_bytes "$drive/Names/funname.cfg" $'\r\n'"$line$marker"$'\r\n'
expect_bytes "$drive/Games/Quake III Arena/baseq3/q3config.cfg" "$config_before"$'\r\n'"$line"$'\r\n'

ini="C:\\Games\\$folder\\sgc.ini"
profile() { wine "$probe" profile "$ini" Sigilcraft "$1" | tr -d '\r'; }
[ "$(profile compact)" = yes ] || fail "sgc.ini: compact is \"$(profile compact)\", not yes"
[ "$(profile q3config)" = 'C:\Games\Quake III Arena\baseq3' ] ||
  fail "sgc.ini: q3config is \"$(profile q3config)\""
echo "PASS: picked, typed, saved with Save Name and QuickSave, settings kept ($((SECONDS - start)) s)"
