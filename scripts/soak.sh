#!/usr/bin/env bash
# A long session in one process over every level of the built data, printing
# resident and private memory after ten levels, after a round of all levels
# and at the end.
#   scripts/soak.sh [FRAMES] [FRAMES_PER_LEVEL]     (default 1,000,000 and 5,000)
# Uses the build in build/ (made when missing); not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -x build/bench/b2_soak ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build --target b2_soak game_data
fi
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
exec build/bench/b2_soak "$PWD/build/game" "${1:-1000000}" "${2:-5000}"
