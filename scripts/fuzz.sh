#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer, UndefinedBehavior-
# Sanitizer, libFuzzer) and runs each for the given number of seconds
# (default 30) on the corpus kept in fuzz/corpus. New inputs go to a
# temporary folder, so the kept corpus only changes by hand.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
CXX=clang++ scripts/build.sh build-fuzz -DVORTSG_FUZZ=ON -DVORTSG_SANITIZE=ON \
  -DVORTSG_BUILD_APP=OFF -DVORTSG_BUILD_TESTS=OFF -DVORTSG_BUILD_BENCHMARKS=OFF
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for target in patch_fuzz int_text_fuzz format_general_fuzz; do
  corpus=fuzz/corpus/${target%_fuzz}
  mkdir -p "$work/$target"
  echo "== $target for ${seconds}s"
  status=0
  build-fuzz/fuzz/$target -max_total_time="$seconds" -timeout=60 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$work/" "$work/$target" "$corpus" \
    > "$work/$target.log" 2>&1 || status=$?
  grep -E '^(stat::number_of_executed_units|stat::average_exec_per_sec)' "$work/$target.log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$work/$target.log"
    echo "$target found a failing input:" >&2
    for f in "$work"/crash-* "$work"/timeout-* "$work"/leak-* "$work"/oom-*; do
      [ -e "$f" ] && xxd "$f" | head -n 20 >&2
    done
    exit 1
  fi
done
echo "fuzz: 3 passed, 0 failed"
