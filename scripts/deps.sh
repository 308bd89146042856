#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian 12 packages the build, the program and the tests need,
# or the packages named on the command line.
# Skips apt entirely when everything is already there.
set -euo pipefail
packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
  qt6-base-dev qt6-image-formats-plugins qt6-gtk-platformtheme libgl-dev
  libgif-dev libpng-dev libfreetype-dev libstb-dev fonts-dejavu-core fonts-liberation2 fonts-terminus-otb
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool xclip zip unzip libxcb1-dev
  desktop-file-utils appstream dpkg-dev file
  lld
  ioquake3-server darkplaces-server
)
if (($#)); then packages=("$@"); fi
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# OpenArena's game code for the engine tests: the native library in Debian's
# openarena-server (about 390 KB), fetched with apt and unpacked into the
# build folder without installing the package, which would pull some 420 MB
# of game data.
if ((!$#)); then
  openarena="$(cd "$(dirname "$0")/.." && pwd)/build/engines/openarena-server"
  if [ ! -e "$openarena/usr/lib/openarena-server/baseoa/qagamex86_64.so" ]; then
    download="$(mktemp -d)"
    chmod 0755 "$download"
    (cd "$download" && { apt-get download -qq openarena-server ||
      { $SUDO apt-get update -qq && apt-get download -qq openarena-server; }; })
    mkdir -p "$openarena"
    dpkg-deb -x "$download"/openarena-server_*.deb "$openarena"
    rm -rf "$download"
  fi
fi
