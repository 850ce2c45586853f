#!/usr/bin/env bash
# Prints the campaign's difficulty curve. For every level the scripted player
# plays straight through (no retries) from SEEDS seeds, as a steady player
# who never learns; the report gives how often it wins, the lives it loses,
# the frames its wins take, and what the recorded replay's search took (the
# "# search:" line scripts/record-replays.sh writes) and what the replay's
# solution asks: when it wins, its key presses, the lives it loses, its
# longest stretch with no key held. A level's score:
#   score = 10 x (1 - wins / seeds) + lives lost per game + frames / 2000
# and a bar shows it; each world ends with its mean.
#   scripts/difficulty-report.sh [SEEDS]        (default 3)
# B2_DATA and B2_BIN as for scripts/record-replays.sh; B2_JOBS games at once.
set -euo pipefail
cd "$(dirname "$0")/.."
seeds="${1:-3}"
if [ -z "${B2_BIN:-}" ]; then
    cmake --build build --target b2replaybot game_data >/dev/null
fi
data="${B2_DATA:-$PWD/build/game}"
bot="${B2_BIN:-$PWD/build/tools}/b2replaybot"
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

for file in "$data"/Levels/level*.lvl; do
    name=$(basename "$file" .lvl)
    for seed in $(seq 1 "$seeds"); do jobs+=("$name $seed"); done
done
play() {
    set -- $1
    "$bot" "$data" "Levels\\$1.lvl" "$2" "$scratch/$1.$2.keys" 9000 "" 2>/dev/null |
        sed -n "s/^RESULT/$1 $2/p" > "$scratch/$1.$2.result" || true
}
export -f play
export data bot scratch
printf '%s\n' "${jobs[@]}" | xargs -P "${B2_JOBS:-2}" -I{} bash -c 'play "{}"'

for file in "$data"/Levels/level*.lvl; do
    name=$(basename "$file" .lvl)
    title=$(sed -n 's/^  title "\(.*\)"$/\1/p' "content/levels/$name.txt" 2>/dev/null || true)
    search=$(grep -m1 '^# search:' "tests/replays/$name.keys" 2>/dev/null | sed 's/^# search: //' || true)
    solution=$(solution "$name")
    cat "$scratch/$name".*.result 2>/dev/null | awk -v name="$name" -v title="$title" \
        -v search="$search" -v solution="$solution" '
        { for (i = 3; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] }
          games += 1; wins += v["won"]; lost += 5 - v["lives"]
          if (v["won"] == 1) { frames += v["won_at"]; wonGames += 1 } }
        END { printf "%s|%s|%d|%d|%d|%d|%s|%s\n", substr(name, 6) + 0, title, games, wins, lost,
                     wonGames ? frames / wonGames : 9000, search, solution }'
done | sort -n -t'|' -k1 | awk -F'|' '
function bar(score,    text, i) {
    text = ""
    for (i = 0; i < score * 2 && i < 40; ++i) text = text "#"
    return text
}
function flush() {
    if (count > 0) {
        printf "   world %d mean %5.1f over %d levels\n\n", world, total / count, count
        means[world] = total / count
    }
    total = 0; count = 0
}
BEGIN {
    printf "%-9s %-26s %5s %5s %6s %6s  %s\n", "level", "title", "wins", "lost", "frames", "score", ""
}
{
    number = $1 + 0
    w = int((number - 1) / 10)
    if (NR > 1 && w != world) flush()
    world = w
    games = $3; wins = $4; lost = games ? $5 / games : 0; frames = $6
    score = 10 * (1 - (games ? wins / games : 0)) + lost + frames / 2000
    printf "level%02d   %-26s %2d/%-2d %5.1f %6d %6.1f  %s\n", number, substr($2, 1, 26), wins, games,
           lost, frames, score, bar(score)
    if ($7 != "") printf "          replay search: %s\n", $7
    if ($8 != "") printf "          solution: %s\n", $8
    total += score; count += 1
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
