#!/usr/bin/env bash
# Installs the Debian packages the game, its tools and its tests need, when
# any is missing. Runs apt-get as root, or through sudo for other users.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    clang libclang-rt-14-dev llvm
    libsdl2-dev libopenal-dev libalut-dev
    libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
    libfltk1.3-dev libgl-dev libegl-dev libgl1-mesa-dri zlib1g-dev libfreetype-dev
    fonts-dejavu-core xvfb xauth xdotool x11-utils xfonts-base
    libgtest-dev libgmock-dev libbenchmark-dev
    dpkg-dev desktop-file-utils appstream lintian
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
