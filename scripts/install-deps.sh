#!/bin/sh
# Installs, as root on Debian 12, every package that building, running and
# testing the program needs. Does nothing when all of them are present.
set -eu

PACKAGES="
build-essential cmake ninja-build pkg-config
qt6-base-dev qt6-base-dev-tools libgl-dev
libsndfile1-dev libasound2-dev libasound2-plugins
fonts-liberation2
googletest libgtest-dev libbenchmark-dev
clang-14 libclang-rt-14-dev
xvfb xauth xdotool xclip x11-utils openbox
pulseaudio pulseaudio-utils
libcups2-dev cups-daemon cups-client cups-filters poppler-utils
"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -n "$missing" ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages:$missing" >&2
        echo "Run this command as root (or install them with apt-get)." >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing
fi
