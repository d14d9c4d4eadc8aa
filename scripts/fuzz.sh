#!/bin/sh
# Fuzzes the two conversions of the Morse code engine for a bounded time.
#
#   scripts/fuzz.sh [seconds]   default 60
#
# Builds the libFuzzer target with ASan and UBSan into build/fuzz, seeds its
# corpus and exits non-zero when the fuzzer finds a crash or a failed check
# (the reproducer is left in build/fuzz).
set -eu
cd "$(dirname "$0")/.."

seconds="${1:-60}"
out=build/fuzz
corpus="$out/corpus"

scripts/install-deps.sh
mkdir -p "$corpus"
clang++-14 -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined \
    -fno-sanitize-recover=all -I . \
    engine/MorseCode.cpp tests/engine/MorseCodeFuzz.cpp -o "$out/morse_code_fuzz"

# The first byte picks the separator (its value modulo 4: '/', '|', '\', ' ')
# and the variant (bit 2); the rest is the text.
seed() {
    printf "$2" > "$corpus/seed-$1"
}
seed slash '\000HELLO WORLD'
seed bar-inverted '\005sos 73'
seed backslash '\002  A  B\r\n'
seed blank-inverted '\007.../---/...//'
seed utf8 '\000caf\303\251 \342\202\254 \360\237\230\200'
seed stray '\001\300\257\355\240\200\200'

export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
"$out/morse_code_fuzz" -max_total_time="$seconds" -artifact_prefix="$out/" "$corpus"
