#!/usr/bin/env bash
# Plays the game on the X display it is given (run it under xvfb-run) the way
# a player would, with keys typed into its window:
#   play-with-keys.sh STEPS GAME [ARGUMENT]...
# STEPS is a file of "FILE KEY" lines: each waits until FILE exists (a
# screenshot the game wrote), then types KEY (an xdotool key name) into the
# game's window. Exits with the game's status; 124 if it did not end within
# 30 s, 125 if its window or a file never came.
set -uo pipefail
steps=$1
shift
"$@" &
pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name "^The Burrower 2\$" | head -n 1)
if [[ -z "$window" ]]; then
    echo "play-with-keys: no window" >&2
    kill "$pid"
    exit 125
fi
while read -r file key; do
    for _ in $(seq 300); do
        [[ -e "$file" ]] && break
        sleep 0.05
    done
    if [[ ! -e "$file" ]]; then
        echo "play-with-keys: no $file" >&2
        kill "$pid"
        exit 125
    fi
    xdotool windowfocus --sync "$window" key "$key"
done <"$steps"
for _ in $(seq 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "play-with-keys: the game is still running" >&2
    kill "$pid"
    exit 124
fi
wait "$pid"
