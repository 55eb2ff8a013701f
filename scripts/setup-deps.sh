#!/usr/bin/env bash
# Installs the Debian packages the game, its data build and its tests need.
# Quick when everything is already there: only missing packages go to apt.
set -euo pipefail

PACKAGES=(
  # build
  build-essential cmake ninja-build pkg-config
  # engine and game
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libpugixml-dev libzip-dev zlib1g-dev
  libexif-dev libwebp-dev
  libgl-dev libegl-dev libgl1-mesa-dri
  # data build: art, fonts, sounds
  libcairo2-dev librsvg2-dev libfreetype-dev libvorbis-dev libogg-dev libpng-dev libjpeg-dev
  fonts-comfortaa fonts-eurofurence fonts-inter fonts-roboto-unhinted fonts-lato
  fonts-jetbrains-mono fonts-dejavu-core
  # freely licensed pictures
  lomiri-wallpapers lomiri-wallpapers-16.04 lomiri-wallpapers-20.04 mate-backgrounds
  plasma-workspace-wallpapers palapeli-data
  # tests
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick
  x11-apps x11-xkb-utils zip unzip python3
  # install tests: the desktop's validators of the menu entry and the metainfo
  appstream desktop-file-utils
  # fuzzing (scripts/fuzz.sh): clang with its libFuzzer and sanitizer runtimes
  clang-14 libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
