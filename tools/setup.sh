#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need (through sudo when not root).
set -euo pipefail
packages=(build-essential cmake pkg-config fonts-dejavu-core fonts-wqy-microhei libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev xvfb xauth python3 python3-cairo python3-numpy python3-matplotlib lame nlohmann-json3-dev libpugixml-dev libgtest-dev libgmock-dev libbenchmark-dev help2man desktop-file-utils appstream dpkg-dev file clang-16 libclang-rt-16-dev ffmpeg)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then exit 0; fi
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
