#!/usr/bin/env bash
# The shared library exports the C interface and nothing else: every symbol
# it defines for others is vortsg_*, and it needs no C++ runtime (its own is
# linked in and hidden).
#   exports_test.sh LIBRARY
set -euo pipefail
library=$1
command -v nm > /dev/null || { echo "SKIPPED: nm is not installed"; exit 77; }
failed=0
defined=$(nm -D --defined-only "$library" | awk '{ print $3 }')
echo "$defined"
others=$(echo "$defined" | grep -v '^vortsg_' || true)
[ -z "$others" ] || { echo "FAIL: exported besides the C interface:"; echo "$others"; failed=1; }
# Versioned from the shared runtime, or C++ names at all, defined or not
# (the C library's __cxa_atexit and __cxa_finalize are glibc's own).
runtime=$(nm -D "$library" | grep -v '@GLIBC_' |
  grep -E 'GLIBCXX|CXXABI|GCC_[0-9]| (_Z|__cxa_|__gxx_|_Unwind_)' || true)
[ -z "$runtime" ] || { echo "FAIL: uses the shared C++ runtime:"; echo "$runtime"; failed=1; }
needed=$(readelf -d "$library" | grep NEEDED || true)
echo "$needed"
if echo "$needed" | grep -q 'libstdc++\|libgcc_s'; then
  echo "FAIL: needs the C++ runtime"
  failed=1
fi
exit "$failed"
