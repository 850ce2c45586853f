#!/usr/bin/env bash
# How a newcomer fares on levels: the scripted player plays each level
# straight through from SEEDS seeds as a newcomer (it sees the enemies 10
# frames late, taps Space slowly and now and then presses a key 6 frames
# late; tools/ReplayBot.cpp) and the report
# gives each game's outcome, the wins, and the lives left on average.
#   scripts/newcomer-report.sh [SEEDS] [LEVEL ...]   (default 10 seeds, world 0)
# A LEVEL is a name (level03) or a number (3). B2_DATA and B2_BIN as for
# scripts/record-replays.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
seeds="${1:-10}"
shift || true
if [ -z "${B2_BIN:-}" ]; then
    cmake --build build --target b2replaybot game_data >/dev/null
fi
bot="${B2_BIN:-$PWD/build/tools}/b2replaybot"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The bot writes its log into the data folder: it plays a linked copy.
cp -al "${B2_DATA:-$PWD/build/game}" "$scratch/data"
levels=()
for arg in "$@"; do
    if [[ "$arg" =~ ^[0-9]+$ ]]; then
        levels+=("$(printf 'level%02d' "$((10#$arg))")")
    else
        levels+=("$arg")
    fi
done
[ ${#levels[@]} -gt 0 ] || levels=(level01 level02 level03 level04 level05 level06 level07 level08 level09 level10)

for level in "${levels[@]}"; do
    for seed in $(seq 1 "$seeds"); do
        "$bot" "$scratch/data" "Levels\\$level.lvl" "$seed" "$scratch/keys" 9000 "" newcomer \
            2>/dev/null | sed -n "s/^RESULT/$level seed $seed/p" || true
    done
done | awk '
    { print
      for (i = 4; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] }
      games[$1] += 1; wins[$1] += v["won"]; left[$1] += v["lives"]
      if (!($1 in seen)) { seen[$1] = 1; order[++n] = $1 } }
    END { for (k = 1; k <= n; ++k) {
              l = order[k]
              printf "%s: won %d of %d, lives left %.1f a game\n", l, wins[l], games[l], left[l] / games[l] } }'
