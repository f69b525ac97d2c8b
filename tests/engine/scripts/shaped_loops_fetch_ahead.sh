#!/bin/sh
# The shaped waves read their tables at phases too far apart for the
# processor to guess, and their oscillators hint the entries of later samples
# into the cache. A hint can vanish without a trace (a function holding
# nothing but one counts as free of effects, and calls to it are dropped),
# which costs the software arithmetic's build much of its shaped render
# speed. Fails when the code of a shaped render (its sample loop, or the
# oscillator the loop calls) holds no hint, or when no shaped render is found
# (renamed, so that this check would pass without looking at anything).
# Usage: shaped_loops_fetch_ahead.sh LIBENGINE [SKIP_REASON]
if [ -n "$2" ]; then
  echo "skipped: $2"
  exit 77
fi
objdump -d -C --no-show-raw-insn "$1" | awk '
  /^[0-9a-f]+ <.*>:$/ {
    render = ""
    if (match($0, /renderStepAs<\(vortsg::(VortRenderer::Wave\)1|MelkoRenderer::Wave\)2), (true|false)>/))
      render = substr($0, RSTART, RLENGTH)
    if (render != "" && !(render in hints)) hints[render] = 0
    next
  }
  render != "" && /\tprefetch/ { hints[render]++ }
  END {
    for (r in hints) {
      renders++
      if (hints[r] == 0) { missing++; print "no cache hint in " r }
    }
    printf "%d shaped renders, %d without a cache hint\n", renders, missing
    exit (renders == 0 || missing > 0)
  }'
