#!/usr/bin/env bash
# Prints the campaign's difficulty curve from two measures of every level.
# What its solution demands (the recorded replay, tests/replays/NAME.keys):
# when it wins, its key presses and how many keys, how exactly they must come
# (tools/SolutionWindow.cpp: for presses spread along it, the frames a press
# may move early or late and the rest still win; the tightest and the median
# window), and how many branches a search for a way through without a lost
# life must try: the stretches the scripted player plays again in its "safe"
# search from seeds 1 and 2 (a search that gives up, at 6,000 attempts or at
# frame 6,000, counts 6,000). The search that recorded the replay is not
# counted: it is also choosy about idle stretches, which says more of the
# search than of the level. Every figure is the same on every run.
# And how fallible players fare, from SEEDS seeds each, playing straight
# through: the scripted player as it is ("plain": it never plans more than
# one enemy ahead) and as a newcomer (seeing the enemies late, tapping
# slowly, one press in eight coming late).
#   demand   = frames / 1000 + presses / 100 + 8 / median window + 2 ln(1 + branches / 2)
#   fallible = 10 x (1 - wins / games) + lives lost per game, over both players
#   score = demand + fallible
# A bar shows each score; each world ends with its mean, and a level more
# than 3 below the hardest before it in its world is marked as a step back.
#   scripts/difficulty-report.sh [SEEDS]        (default 8)
# B2_DATA and B2_BIN as for scripts/record-replays.sh; B2_JOBS levels at once;
# B2_LEVELS names the levels to measure (default all).
set -euo pipefail
cd "$(dirname "$0")/.."
seeds="${1:-8}"
if [ -z "${B2_BIN:-}" ]; then
    cmake --build build --target b2replaybot b2solution game_data >/dev/null
fi
data="${B2_DATA:-$PWD/build/game}"
bot="${B2_BIN:-$PWD/build/tools}/b2replaybot"
measure="${B2_BIN:-$PWD/build/tools}/b2solution"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

jobs=()
# What the level's replay, its solution, asks of a player: when it wins,
# how many keys it presses, the lives it loses, and its longest stretch
# with no key held before the win.
solution() {
    local keys="tests/replays/$1.keys" expected="tests/replays/$1.expected"
    [ -f "$keys" ] && [ -f "$expected" ] || return 0
    awk -v expected="$expected" '
        BEGIN {
            while ((getline line < expected) > 0) {
                if (won == "" && line ~ /^outcome won at frame /) { split(line, w, " "); won = w[5] + 0 }
                if (lost == "" && line ~ /^lives lost /) { split(line, l, " "); lost = l[3] + 0 }
            }
        }
        /^[0-9]+ (down|up) / {
            f = $1 + 0
            if (won == "" || f > won) next
            if ($2 == "down") {
                if (count == 0 && since != "" && f - since > idle) idle = f - since
                if (!($3 in held)) { held[$3] = 1; ++count }
                ++presses
            } else if ($3 in held) {
                delete held[$3]
                if (--count == 0) since = f
            }
        }
        END {
            if (won == "") exit
            if (count == 0 && since != "" && won - since > idle) idle = won - since
            printf "won at frame %d, %d presses, %d lives lost, longest idle %d frames",
                   won, presses, lost, idle
        }' "$keys"
}

if [ -n "${B2_LEVELS:-}" ]; then
    read -r -a jobs <<< "$B2_LEVELS"
else
    for file in "$data"/Levels/level*.lvl; do jobs+=("$(basename "$file" .lvl)"); done
fi
# The bot and the measure write their logs into the data folder: each level
# is played in a linked copy of its own.
play() {
    local level=$1 own="$scratch/data.$1"
    cp -al "$data" "$own" 2>/dev/null || cp -a "$data" "$own"
    [ -f "tests/replays/$level.keys" ] &&
        "$measure" "$own" "Levels\\$level.lvl" "tests/replays/$level.keys" 2>/dev/null |
        sed -n 's/^SOLUTION //p' > "$scratch/$level.window" || true
    local branches=0 seed result
    for seed in 1 2; do
        result=$(timeout -k 5 600 "$bot" "$own" "Levels\\$level.lvl" "$seed" "$scratch/$level.s$seed.keys" \
            9000 "" safe 2> "$scratch/$level.s$seed.err" | grep '^RESULT' || true)
        # A search that gives up found no way within its 6,000 attempts.
        if [[ "$result" == *"won=1"* ]]; then
            branches=$((branches + $(grep -c ' attempt [1-9]' "$scratch/$level.s$seed.err" || true)))
        else
            branches=$((branches + 6000))
        fi
        rm -f "$scratch/$level.s$seed.err" "$scratch/$level.s$seed.keys"
    done
    echo "$branches" > "$scratch/$level.branches"
    for seed in $(seq 1 "$seeds"); do
        for player in plain newcomer; do
            "$bot" "$own" "Levels\\$level.lvl" "$seed" "$scratch/$level.$seed.keys" 9000 "" \
                "$([ $player = newcomer ] && echo newcomer || echo straight)" 2>/dev/null |
                sed -n "s/^RESULT/$level $player/p" >> "$scratch/$level.result" || true
        done
        rm -f "$scratch/$level.$seed.keys"
    done
    rm -rf "$own"
}
export -f play
export data bot measure scratch seeds
printf '%s\n' "${jobs[@]}" | xargs -P "${B2_JOBS:-2}" -I{} bash -c 'play "{}"'

for name in "${jobs[@]}"; do
    title=$(sed -n 's/^  title "\(.*\)"$/\1/p' "content/levels/$name.txt" 2>/dev/null || true)
    search=$(grep -m1 '^# search:' "tests/replays/$name.keys" 2>/dev/null | sed 's/^# search: //' || true)
    solution=$(solution "$name")
    window=$(cat "$scratch/$name.window" 2>/dev/null || true)
    branches=$(cat "$scratch/$name.branches" 2>/dev/null || echo 0)
    cat "$scratch/$name.result" 2>/dev/null | awk -v name="$name" -v title="$title" \
        -v search="$search" -v solution="$solution" -v window="$window" -v branches="$branches" '
        { for (i = 3; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] }
          games += 1; wins += v["won"]; lost += 5 - v["lives"]
          if ($2 == "plain") plain += v["won"]; else newbie += v["won"] }
        END {
            n = split(window, fields, " ")
            for (i = 1; i <= n; ++i) { split(fields[i], kv, "="); w[kv[1]] = kv[2] }
            printf "%s|%s|%d|%d|%d|%d|%d|%d|%d|%d|%d|%s|%s|%d|%d\n", substr(name, 6) + 0, title,
                   games, wins, lost, w["won_at"] + 0, w["presses"] + 0, w["keys"] + 0,
                   w["window_min"] + 0, w["window_median"] + 0, branches, search, solution,
                   plain, newbie
        }'
done | sort -n -t'|' -k1 | awk -F'|' '
function bar(score,    text, i) {
    text = ""
    for (i = 0; i < score && i < 50; ++i) text = text "#"
    return text
}
function flush() {
    if (count > 0) {
        printf "   world %d mean %5.1f (demand %4.1f, fallible %4.1f) over %d levels, %d steps back\n\n",
               world, total / count, demands / count, fallibles / count, count, backs
        means[world] = total / count
    }
    total = 0; demands = 0; fallibles = 0; count = 0; hardest = 0; backs = 0
}
BEGIN {
    printf "%-8s %-24s %6s %7s %4s %6s %8s %5s %6s %6s  %s\n", "level", "title", "frames",
           "presses", "keys", "window", "branches", "plain", "newbie", "score", ""
}
{
    number = $1 + 0
    w = int((number - 1) / 10)
    if (NR > 1 && w != world) flush()
    world = w
    games = $3; wins = $4; lost = games ? $5 / games : 0
    frames = $6; presses = $7; keys = $8; tight = $9; median = $10; branches = $11
    demand = frames / 1000 + presses / 100 + (median > 0 ? 8 / median : 8) + 2 * log(1 + branches / 2)
    fallible = 10 * (1 - (games ? wins / games : 0)) + lost
    score = demand + fallible
    back = count > 0 && score < hardest - 3 ? " step back" : ""
    printf "level%02d  %-24s %6d %7d %4d %3d/%-2d %8d %2d/%-2d %3d/%-2d %6.1f  %s%s\n", number,
           substr($2, 1, 24), frames, presses, keys, tight, median, branches, $14, games / 2, $15,
           games / 2, score, bar(score), back
    if ($12 != "") printf "         replay search: %s\n", $12
    if ($13 != "") printf "         solution: %s\n", $13
    if (back != "") ++backs
    if (score > hardest) hardest = score
    total += score; demands += demand; fallibles += fallible; count += 1
}
END {
    flush()
    # The curve: one bar per world, its mean score.
    print "the curve (world means)"
    for (w = 0; w < 10; ++w) {
        if (!(w in means)) continue
        printf "   world %d  %5.1f  %s\n", w, means[w], bar(means[w])
    }
}'
