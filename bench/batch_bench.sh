#!/usr/bin/env bash
# Whole-process timings of the batch mode on the bench programs: the median
# wall and CPU time (user + system) of RUNS runs of each case, after one
# warm-up run. Not part of the tests: it takes about a minute.
#
#   bench/batch_bench.sh [PROGRAM] [RUNS]     (defaults: build/bin/tarnivo, 10)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "${1:-$here/../build/bin/tarnivo}")
runs=${2:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here"/*.CNC "$work"/
printf 'M30\r\n' >"$work/empty.CNC"
# The longest line the registers hold: 2^31 - 1 steps at G71, ended by the
# step budget after 10^9 of them.
printf 'G71\r\nG01 X0 Y0 Z-1\r\nG01 X21474836.47 Y0 Z-1\r\nM30\r\n' >"$work/longest_line.CNC"

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

run_case() {
  local name=$1
  shift
  "$program" "$@" >/dev/null  # warm-up
  : >"$work/times"
  for _ in $(seq "$runs"); do
    /usr/bin/time -f '%e %U %S' -o "$work/time" "$program" "$@" >/dev/null
    cat "$work/time" >>"$work/times"
  done
  local wall cpu
  wall=$(awk '{ print $1 }' "$work/times" | median)
  cpu=$(awk '{ print $2 + $3 }' "$work/times" | median)
  printf '%-32s wall %6.3f s   cpu %6.3f s\n' "$name" "$wall" "$cpu"
}

cd "$work"
echo "median of $runs runs: $program"
run_case "start-up (empty program)" --batch empty.CNC
run_case "2,000-block G41 contour, log" --batch contour_g41.CNC --radius 100 --correction links
run_case "2,000-block G41 contour, png" --batch contour_g41.CNC --radius 100 --correction links \
  --png out.png
run_case "1e6 steps at 1 step per unit" --batch unit_steps.CNC
run_case "1e6 steps at G71" --batch unit_steps_g71.CNC
run_case "1e6-step pocket, 40 px pen, png" --batch million_steps.CNC --radius 250 --png out.png
run_case "line of 2^31-1 steps, png" --batch longest_line.CNC --png out.png
