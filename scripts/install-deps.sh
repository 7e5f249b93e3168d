#!/usr/bin/env bash
# Installs the Debian packages Tinko needs to build, run and test. Quiet when all are there.
set -euo pipefail
pkgs=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libfreetype-dev libpng-dev fonts-wine fonts-dejavu-core
  binutils-mingw-w64-x86-64
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb openbox xdotool wmctrl x11-apps xterm libx11-dev libx11-xcb-dev libxi-dev libxtst-dev libxres-dev libxfixes-dev bucklespring
  icewm python3-gi gir1.2-gtk-3.0 x11-xserver-utils x11-utils
  libsystemd-dev
  libfluidsynth-dev timgm6mb-soundfont
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  desktop-file-utils appstream lintian file
)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
