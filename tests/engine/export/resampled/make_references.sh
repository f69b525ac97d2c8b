#!/bin/sh
# Makes the kept files of this folder, once, with the sox program (an
# independent resampler). sound.wav is a short sound at the image rate,
# 32000 Hz: a rising sawtooth and white noise below 13 kHz, and faint noise
# above 14.6 kHz, where a resampler of lower quality strays most (both
# resamplers keep it, but differ there a little even at their best, hence
# faint). sound_at_RATE.wav is that sound resampled by sox at its
# very-high-quality setting to each export rate the test checks, as 32-bit
# floats without dither. Sox clips at full scale, so it resamples at half the
# level (exactly); the test doubles what it reads.
# Usage: make_references.sh [FOLDER]   (this script's folder without it)
set -eu
cd "${1:-$(dirname "$0")}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sox -R -D -n -r 32000 -c 1 -b 16 "$tmp/saw.wav" synth 0.125 sawtooth 300:15000 vol 0.45
sox -R -D -n -r 32000 -c 1 -b 16 "$tmp/noise.wav" synth 0.125 whitenoise vol 0.45
sox -R -D -m -v 1 "$tmp/saw.wav" -v 1 "$tmp/noise.wav" -b 16 "$tmp/low.wav" sinc -13000
sox -R -D -n -r 32000 -c 1 -b 16 "$tmp/high.wav" synth 0.125 whitenoise vol 0.5 sinc 14600 vol 0.12
sox -R -D -m -v 1 "$tmp/low.wav" -v 1 "$tmp/high.wav" -b 16 sound.wav fade 0.005 0 0.005
for rate in 44100 48000; do
  sox -R -D -v 0.5 sound.wav -e floating-point -b 32 -r "$rate" "sound_at_$rate.wav" rate -v
done
