#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every libFuzzer target of the clang build (build/clang/bin/fuzz_*) for
# a bounded time, two at a time, each starting from its corpus and its
# regression inputs (tests/fuzz/). What a run learns stays in build/fuzz-work/,
# never in the repository; an input that fails a target is saved there as
# crash-*, leak-*, oom-* or timeout-*, and the script fails.
#   scripts/fuzz.sh [seconds per target, default 60] [target names...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
work="$PWD/build/fuzz-work"
mkdir -p "$work"

run_one() {
  local name=$1
  local dirs=("$work/$name")
  mkdir -p "$work/$name"
  for d in "tests/fuzz/corpus/$name" "tests/fuzz/regressions/$name"; do
    [ -d "$d" ] && dirs+=("$d")
  done
  # Qt keeps a few allocations for the whole run, which leak checks would
  # take for leaks of the code under test; the other targets are checked.
  local leaks=1
  [[ $name == picture_* ]] && leaks=0
  # The largest picture the size rules allow takes 256 MiB; no allocation of
  # any target may reach twice that.
  if ! "build/clang/bin/fuzz_$name" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 \
      -malloc_limit_mb=512 \
      -detect_leaks="$leaks" -print_final_stats=1 -artifact_prefix="$work/$name-" \
      "${dirs[@]}" > "$work/$name.log" 2>&1; then
    echo "fuzz_$name FAILED; its log: $work/$name.log"
    grep -E "ERROR|SUMMARY|Test unit written" "$work/$name.log" || tail -20 "$work/$name.log"
    return 1
  fi
  local done_line runs
  done_line=$(grep -E "^#[0-9]+.*DONE" "$work/$name.log" | tail -1)
  runs=$(grep -E "^stat::number_of_executed_units" "$work/$name.log" | awk '{print $2}')
  echo "fuzz_$name: $runs runs in ${seconds}s, $(grep -oE 'cov: [0-9]+ ft: [0-9]+' <<<"$done_line")"
}
export -f run_one
export work seconds

if (($#)); then
  names=("$@")
else
  names=()
  for bin in build/clang/bin/fuzz_*; do names+=("${bin##*/fuzz_}"); done
fi
printf '%s\n' "${names[@]}" | xargs -P2 -I{} bash -c 'run_one "$@"' _ {}
