#!/usr/bin/env bash
# Plays the game headless and saves pictures of its screens for review: the
# main menu, the levels menu, the options screen, every level of world 0 (once
# plain and once with the developer overlay), and the results after a won level.
# Usage: scripts/screenshots.sh [OUT_DIR]   (default: build/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."

out=$(realpath -m "${1:-build/screenshots}")
cmake --build build --target Burrower2 game_data >/dev/null
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
game() { build/Burrower2 --data build/game --headless --fast --seed 1 "$@" >/dev/null 2>&1; }

# Taps KEY... at frames 60, 70, 80, ... into a key timeline.
taps() {
    local frame=60
    for key in "$@"; do
        echo "$frame down $key"
        echo "$((frame + 1)) up $key"
        frame=$((frame + 10))
    done
}

game --frames 61 --screenshot "60:$out/menu.png"
taps DOWN RETURN > "$scratch/levels.keys"
game --keys "$scratch/levels.keys" --frames 111 --screenshot "110:$out/levels-menu.png"
taps DOWN DOWN RETURN > "$scratch/options.keys"
game --keys "$scratch/options.keys" --frames 121 --screenshot "120:$out/options.png"

printf '150 down CONTROL\n150 down SHIFT\n150 down B\n151 up B\n152 up SHIFT\n152 up CONTROL\n' > "$scratch/overlay.keys"
for file in build/game/Levels/level*.lvl; do
    name=$(basename "$file" .lvl)
    game --level "Levels\\$name.lvl" --keys "$scratch/overlay.keys" --frames 161 \
        --screenshot "140:$out/$name.png" --screenshot "160:$out/$name-overlay.png"
done

# The results screen, shortly before the recorded key that leaves it.
replay=tests/replays/level01.keys
last=$(awk '/^[0-9]/ { frame = $1 } END { print frame }' "$replay")
game --level "Levels\\level01.lvl" --keys "$replay" --frames "$last" --screenshot "$((last - 3)):$out/results.png"
echo "Pictures in $out"
