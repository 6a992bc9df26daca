#!/usr/bin/env bash
# Fuzzes the whole headless run for SECONDS seconds (default 60) in one process:
# builds the fuzz target with clang, libFuzzer, ASan and UBSan into build-fuzz/
# and runs it on a scratch copy of the seed corpus fuzz/corpus/.
#
# The committed corpus is replayed first, one input after the other: every
# finding ever made is a seed there, so a crash or hang among them fails at
# once. Then the fuzzing: a crash fails it. An input slower than the per-input
# limit is timed again in a build without the sanitizers (build-fuzz-release/,
# built when first needed): a program must end within 2 s there, so one that
# does is only slow under the sanitizers and is kept as slow-* beside the
# findings while the fuzzing goes on; one that does not is a hang and fails.
# Findings (crash-*, timeout-*, ...) are written to build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
per_input_limit=${FUZZ_TIMEOUT:-10}
release_limit=2

bash scripts/install-deps.sh clang-14 libclang-rt-14-dev

configure() {
  cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
    -DTARNIVO_FUZZ=ON -DTARNIVO_FUZZ_SANITIZERS="$2" -DTARNIVO_GUI=OFF -DTARNIVO_BENCH=OFF \
    -DTARNIVO_WERROR=ON >/dev/null
  cmake --build "$1" --target fuzz_run -j 2
}
configure build-fuzz ON

# rss_limit_mb: a run keeps the program, its lines and a 64 x 48 surface; far
# more than that is a fault of its own.
options=(-timeout="$per_input_limit" -rss_limit_mb=2048 -max_len=4096)

work=build-fuzz/corpus
findings=build-fuzz/findings
mkdir -p "$work" "$findings"

# An input slower than the per-input limit under the sanitizers: a hang
# unless it ends within release_limit without them.
judge_slow() {
  [[ -x build-fuzz-release/fuzz/fuzz_run ]] || configure build-fuzz-release OFF
  if ! timeout "$release_limit" build-fuzz-release/fuzz/fuzz_run "$1" >/dev/null 2>&1; then
    echo "fuzz: $1 takes more than ${release_limit} s without the sanitizers too" >&2
    exit 1
  fi
  echo "fuzz: $1 is slow only under the sanitizers" >&2
}

for seed in fuzz/corpus/*; do
  if ! build-fuzz/fuzz/fuzz_run "${options[@]}" "$seed" >"$findings/replay.txt" 2>&1; then
    if ! grep -q 'ERROR: libFuzzer: timeout' "$findings/replay.txt"; then
      cat "$findings/replay.txt" >&2
      exit 1
    fi
    judge_slow "$seed"
  fi
done
cp -n fuzz/corpus/* "$work"/

end=$((SECONDS + seconds))
while ((SECONDS < end)); do
  rm -f "$findings"/timeout-*
  if build-fuzz/fuzz/fuzz_run "$work" -max_total_time=$((end - SECONDS)) "${options[@]}" \
    -print_final_stats=1 -artifact_prefix="$findings"/; then
    break
  fi
  slow=$(find "$findings" -name 'timeout-*' | head -n 1)
  [[ -n $slow ]] || exit 1
  judge_slow "$slow"
  mv "$slow" "$findings/slow-${slow##*/timeout-}"
done
