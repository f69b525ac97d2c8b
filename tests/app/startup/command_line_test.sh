#!/usr/bin/env bash
# vortsg's answers that need no display: --help, --version and mistakes.
#   command_line_test.sh VORTSG VERSION
set -uo pipefail
vortsg=$1 version=$2
failures=0
err_file=$(mktemp)
trap 'rm -f "$err_file"' EXIT

# begins TEXT PREFIX: TEXT begins with PREFIX, or both are empty.
begins() { if [ -z "$2" ]; then [ -z "$1" ]; else [[ "$1" == "$2"* ]]; fi; }

# expect STATUS STDOUT STDERR ARGS...: runs without any display and checks the
# exit status and what each stream begins with ("" for an empty stream).
expect() {
  local status=$1 out_begins=$2 err_begins=$3
  shift 3
  local out err rc
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$vortsg" "$@" 2> "$err_file")
  rc=$?
  err=$(cat "$err_file")
  if [ "$rc" -ne "$status" ] || ! begins "$out" "$out_begins" || ! begins "$err" "$err_begins"; then
    echo "FAIL: vortsg $*: exit $rc (expected $status)"
    echo "  stdout: $out"
    echo "  stderr: $err"
    failures=$((failures + 1))
  else
    echo "ok: vortsg $* -> exit $rc"
  fi
}

usage='usage: vortsg [PATCH] | --help | --version'
help='vortsg - the VORT/MELKO Sound Generator'
expect 0 "$help" "" --help
expect 0 "$help" "" -h
expect 0 "vortsg $version" "" --version
expect 2 "" "vortsg: unknown option --loud"$'\n'"$usage" --loud
expect 2 "" "vortsg: unknown option -x"$'\n'"$usage" laser.vrt -x
expect 2 "" "vortsg: only one patch file can be opened at a time"$'\n'"$usage" a.vrt b.vrt
# A patch alone still needs the window.
expect 1 "" "vortsg: no display found;" laser.vrt

[ "$failures" -eq 0 ]
