#!/usr/bin/env bash
# The C library renders what vortsg-render renders, byte for byte, with the
# same messages for the pairs that fail:
#   library_matches_render.sh VORTSG_RENDER RENDER_PAIRS WRITE_RECORDS EXAMPLES COUNT [FRESH]
# - one engine: every example and COUNT random records in one process of
#   each, in the same order;
# - a fresh engine (FRESH pairs, default all examples and 40 records): one
#   vortsg-render process per pair against render_pairs --fresh.
# render_pairs also checks that the streamed samples join to the image.
set -euo pipefail
render=$1 pairs=$2 write_records=$3 examples=$4 count=$5
# In memory where there is room: vortsg-render syncs every file it saves.
tmp=$(mktemp -d -p "$([ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")")
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/in" "$tmp/render" "$tmp/library" "$tmp/render-fresh" "$tmp/library-fresh"
"$write_records" "$tmp/in" "$count" 28
records=("$tmp"/in/*)
inputs=("$examples"/*.vrt "$examples"/*.mlk "${records[@]}")

args() { # FOLDER: IN OUT pairs for every input, outputs in FOLDER
  for in in "${inputs[@]}"; do printf '%s\n%s\n' "$in" "$1/$(basename "$in").wav"; done
}
status=0
mapfile -t render_args < <(args "$tmp/render")
mapfile -t library_args < <(args "$tmp/library")
"$render" "${render_args[@]}" 2> "$tmp/render.err" || status=$?
[ "$status" -le 1 ] || { cat "$tmp/render.err"; exit 1; }
status=0
"$pairs" "${library_args[@]}" 2> "$tmp/library.err" || status=$?
[ "$status" -le 1 ] || { grep -v 'beyond\|floating' "$tmp/library.err"; echo "FAIL: streaming"; exit 1; }
failed=0
diff -r "$tmp/render" "$tmp/library" || { echo "FAIL: one engine: images differ"; failed=1; }
sed "s|$tmp/render/|OUT/|" "$tmp/render.err" > "$tmp/render.msg"
sed "s|$tmp/library/|OUT/|" "$tmp/library.err" > "$tmp/library.msg"
diff "$tmp/render.msg" "$tmp/library.msg" || { echo "FAIL: one engine: messages differ"; failed=1; }
echo "one engine: ${#inputs[@]} pairs, $(ls "$tmp/render" | wc -l) images," \
  "$(wc -l < "$tmp/render.err") failed renders"

fresh=("$examples"/*.vrt "$examples"/*.mlk)
fresh+=("${records[@]:0:${6:-40}}")
fresh_args=()
for in in "${fresh[@]}"; do
  out=$(basename "$in").wav
  "$render" "$in" "$tmp/render-fresh/$out" 2>> "$tmp/render-fresh.err" || true
  fresh_args+=("$in" "$tmp/library-fresh/$out")
done
"$pairs" --fresh "${fresh_args[@]}" 2> "$tmp/library-fresh.err" || [ $? -le 1 ] ||
  { echo "FAIL: streaming with fresh engines"; failed=1; }
diff -r "$tmp/render-fresh" "$tmp/library-fresh" || { echo "FAIL: fresh engines: images differ"; failed=1; }
sed -i "s|$tmp/render-fresh/|OUT/|" "$tmp/render-fresh.err"
sed -i "s|$tmp/library-fresh/|OUT/|" "$tmp/library-fresh.err"
diff "$tmp/render-fresh.err" "$tmp/library-fresh.err" ||
  { echo "FAIL: fresh engines: messages differ"; failed=1; }
echo "fresh engines: ${#fresh[@]} pairs"
[ "$failed" -eq 0 ] && echo "the library renders what vortsg-render renders"
exit "$failed"
