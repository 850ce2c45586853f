#!/usr/bin/env bash
# Usage: scripts/fuzz-smoke.sh BUILD_DIR SECONDS
# Runs every fuzz target of a B2_FUZZ build for SECONDS seconds from the
# shipped files (two at a time), and fails on any crash, leak or sanitizer
# finding. The seeds come from the build's data folder (B2_DATA_DIR); a
# finding stays in BUILD_DIR/fuzz-run/<target> as crash-*, leak-* or
# timeout-*, beside the run's log.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ $# -ne 2 ]]; then
    echo "usage: $0 BUILD_DIR SECONDS" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
seconds=$2
targets=(level anims enemies things sounds menu options settings timeline tga)

data=$(sed -n 's/^B2_DATA_DIR:PATH=//p' "$build/CMakeCache.txt")
scripts/fuzz-seeds.sh "$data" "$build/fuzz-corpus" >/dev/null
rm -rf "$build/fuzz-run"

# LeakSanitizer's scan of thread-local storage is as troublesome here as in
# the tests (tests/CMakeLists.txt).
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:use_tls=0"
export B2_FUZZ_DATA="$data"

# The targets write each input to a file, and the settings targets save it
# back through fsync: in memory that costs nothing.
scratch_root=/dev/shm
[[ -d $scratch_root && -w $scratch_root ]] || scratch_root=${TMPDIR:-/tmp}
scratch=$(mktemp -d "$scratch_root/b2-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

run_target() {
    local target=$1 work="$build/fuzz-run/$1"
    mkdir -p "$work/new" "$scratch/$target"
    # The seeds stay as shipped; what the run finds goes to new/.
    if (cd "$scratch/$target" && "$build/fuzz/b2_fuzz_$target" -max_total_time="$seconds" \
        -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$work/" \
        "$work/new" "$build/fuzz-corpus/$target" >"$work/log.txt" 2>&1); then
        echo "fuzz $target: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/log.txt" |
            grep -o '[0-9]*$') runs, $(grep -o 'cov: [0-9]*' "$work/log.txt" | tail -n 1)"
    else
        echo "fuzz $target FAILED; its input and log:" >&2
        find "$work" -maxdepth 1 -name '*-*' -type f >&2
        tail -n 60 "$work/log.txt" >&2
        return 1
    fi
}

# Two at once: the machines have two cores.
failed=0
for ((i = 0; i < ${#targets[@]}; i += 2)); do
    pids=()
    for target in "${targets[@]:i:2}"; do
        run_target "$target" &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
done
exit $failed
