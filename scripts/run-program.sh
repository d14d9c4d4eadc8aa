#!/bin/sh
# Installs what is needed, builds and installs the program, then starts it.
set -eu
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTIRAVO_BUILD_TESTS=OFF
cmake --build build/release
cmake --install build/release
exec /usr/local/bin/tiravo
