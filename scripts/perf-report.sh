#!/usr/bin/env bash
# Prints what the game costs on this machine, for the current build in build/:
#   - whole frames on the shipped data (menu with video, level 1, level 67),
#     each ended by glFinish, and the world's logic alone (bench/FrameBench);
#   - start-up: the game's own part after the sound device, headless;
#   - real-time windowed runs under Xvfb of level 1's replay and of the menu,
#     on two cores and on all: the share of one core the whole process takes
#     (all its threads), and its private (anonymous) memory;
#   - the same memory in level 1 reached as a player does, through the menu
#     and its new-game button.
# Usage: scripts/perf-report.sh [SECONDS of the windowed run, default 20]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}

if [ ! -x build/bench/b2_frame_bench ] || [ ! -x build/Burrower2 ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build build --target Burrower2 b2_frame_bench game_data >/dev/null
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A data folder of its own (hard links), so the runs never touch build/game.
cp -al build/game "$scratch/data" 2>/dev/null || cp -a build/game "$scratch/data"
rm -f "$scratch/data/LogFile.log" "$scratch/data/config.cfg"
# A 640 x 480 window: full screen would ask Xvfb for a mode it lacks.
python3 -c 'import struct, sys; sys.stdout.buffer.write(struct.pack("<8i", 1, 640, 480, 0, 0, 1, 2, 2))' \
    > "$scratch/data/config.cfg"

echo "== frames (bench/FrameBench.cpp) =="
build/bench/b2_frame_bench "$PWD/build/game" 2>/dev/null

echo "== start-up, headless, five runs =="
for run in 1 2 3 4 5; do
    B2_STARTUP_TIMES=1 build/Burrower2 --data "$scratch/data" --headless --fast --frames 1 \
        2>&1 >/dev/null | grep '^startup:' || true
done

# A copy of the game already running for this user would make each windowed
# run hand over to it and end at once: the single-copy socket is per user.
if grep -q "@Pimbo2-The-Burrower-2-$(id -u)\$" /proc/net/unix 2>/dev/null; then
    echo "another copy of the game runs for this user: close it and run the report again" >&2
    exit 1
fi
# Without a sound card OpenAL would open nothing and the game would play
# silent, its mixer left out of the figures: its null device mixes as a card would.
if [ ! -e /dev/snd ] || grep -q 'no soundcards' /proc/asound/cards 2>/dev/null; then
    export ALSOFT_DRIVERS=null
    echo "(no sound card: OpenAL's null device mixes the sound)"
fi

# The whole process's CPU (all threads, user + system, /proc/PID/stat) as a
# share of one core over the middle of a real-time windowed run, and its
# private memory halfway. $1: play (level 1's replay) or menu (the video);
# $2: the cores it may use (taskset list) or "all".
windowed() {
    local what=$1 cores=$2 frames=$((seconds * 1000 / 47)) pid run=()
    [ "$cores" != all ] && run=(taskset -c "$cores")
    local args=(--frames "$frames")
    [ "$what" = play ] && args+=(--keys tests/replays/level01.keys --level 'Levels\level01.lvl')
    xvfb-run -a -s '-screen 0 1024x768x24' "${run[@]}" \
        build/Burrower2 --data "$scratch/data" "${args[@]}" >/dev/null 2>&1 </dev/null &
    sleep 2
    pid=$(pgrep -n -f "Burrower2 --data $scratch/data" || true)
    if [ -z "$pid" ]; then
        echo "the windowed run did not start" >&2
        exit 1
    fi
    local ticks start_jiffies end_jiffies start_time end_time anonymous
    ticks=$(getconf CLK_TCK)
    read -r start_jiffies < <(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    start_time=$(date +%s.%N)
    sleep $((seconds / 2))
    anonymous=$(awk '/^Anonymous:/ { print $2 }' "/proc/$pid/smaps_rollup")
    sleep $((seconds / 2 - 3))
    read -r end_jiffies < <(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    end_time=$(date +%s.%N)
    wait || true
    awk -v j=$((end_jiffies - start_jiffies)) -v t="$ticks" -v s="$start_time" -v e="$end_time" \
        -v what="$what" -v cores="$cores" -v mem="$anonymous" \
        'BEGIN { printf "%-5s on %-9s CPU %5.1f %% of one core, private memory %d kB\n",
                 what, cores == "all" ? "all cores" : "cores " cores, 100 * j / t / (e - s), mem }'
}

echo "== real time, windowed 640 x 480 under Xvfb, ${seconds} s each; the machine has $(nproc) cores =="
for cores in 0,1 all; do
    windowed play "$cores"
    windowed menu "$cores"
done

echo "== level 1 started from the menu (new game), windowed under Xvfb =="
printf '60 down RETURN\n61 up RETURN\n' > "$scratch/new-game.keys"
xvfb-run -a -s '-screen 0 1024x768x24' \
    build/Burrower2 --data "$scratch/data" --keys "$scratch/new-game.keys" --frames 400 \
    >/dev/null 2>&1 </dev/null &
# Frame 60 picks new game; by 12 s (frame 255) level 1 has been playing for a while.
sleep 12
pid=$(pgrep -n -f "Burrower2 --data $scratch/data" || true)
if [ -z "$pid" ]; then
    echo "the windowed run did not start" >&2
    exit 1
fi
anonymous=$(awk '/^Anonymous:/ { print $2 }' "/proc/$pid/smaps_rollup")
resident=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
wait || true
echo "memory in play: private (Anonymous) ${anonymous} kB, resident ${resident} kB"
