#!/usr/bin/env bash
# Starts the game on the X display it is given (run it under xvfb-run), waits
# for a top-level window of the given title, tells its size, then stops the
# game with SIGTERM and tells how it ended:
#   start-on-a-display.sh TITLE GAME [ARGUMENT]...
# Prints "window WxH" (or "no window") and "exit N" (128 + the signal when a
# signal ended it, "exit none" when it did not end within 5 s).
set -uo pipefail
title=$1
shift
"$@" &
pid=$!
geometry=""
for _ in $(seq 100); do
    geometry=$(xwininfo -root -children 2>/dev/null |
        sed -n "s/^ *0x[0-9a-f]* \"$title\": ([^)]*)  \([0-9]*x[0-9]*\)+.*/\1/p" | head -n 1)
    [[ -n "$geometry" ]] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
echo "window ${geometry:-none}"
kill -TERM "$pid" 2>/dev/null
for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "exit none"
    kill -KILL "$pid"
    exit 0
fi
wait "$pid"
echo "exit $?"
