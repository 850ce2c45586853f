#!/usr/bin/env bash
# Records a winning key timeline for levels into tests/replays/. Run it after a
# change to the game's rules makes the replay tests lose. The replays are the
# solutions players watch, so the scripted player searches first for a clean
# one (no life lost, won before the time limit, never 100 frames without a
# key) from each of a few seeds and keeps the earliest win; then for one that
# only loses no life in time; then as before: every lost life played again,
# straight through from seed after seed, and each stretch in which it loses
# a second life played again.
#   scripts/record-replays.sh [LEVEL ...]     (default: every level)
# A LEVEL is a name (level42) or a number (42). Each replay's header keeps what
# the search took (tries, seconds, the frame of the win, lives lost), which
# scripts/difficulty-report.sh turns into the campaign's difficulty curve.
# B2_DATA and B2_BIN name another data folder and the folder of b2replaybot
# (Burrower2 beside it or one up, as in build/; no build then);
# B2_JOBS levels are searched at once (default 1); B2_CLEAN_SEEDS lists the
# seeds of the clean and safe searches (default "1 2 3"); B2_CAREFUL_SEEDS
# the seeds the careful player tries (default "1 2 3"; "" to skip it);
# B2_STRICT_SECONDS bounds each careful try (default 60 s); B2_RETRY_SEEDS and
# B2_RETRY_SECONDS bound the last search (default 20 seeds of at most 300 s).
# The setting that won the level's last replay is tried first;
# B2_FRESH_SEARCH=1 searches from the start instead.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${B2_BIN:-}" ]; then
    cmake --build build --target b2replaybot game_data >/dev/null
fi
data="${B2_DATA:-$PWD/build/game}"
bot="${B2_BIN:-$PWD/build/tools}/b2replaybot"
game="${B2_BIN:-$PWD/build/tools}/Burrower2"
[ -x "$game" ] || game="$(dirname "$bot")/../Burrower2"
levels=()
for arg in "$@"; do
    if [[ "$arg" =~ ^[0-9]+$ ]]; then
        levels+=("$(printf 'level%02d' "$((10#$arg))")")
    else
        levels+=("$arg")
    fi
done
if [ ${#levels[@]} -eq 0 ]; then
    for file in "$data"/Levels/level*.lvl; do
        levels+=("$(basename "$file" .lvl)")
    done
fi

record() {
    local level=$1 scratch
    scratch=$(mktemp -d)
    local won="" tries=0 start=$SECONDS
    # The way the level's last replay was won comes first: after a change
    # that leaves the level's play alone it wins again at once, with the
    # same timeline.
    local last setting seed order mode
    last=$(sed -n 's/^# search: .*(\(seed [0-9][0-9]*.*\))$/\1/p' "tests/replays/$level.keys" 2>/dev/null | head -n 1)
    if [ -n "$last" ] && [ "${B2_FRESH_SEARCH:-0}" != 1 ]; then
        seed=$(sed 's/^seed \([0-9]*\).*/\1/' <<< "$last")
        order=$(sed -n 's/.*enemies in the order \([0-9,]*\).*/\1/p' <<< "$last")
        mode=""; setting=(9000)
        case "$last" in
            *"a clean solution"*) mode=clean ;;
            *"no life lost in time"*) mode=safe ;;
            *"every lost life played again"*) mode=strict; setting=(9000 timeout "$strictSeconds") ;;
            *"with stretches played again"*) mode=retry; setting=(15000 timeout "$retrySeconds") ;;
        esac
        tries=$((tries + 1))
        local bound=()
        [ ${#setting[@]} -gt 1 ] && bound=(timeout -k 5 "${setting[2]}")
        if "${bound[@]}" "$bot" "$data" "Levels\\$level.lvl" "$seed" "$scratch/keys" "${setting[0]}" \
            "$order" $mode > "$scratch/result" 2>> "$scratch/log"; then
            won="$last"
        fi
    fi
    # Then the searches for a solution to show, which give up by themselves:
    # of the wins from each seed, the earliest.
    local best=0 wonAt
    for mode in clean safe; do
        [ -n "$won" ] && break
        for seed in ${B2_CLEAN_SEEDS-1 2 3}; do
            tries=$((tries + 1))
            if "$bot" "$data" "Levels\\$level.lvl" "$seed" "$scratch/try" 9000 "" $mode \
                > "$scratch/try-result" 2>> "$scratch/log"; then
                wonAt=$(sed -n 's/.* won_at=\([0-9]*\).*/\1/p' "$scratch/try-result")
                if [ "$best" = 0 ] || [ "$wonAt" -lt "$best" ]; then
                    best=$wonAt
                    mv "$scratch/try" "$scratch/keys"
                    mv "$scratch/try-result" "$scratch/result"
                    case $mode in
                        clean) won="seed $seed, a clean solution" ;;
                        safe) won="seed $seed, no life lost in time" ;;
                    esac
                fi
            fi
        done
    done
    # Then as a careful player, playing again each stretch in which a life
    # is lost; then straight through, which takes seconds when it wins; then
    # playing again each stretch in which a second life is lost.
    for seed in ${B2_CAREFUL_SEEDS-1 2 3}; do
        [ -n "$won" ] && break
        tries=$((tries + 1))
        if timeout -k 5 "$strictSeconds" "$bot" "$data" "Levels\\$level.lvl" "$seed" "$scratch/keys" 9000 "" strict \
            > "$scratch/result" 2>> "$scratch/log"; then
            won="seed $seed, every lost life played again"
        fi
    done
    for seed in $(seq 1 6); do
        [ -n "$won" ] && break
        for order in "" "3,4,1,2" "4,3,2,1"; do
            tries=$((tries + 1))
            if "$bot" "$data" "Levels\\$level.lvl" "$seed" "$scratch/keys" 9000 "$order" \
                > "$scratch/result" 2>> "$scratch/log"; then
                won="seed $seed${order:+, enemies in the order $order}"
                break 2
            fi
        done
    done
    for seed in $(seq 1 "${B2_RETRY_SEEDS:-20}"); do
        [ -n "$won" ] && break
        tries=$((tries + 1))
        if timeout -k 5 "$retrySeconds" "$bot" "$data" "Levels\\$level.lvl" "$seed" "$scratch/keys" 15000 "" retry \
            > "$scratch/result" 2>> "$scratch/log"; then
            won="seed $seed, with stretches played again"
        fi
    done
    if [ -z "$won" ]; then
        echo "$level: no win found after $tries tries" >&2
        rm -rf "$scratch"
        return 1
    fi
    # The game itself must win with the timeline, as the tests will play it.
    # Hard links (or a copy across disks): the game refuses symbolic links
    # that lead out of its data folder.
    cp -al "$data" "$scratch/data" 2>/dev/null || cp -a "$data" "$scratch/data"
    rm -f "$scratch/data/LogFile.log"
    local last
    last=$(awk '/^[0-9]/ { frame = $1 } END { print frame }' "$scratch/keys")
    "$game" --data "$scratch/data" --headless --fast --keys "$scratch/keys" \
        --level "Levels\\$level.lvl" --frames "$((last + 40))" > /dev/null 2>&1 || true
    if ! grep -qa "Level completed after" "$scratch/data/LogFile.log"; then
        echo "$level: the recorded timeline does not win in the game" >&2
        rm -rf "$scratch"
        return 1
    fi
    local result wonAt lives retries
    result=$(grep '^RESULT' "$scratch/result")
    # Stretches played again, over the whole search.
    retries=$(grep -c 'attempt [1-9]' "$scratch/log" || true)
    wonAt=$(sed -n 's/.* won_at=\([0-9]*\).*/\1/p' <<< "$result")
    lives=$(sed -n 's/.* lives=\([0-9]*\).*/\1/p' <<< "$result")
    {
        echo "# Wins Levels\\$level.lvl from a new game: every enemy beaten, back to the"
        echo "# teleport, and a key on the results screen. Recorded by tools/ReplayBot.cpp."
        echo "# search: tries $tries, retries $retries, seconds $((SECONDS - start)), won at frame $wonAt, lives left $lives ($won)"
        cat "$scratch/keys"
    } > "tests/replays/$level.keys"
    echo "$level: won with $won in $tries tries and $retries retries, $((SECONDS - start)) s ($result)"
    rm -rf "$scratch"
}

strictSeconds="${B2_STRICT_SECONDS:-60}"
retrySeconds="${B2_RETRY_SECONDS:-300}"
export -f record
export data bot game strictSeconds retrySeconds
failed=0
printf '%s\n' "${levels[@]}" | xargs -P "${B2_JOBS:-1}" -I{} bash -c 'record {}' || failed=1
exit $failed
