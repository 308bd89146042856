#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when a program carries a RUNPATH or an RPATH. Sigilcraft links only
# libraries from the system's own folders, so it needs neither; an empty entry
# ("::") makes the dynamic loader search the current working folder, and a
# relative one ("$ORIGIN", "lib") a folder that moves with the program, so a
# library planted there would be loaded into it.
#
# Usage: check_no_runpath.sh PROGRAM...
set -euo pipefail

status=0
for program in "$@"; do
  if ! dynamic=$(LC_ALL=C readelf --dynamic --wide "$program" 2>&1) ||
    ! grep -q '(NEEDED)' <<<"$dynamic"; then
    echo "FAIL: $program has no dynamic section to check: $dynamic" >&2
    status=1
    continue
  fi
  found=0
  while read -r tag value; do
    found=1
    # Each entry, named by what the loader makes of it; the sentinel keeps a
    # trailing empty entry.
    IFS=: read -r -a entries <<<"${value}:end"
    unset 'entries[-1]'
    empty=0
    reasons=()
    for entry in "${entries[@]}"; do
      case $entry in
        "") empty=$((empty + 1)) ;;
        /*) reasons+=("\"$entry\"") ;;
        *) reasons+=("the relative entry \"$entry\"") ;;
      esac
    done
    if [ "$empty" -eq 1 ]; then
      reasons=("an empty entry (the current working folder)" "${reasons[@]}")
    elif [ "$empty" -gt 1 ]; then
      reasons=("$empty empty entries (each the current working folder)" "${reasons[@]}")
    fi
    printf -v joined '%s, ' "${reasons[@]}"
    echo "FAIL: $program carries $tag [$value]: ${joined%, }; it needs none" >&2
  done < <(sed -n 's/.*(\(RUNPATH\|RPATH\)) *Library r[a-z]*path: \[\(.*\)\]$/\1 \2/p' <<<"$dynamic")
  if [ "$found" -eq 0 ]; then
    echo "ok: $program has no RUNPATH or RPATH"
  else
    status=1
  fi
done
exit "$status"
