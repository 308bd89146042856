# SPDX-License-Identifier: MIT
# Sourced by the scripts that need an X server of their own:
#   start_xvfb WIDTHxHEIGHTxDEPTH [Xvfb option...]
# starts Xvfb on a free display it picks itself, sets `xvfb` to its process
# id and exports DISPLAY once the server accepts clients; the caller stops
# it. Gives up, stopping it, when it is not up within 30 seconds.
start_xvfb() {
  local screen=$1 fd number
  shift
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -screen 0 "$screen" -nolisten tcp "$@" >/dev/null 2>&1 &
  xvfb=$!
  if ! read -r -t 30 -u "$fd" number; then
    echo "Xvfb did not start" >&2
    kill "$xvfb" 2>/dev/null
    exit 1
  fi
  export DISPLAY=":$number"
}
