#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The RUNPATH check first proves it catches each kind of search path on small
# programs linked here, then checks the build tree's program.
#
# ctest sets: SIGIL_CHECK (check_no_runpath.sh), SIGIL_CC (a C compiler),
# SIGIL_PROGRAM and SIGIL_SCRATCH.
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

scratch=$SIGIL_SCRATCH
rm -rf "$scratch"
mkdir -p "$scratch"
echo 'int main(void) { return 0; }' >"$scratch/main.c"

# linker flags | what the check must say (empty: it must pass)
cases=(
  '|'
  '-Wl,--enable-new-dtags,-rpath,::|RUNPATH [::]: 3 empty entries'
  '-Wl,--disable-new-dtags,-rpath,/usr/lib:|RPATH [/usr/lib:]: an empty entry (the current working folder), "/usr/lib"'
  '-Wl,--enable-new-dtags,-rpath,$ORIGIN:$ORIGIN/../lib|the relative entry "$ORIGIN", the relative entry "$ORIGIN/../lib"'
  '-Wl,--disable-new-dtags,-rpath,lib|RPATH [lib]: the relative entry "lib"'
  '-Wl,--enable-new-dtags,-rpath,/opt/sigilcraft/lib|RUNPATH [/opt/sigilcraft/lib]: "/opt/sigilcraft/lib"; it needs none'
)
n=0
for entry in "${cases[@]}"; do
  flags=${entry%%|*}
  expected=${entry#*|}
  n=$((n + 1))
  fixture=$scratch/fixture-$n
  # shellcheck disable=SC2086  # the flags are words
  "$SIGIL_CC" -o "$fixture" "$scratch/main.c" $flags
  status=0
  "$SIGIL_CHECK" "$fixture" >"$fixture.out" 2>&1 || status=$?
  if [ -z "$expected" ]; then
    [ "$status" -eq 0 ] || fail "the check refused a program without a search path: $(cat "$fixture.out")"
  else
    [ "$status" -ne 0 ] || fail "the check passed a program linked with $flags"
    grep -qF -- "$expected" "$fixture.out" ||
      fail "for $flags the check said \"$(cat "$fixture.out")\", not \"$expected\""
  fi
done

# A file that is not a program is an error, not a pass.
"$SIGIL_CHECK" "$scratch/main.c" >/dev/null 2>&1 && fail "the check passed a file with no dynamic section"

"$SIGIL_CHECK" "$SIGIL_PROGRAM"
rm -rf "$scratch"
