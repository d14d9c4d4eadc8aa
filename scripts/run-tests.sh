#!/bin/sh
# Installs what is needed, builds the program and its tests, starts the
# services the tests use (a virtual display is started by each end-to-end
# test; a PulseAudio sound server with a null sink and a CUPS daemon with a
# PDF queue here) and runs the suite.
#
#   scripts/run-tests.sh             the suite, optimised build
#   scripts/run-tests.sh --sanitize  the suite under ASan and UBSan
set -eu
cd "$(dirname "$0")/.."

build=build/tests
flags="-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIRAVO_BUILD_BENCHMARKS=ON"
if [ "${1:-}" = "--sanitize" ]; then
    build=build/sanitize
    flags="-DCMAKE_BUILD_TYPE=Debug -DTIRAVO_SANITIZE=ON"
    # Halt on the first report of either sanitizer.
    export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
    export LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan.supp"
fi

scripts/install-deps.sh
# shellcheck disable=SC2086
cmake -S . -B "$build" -G Ninja $flags
cmake --build "$build"

if [ -x scripts/start-sound-server.sh ]; then
    . scripts/start-sound-server.sh
fi
# The print server goes when the suite ends, pass or fail.
. scripts/start-print-server.sh
trap 'tiravo_stop_print_server' EXIT

ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
