#!/bin/sh
# Generate without a sound server renders as usual, and playback says once,
# in one line on standard error, that it cannot play. A runtime folder of its
# own keeps Qt's note about a missing one away.
# Usage: no_audio_output_in_one_line.sh GENERATE_TEST
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
err=$("$1" generateWithoutAudioOutputStillRenders 2>&1 > /dev/null)
rc=$?
rm -rf "$XDG_RUNTIME_DIR"
echo "$err"
test "$rc" -eq 0 &&
  test "$(echo "$err" | wc -l)" -eq 1 &&
  echo "$err" | grep -q 'no audio output'
