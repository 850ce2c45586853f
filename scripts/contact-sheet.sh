#!/usr/bin/env bash
# Renders every animation of the game's data, frame by frame and labelled, into PNG pages.
# Usage: scripts/contact-sheet.sh [OUT_DIR]   (default: build/contact-sheet)
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-build/contact-sheet}
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target b2data game_data
build/tools/b2data contact-sheet build/game "$out"
