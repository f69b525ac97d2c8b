#!/bin/sh
# With a display the program starts and runs until it is closed: it is still
# running when the timeout ends it.
# Usage: starts_and_runs.sh VORTSG
timeout 2 "$1"
test $? -eq 124
