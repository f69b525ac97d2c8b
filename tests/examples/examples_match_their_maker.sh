#!/usr/bin/env bash
# The example patches are made by make_examples, never edited by hand: the
# kept files must be exactly what it writes now, no more and no fewer.
#   examples_match_their_maker.sh MAKE_EXAMPLES EXAMPLES_DIR
# A cross build names the emulator that runs its programs in
# VORTSG_TARGET_EMULATOR (a command and its options).
set -euo pipefail
maker=$1 examples=$2
made=$(mktemp -d)
trap 'rm -rf "$made"' EXIT
# shellcheck disable=SC2086 # the emulator's options are separate words
${VORTSG_TARGET_EMULATOR:-} "$maker" "$made"
list() { (cd "$1" && ls -- *.vrt *.mlk); }
if [ "$(list "$examples")" != "$(list "$made")" ]; then
  diff <(list "$examples") <(list "$made") | sed 's/^/kept vs made: /'
  exit 1
fi
status=0
for f in $(list "$made"); do
  cmp -s "$made/$f" "$examples/$f" || { echo "$f differs from what make_examples writes"; status=1; }
done
exit "$status"
