#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs ./scripts/test.sh as a minimal machine or container would: no LANG or
# LC_*, no DISPLAY, no XDG_* folders, a short PATH; only HOME (and CI, when
# set) come through. Prints how long the whole run took.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
status=0
env -i HOME="${HOME:-/root}" PATH=/usr/sbin:/usr/bin:/sbin:/bin ${CI:+CI="$CI"} \
  bash ./scripts/test.sh || status=$?
echo "test.sh in a bare environment: exit $status after $((SECONDS - start)) s"
exit "$status"
