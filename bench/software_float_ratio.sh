#!/bin/sh
# Time of a 26-pass render of each kind with the software arithmetic against
# the x87 unit, from two builds of render_bench: one configured with
# -DVORTSG_SOFTWARE_FLOAT=ON, one without. The two run in turn, round after
# round, and each round's ratio is taken from that round's pair, so a machine
# whose speed drifts still gives a fair ratio; the medians are printed.
# Times are the process's CPU time per render (milliseconds), which a busy
# machine disturbs less than the wall clock.
#
# Usage: bench/software_float_ratio.sh X87_RENDER_BENCH SOFT_RENDER_BENCH [ROUNDS]
set -eu
if [ $# -lt 2 ]; then
  echo "usage: $0 X87_RENDER_BENCH SOFT_RENDER_BENCH [ROUNDS]" >&2
  exit 2
fi
x87=$1
soft=$2
rounds=${3:-5}
filter='^BM_(VortSaw|VortShaped|MelkoSquare|MelkoShaped)/passes:26$'
out=$(mktemp)
trap 'rm -f "$out"' EXIT

# Appends "round unit kind cpu_ms" lines from one run.
run() {
  "$2" --benchmark_filter="$filter" --benchmark_format=csv 2>/dev/null |
    awk -F, -v round="$1" -v unit="$3" '
      /^"BM_/ { name = $1; gsub(/"|BM_|\/passes:26/, "", name)
                ms = $4; if ($5 == "ns") ms /= 1e6; else if ($5 == "us") ms /= 1e3
                else if ($5 == "s") ms *= 1e3
                print round, unit, name, ms }' >>"$out"
}

i=1
while [ "$i" -le "$rounds" ]; do
  run "$i" "$x87" x87
  run "$i" "$soft" soft
  i=$((i + 1))
done

awk '
  function median(list, n,   sorted, k, j, t) {
    for (k = 1; k <= n; k++) sorted[k] = list[k]
    for (k = 2; k <= n; k++)
      for (j = k; j > 1 && sorted[j - 1] > sorted[j]; j--) {
        t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t
      }
    return n % 2 ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
  }
  { t[$3, $2, $1] = $4; kinds[$3] = 1; if ($1 > last) last = $1 }
  END {
    printf "%-12s %12s %12s %8s   (median of %d rounds; ratio of each round'"'"'s pair)\n", \
      "render", "x87 ms", "software ms", "ratio", last
    split("VortSaw VortShaped MelkoSquare MelkoShaped", order, " ")
    for (o = 1; o <= 4; o++) {
      k = order[o]
      if (!(k in kinds)) continue
      for (r = 1; r <= last; r++) {
        x[r] = t[k, "x87", r]; s[r] = t[k, "soft", r]; q[r] = s[r] / x[r]
      }
      printf "%-12s %12.1f %12.1f %8.2f\n", k, median(x, last), median(s, last), median(q, last)
    }
  }' "$out"
