#!/usr/bin/env bash
# Writes tests/replays/LEVEL.expected for levels: what the game's run of the
# level's replay comes to (--dump-state), as the replay test plays it. Run it
# after a change that is meant to move what a replay does (a new replay, a
# change of the rules that records the replays again), never to make a
# failing replay test pass unread: read the diff first.
#   scripts/record-expected.sh [LEVEL ...]     (default: every replay)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target Burrower2 game_data >/dev/null
levels=("$@")
if [ ${#levels[@]} -eq 0 ]; then
    for file in tests/replays/level*.keys; do levels+=("$(basename "$file" .keys)"); done
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for level in "${levels[@]}"; do
    keys="tests/replays/$level.keys"
    last=$(awk '/^[0-9]/ { if ($1 > f) f = $1 } END { print f }' "$keys")
    rm -rf "$scratch/data"
    cp -al build/game "$scratch/data"
    rm -f "$scratch/data/LogFile.log"
    # The results fade out over 20 frames after the last key, as the test plays it.
    build/Burrower2 --data "$scratch/data" --headless --fast --keys "$PWD/$keys" \
        --level "Levels\\$level.lvl" --frames "$((last + 40))" \
        --dump-state "$PWD/tests/replays/$level.expected" >/dev/null 2>&1
    echo "$level: $(head -n 1 "tests/replays/$level.expected")"
done
