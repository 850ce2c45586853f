#!/usr/bin/env bash
# Sets everything up, builds the game and its data, and starts it.
# Extra arguments go to the game (for example --level "Levels\level02.lvl").
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target Burrower2 game_data
exec build/Burrower2 --data build/game "$@"
