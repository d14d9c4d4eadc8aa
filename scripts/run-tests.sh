#!/bin/sh
# Installs what is needed, builds the program and its tests, starts the
# services the tests use (a virtual display is started by each end-to-end
# test; a PulseAudio sound server with a null sink and a CUPS daemon with a
# PDF queue here), runs the suite, then runs every test binary once more whole
# and shuffled, so that a test that leans on another's leftovers fails. The
# services it started are stopped when it ends, pass or fail.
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

stop_services() {
    tiravo_stop_sound_server
    tiravo_stop_print_server
}
trap stop_services EXIT
trap 'exit 1' INT TERM HUP
. scripts/start-sound-server.sh
. scripts/start-print-server.sh

ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

# Each test binary whole, in a random order of its tests.
for binary in $(find "$build/tests" -type f -name '*_tests' -perm -u+x | sort); do
    echo "shuffled: $(basename "$binary")"
    QT_QPA_PLATFORM=offscreen "$binary" --gtest_shuffle --gtest_brief=1
done
