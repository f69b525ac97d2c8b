#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Window tests run on
# Qt's offscreen platform; playback tests play into a private PulseAudio
# daemon with a null sink, started here and stopped on exit.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build

export QT_QPA_PLATFORM=offscreen
source scripts/private-pulseaudio.sh
start_private_pulseaudio
trap stop_private_pulseaudio EXIT

ctest --test-dir build --output-on-failure -j "$(nproc)"
