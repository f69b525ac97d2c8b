#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/targets.txt with clang (AddressSanitizer,
# UndefinedBehaviorSanitizer, libFuzzer) and runs each for the given number
# of seconds (default 30), one a core at a time, on the corpus kept in
# fuzz/corpus. New inputs go to a temporary folder, so the kept corpus only
# changes by hand. Every target runs; the exit status is 1 when any of them
# found a failing input.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
CXX=clang++ scripts/build.sh build-fuzz -DVORTSG_FUZZ=ON -DVORTSG_SANITIZE=ON \
  -DVORTSG_BUILD_APP=OFF -DVORTSG_BUILD_TESTS=OFF -DVORTSG_BUILD_BENCHMARKS=OFF
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mapfile -t targets < fuzz/targets.txt
run_target() {
  local target=$1
  local corpus=fuzz/corpus/${target%_fuzz}
  mkdir -p "$work/$target" "$work/$target-artifacts"
  local status=0
  build-fuzz/fuzz/$target -max_total_time="$seconds" -timeout=60 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$work/$target-artifacts/" "$work/$target" "$corpus" \
    > "$work/$target.log" 2>&1 || status=$?
  echo "$status" > "$work/$target.status"
}
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$(nproc)" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  echo "== $target for ${seconds}s"
  run_target "$target" &
  running=$((running + 1))
done
wait
passed=0
failed=0
for target in "${targets[@]}"; do
  echo "== $target"
  grep -E '^(stat::number_of_executed_units|stat::average_exec_per_sec)' "$work/$target.log" || true
  if [ "$(cat "$work/$target.status" 2>/dev/null)" = 0 ]; then
    passed=$((passed + 1))
    continue
  fi
  failed=$((failed + 1))
  tail -n 40 "$work/$target.log"
  echo "$target found a failing input:" >&2
  for f in "$work/$target-artifacts"/*; do
    if [ -e "$f" ]; then od -A x -t x1z -v "$f" | head -n 20 >&2; fi
  done
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
