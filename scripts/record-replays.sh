#!/usr/bin/env bash
# Records a winning key timeline for each level of world 0 into tests/replays/.
# Run it after a change to the game's rules makes the replay tests lose: the
# scripted player tries seed after seed until it wins a level, first straight
# through, then playing each stretch in which it loses a second life again.
#   scripts/record-replays.sh [LEVEL_NUMBER ...]     (default: every level)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target b2replaybot game_data >/dev/null
data="$PWD/build/game"
levels=("$@")
if [ ${#levels[@]} -eq 0 ]; then
    for file in "$data"/Levels/level*.lvl; do
        name=$(basename "$file" .lvl)
        levels+=("${name#level}")
    done
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for number in "${levels[@]}"; do
    level=$(printf 'level%02d' "$((10#$number))")
    won=""
    for seed in $(seq 1 20); do
        for order in "" "3,4,1,2" "4,3,2,1"; do
            if build/tools/b2replaybot "$data" "Levels\\$level.lvl" "$seed" "$scratch/keys" 15000 "$order" \
                > "$scratch/result" 2>/dev/null; then
                won="seed $seed${order:+, enemies in the order $order}"
                break 2
            fi
        done
    done
    for seed in $(seq 1 20); do
        [ -n "$won" ] && break
        if timeout 1800 build/tools/b2replaybot "$data" "Levels\\$level.lvl" "$seed" "$scratch/keys" 15000 "" retry \
            > "$scratch/result" 2>/dev/null; then
            won="seed $seed, with stretches played again"
        fi
    done
    if [ -z "$won" ]; then
        echo "$level: no win found" >&2
        exit 1
    fi
    {
        echo "# Wins Levels\\$level.lvl from a new game: every enemy beaten, back to the"
        echo "# teleport, and a key on the results screen. Recorded by tools/ReplayBot.cpp."
        cat "$scratch/keys"
    } > "tests/replays/$level.keys"
    echo "$level: won with $won ($(cat "$scratch/result"))"
done
