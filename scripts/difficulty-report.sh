#!/usr/bin/env bash
# Prints the campaign's difficulty curve from what the scripted player's
# search took for each level (the header line of tests/replays/NAME.keys,
# written by scripts/record-replays.sh): the frame of its win, the lives it
# lost, how many whole tries and how many stretches played again the search
# needed. A level's score weighs them:
#   score = frames / 1000 + 2 x lives lost + (tries - 1) / 2 + retries / 4
# and a bar shows it; each world ends with its mean.
#   scripts/difficulty-report.sh [REPLAY_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-tests/replays}"
for file in "$dir"/level*.keys; do
    name=$(basename "$file" .keys)
    title=$(sed -n 's/^  title "\(.*\)"$/\1/p' "content/levels/$name.txt" 2>/dev/null || true)
    line=$(grep -m1 '^# search:' "$file" || true)
    echo "${name#level}|$name|$title|$line"
done | sort -n -t'|' -k1 | awk -F'|' '
function flush() {
    if (count > 0) printf "   world %d mean %5.1f over %d levels\n\n", world, total / count, count
    total = 0; count = 0
}
BEGIN {
    printf "%-9s %-26s %7s %5s %5s %7s %6s\n", "level", "title", "frames", "lost", "tries", "retries", "score"
}
{
    number = $1 + 0
    w = int((number - 1) / 10)
    if (NR > 1 && w != world) flush()
    world = w
    frames = "?"; lost = "?"; tries = "?"; retries = 0; score = 0
    if (match($4, /won at frame [0-9]+/)) frames = substr($4, RSTART + 13, RLENGTH - 13) + 0
    if (match($4, /lives left [0-9]+/)) lost = 5 - substr($4, RSTART + 11, RLENGTH - 11)
    if (match($4, /tries [0-9]+/)) tries = substr($4, RSTART + 6, RLENGTH - 6) + 0
    if (match($4, /retries [0-9]+/)) retries = substr($4, RSTART + 8, RLENGTH - 8) + 0
    if (frames == "?") {
        printf "%-9s %-26s   (no search figures in its replay)\n", $2, substr($3, 1, 26)
        next
    }
    score = frames / 1000 + 2 * lost + (tries - 1) / 2 + retries / 4
    bar = ""
    for (i = 0; i < score * 2 && i < 40; ++i) bar = bar "#"
    printf "%-9s %-26s %7d %5d %5d %7d %6.1f %s\n", $2, substr($3, 1, 26), frames, lost, tries, retries, score, bar
    total += score; count += 1
}
END { flush() }'
