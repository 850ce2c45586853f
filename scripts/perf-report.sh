#!/usr/bin/env bash
# Prints what the game costs on this machine, for the current build in build/:
#   - whole frames on the shipped data (menu with video, level 1, level 70),
#     each ended by glFinish, and the world's logic alone (bench/FrameBench);
#   - start-up: the game's own part after the sound device, headless;
#   - a real-time windowed run of level 1's replay under Xvfb: the share of
#     one core it takes, and its private (anonymous) memory in play;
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

echo "== level 1's replay in real time, windowed under Xvfb, ${seconds} s =="
frames=$((seconds * 1000 / 47))
xvfb-run -a -s '-screen 0 1024x768x24' \
    build/Burrower2 --data "$scratch/data" --keys tests/replays/level01.keys \
    --level 'Levels\level01.lvl' --frames "$frames" >/dev/null 2>&1 </dev/null &
sleep 2
pid=$(pgrep -n -f "Burrower2 --data $scratch/data" || true)
if [ -z "$pid" ]; then
    echo "the windowed run did not start" >&2
    exit 1
fi
ticks=$(getconf CLK_TCK)
read -r start_jiffies < <(awk '{ print $14 + $15 }' "/proc/$pid/stat")
start_time=$(date +%s.%N)
sleep $((seconds / 2))
anonymous=$(awk '/^Anonymous:/ { print $2 }' "/proc/$pid/smaps_rollup")
resident=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
sleep $((seconds / 2 - 3))
read -r end_jiffies < <(awk '{ print $14 + $15 }' "/proc/$pid/stat")
end_time=$(date +%s.%N)
wait || true
awk -v j=$((end_jiffies - start_jiffies)) -v t="$ticks" -v s="$start_time" -v e="$end_time" \
    'BEGIN { printf "CPU: %.1f %% of one core\n", 100 * j / t / (e - s) }'
echo "memory in play: private (Anonymous) ${anonymous} kB, resident ${resident} kB"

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
