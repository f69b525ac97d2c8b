#!/bin/sh
# Without any display the program says so in one line and exits with 1.
# Usage: needs_a_display.sh VORTSG
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" 2>&1)
rc=$?
echo "$out"
test "$rc" -eq 1 &&
  test "$(echo "$out" | wc -l)" -eq 1 &&
  echo "$out" | grep -q 'needs a graphical display'
