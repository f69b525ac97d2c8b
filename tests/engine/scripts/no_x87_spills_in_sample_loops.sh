#!/bin/sh
# The render speed rests on the sample loops keeping their x87 values in
# registers: one value spilled as 80 bits (fstpt/fldt) costs about as much
# as the whole filter chain of a sample. Fails when a sample loop of the
# engine holds such a spill, or when no sample loop is found (renamed or
# inlined, so that this check would pass without looking at anything).
# Usage: no_x87_spills_in_sample_loops.sh LIBENGINE [SKIP_REASON]
# With a SKIP_REASON (a build whose code is not the shipped one) it says why
# and exits with 77, which the test runner reports as skipped.
if [ -n "$2" ]; then
  echo "skipped: $2"
  exit 77
fi
objdump -d -C --no-show-raw-insn "$1" | awk '
  /^[0-9a-f]+ <.*>:$/ {
    inLoop = index($0, "runSampleLoop<") > 0
    if (inLoop) { loops++; name = $0 }
    next
  }
  inLoop && /\t(fstpt|fldt) / { spills++; print "spill in " name ": " $0 }
  END {
    printf "%d sample loops, %d x87 spills\n", loops, spills
    exit (loops == 0 || spills > 0)
  }'
