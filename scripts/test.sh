#!/usr/bin/env bash
# Sets everything up, builds, and runs every test: once in an optimised
# build, once with the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
jobs=$(nproc)
# Each stage says when it starts: the CI log then shows where the time goes.
stage() { echo "== $1 ($(date +%T), ${SECONDS} s in) =="; }

# ctest starts a process per test; this runs the unit tests once more in one
# process and in a random order, so a test that leans on what another left
# behind fails (gtest prints the order's seed).
unit_tests_shuffled() {
    stage "unit tests in one process, shuffled ($1)"
    LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:use_tls=0" \
        "$1/tests/b2_unit_tests" --gtest_shuffle --gtest_brief=1
}

stage "build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DB2_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure --timeout 600
unit_tests_shuffled build

stage "install and Debian package"
scripts/package-check.sh build

stage "sanitizer build and test"
# The data tools and the data are the optimised build's: the sanitizers
# watch the game, and the tools' own tests ran above. Built with clang and
# libFuzzer's coverage, the same build makes the fuzz targets.
# CMake cannot move a build to another compiler: one made with g++ starts afresh.
if [[ -f build-asan/CMakeCache.txt ]] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang++$' build-asan/CMakeCache.txt; then
    rm -rf build-asan
fi
cmake -S . -B build-asan -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DB2_SANITIZE=ON -DB2_FUZZ=ON \
    -DB2_BENCH=OFF -DB2_CONTENT=OFF -DB2_DATA_DIR="$PWD/build/game" -DB2_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"
# There the unit tests run in one process, shuffled, as one of ctest's tests.
ctest --test-dir build-asan -j "$jobs" --output-on-failure --timeout 900

stage "fuzz targets, 15 s each from the shipped files"
scripts/fuzz-smoke.sh build-asan 15
echo "All tests passed in ${SECONDS} s."
