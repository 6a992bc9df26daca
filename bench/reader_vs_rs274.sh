#!/usr/bin/env bash
# The standard reader beside LinuxCNC's rs274 on the same two programs: a
# million G1 lines, and a loop that makes a million moves. Prints the median
# of RUNS runs of each (rs274 timed as a whole process, its output thrown
# away; Tarnivo's reading and expanding from the benchmark) and the ratio.
# Not part of the tests; rs274 is an outside yardstick.
#
#   bench/reader_vs_rs274.sh RS274_COMMAND [BENCH] [RUNS]
#     RS274_COMMAND  e.g. a wrapper running "rs274 -g FILE -t TOOLS"; called
#                    as RS274_COMMAND PROGRAM.ngc
#     BENCH          build/bench/tarnivo_bench (default)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
read -r -a rs274 <<<"$1"  # a command with its arguments
bench=$(realpath "${2:-$here/../build/bench/tarnivo_bench}")
runs=${3:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The same programs as bench/reader_programs.h.
awk 'BEGIN { print "G21 G90 G17 F1200";
  for (i = 0; i < 1000000; ++i)
    printf "G1 X%d.%d Y%d Z-%d F%d\n", i % 1000, i % 10, int(i / 1000), i % 7, 1000 + i % 500;
  print "M2" }' >"$work/million.ngc"
printf 'G21 G90 F1200\n#1=0\no100 while [#1 LT 1000000]\nG1 X[#1 MOD 1000 * 0.1] Y[FIX[#1/1000]*0.1]\n#1=[#1+1]\no100 endwhile\nM2\n' >"$work/loop.ngc"

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

rs274_seconds() {
  : >"$work/times"
  for _ in $(seq "$runs"); do
    /usr/bin/time -f '%e' -o "$work/time" "${rs274[@]}" "$1" >/dev/null 2>&1 || true
    cat "$work/time" >>"$work/times"
  done
  median <"$work/times"
}

tarnivo_seconds() {
  "$bench" --benchmark_filter="$1" --benchmark_repetitions="$runs" \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, '/_median/ { print $3 / 1000 }'
}

for case in "million.ngc BM_ReaderMillionLines" "loop.ngc BM_ReaderMillionMoveLoop"; do
  read -r program benchmark <<<"$case"
  theirs=$(rs274_seconds "$work/$program")
  ours=$(tarnivo_seconds "$benchmark")
  printf '%-12s rs274 %8.2f s   tarnivo %8.3f s   ratio %.3f\n' "$program" "$theirs" "$ours" \
    "$(echo "$ours / $theirs" | bc -l)"
done
