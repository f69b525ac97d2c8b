#!/bin/sh
# With a display the program starts, shows its main window and answers: on a
# virtual X server the window appears under its title, and Ctrl+Q typed into
# it ends the program with status 0 (a program that hangs or never shows its
# window fails).
# Usage: starts_and_runs.sh VORTSG
# Without xvfb-run or xdotool it exits with 77 (skipped); scripts/setup.sh
# installs both.
for tool in xvfb-run xauth xdotool; do
  if ! command -v "$tool" > /dev/null; then
    echo "skipped: needs $tool (xvfb, xauth, xdotool)"
    exit 77
  fi
done
title='VORT/MELKO Sound Genertor'
# shellcheck disable=SC2016 # expanded by the inner shell
exec env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY xvfb-run -a -s '-screen 0 1280x1024x24' \
  sh -c '
    "$1" & pid=$!
    window=
    for _ in $(seq 100); do
      window=$(xdotool search --onlyvisible --name "^$2\$" 2> /dev/null | head -n 1)
      [ -n "$window" ] && break
      sleep 0.1
    done
    if [ -z "$window" ]; then
      echo "no window titled \"$2\" within 10 s"
      kill "$pid" 2> /dev/null
      exit 1
    fi
    xdotool windowfocus --sync "$window" key --clearmodifiers ctrl+q
    for _ in $(seq 100); do
      if ! kill -0 "$pid" 2> /dev/null; then
        wait "$pid"
        rc=$?
        [ "$rc" -eq 0 ] || echo "the program ended with status $rc"
        exit "$rc"
      fi
      sleep 0.1
    done
    echo "the program did not answer Ctrl+Q within 10 s"
    kill -9 "$pid"
    exit 1
  ' sh "$1" "$title"
