#!/usr/bin/env bash
# Starts the settings editor on the X display it is given (run it under
# xvfb-run) and answers its windows with keys, the way a user would:
#   drive-config.sh PROGRAM [TITLE KEYS]...
# Each TITLE KEYS pair waits for a shown window of exactly that title, gives
# it the keyboard focus and types KEYS (xdotool key names, blank-separated).
# Exits with the program's status; 124 if it did not end, 125 if a window
# never came.
set -uo pipefail

"$1" &
pid=$!
shift
while [[ $# -ge 2 ]]; do
    window=$(timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1)
    if [[ -z "$window" ]]; then
        echo "drive-config: no window '$1'" >&2
        kill "$pid"
        exit 125
    fi
    read -ra keys <<<"$2"
    xdotool windowfocus --sync "$window" key "${keys[@]}"
    shift 2
done
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "drive-config: the program is still running" >&2
    kill "$pid"
    exit 124
fi
wait "$pid"
