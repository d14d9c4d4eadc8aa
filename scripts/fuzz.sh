#!/bin/sh
# Runs every fuzz target of the project for a bounded time.
#
#   scripts/fuzz.sh [seconds]   each target this long; default 60
#
# Builds the libFuzzer targets with clang, ASan and UBSan into build/fuzz
# (the CMake option TIRAVO_BUILD_FUZZERS, without the GUI and the tests),
# copies each target's seeds into a working corpus and exits non-zero when a
# fuzzer finds a crash or a failed check (the reproducer is left in
# build/fuzz/artifacts).
set -eu
cd "$(dirname "$0")/.."

seconds="${1:-60}"
out=build/fuzz

scripts/install-deps.sh
CXX=clang++-14 cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTIRAVO_BUILD_GUI=OFF -DTIRAVO_BUILD_TESTS=OFF -DTIRAVO_BUILD_FUZZERS=ON
cmake --build "$out"

[ -s "$out/fuzzers.txt" ] || { echo "fuzz.sh: no fuzz target is registered" >&2; exit 1; }

export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
mkdir -p "$out/artifacts"
while IFS='=' read -r name seeds; do
    [ -n "$name" ] || continue
    binary=$(find "$out" -type f -name "$name" -perm -u+x | head -n 1)
    [ -n "$binary" ] || { echo "fuzz.sh: $name was not built" >&2; exit 1; }
    [ -d "$seeds" ] || { echo "fuzz.sh: no seeds for $name in $seeds" >&2; exit 1; }
    corpus="$out/corpus/$name"
    mkdir -p "$corpus"
    cp "$seeds"/* "$corpus"/
    echo "fuzz.sh: $name for $seconds s"
    "$binary" -max_total_time="$seconds" -artifact_prefix="$out/artifacts/$name-" "$corpus"
done < "$out/fuzzers.txt"
