#!/usr/bin/env bash
# Fuzzes the whole headless run for SECONDS seconds (default 60) in one process:
# builds the fuzz target with clang, libFuzzer, ASan and UBSan into build-fuzz/
# and runs it on a scratch copy of the seed corpus fuzz/corpus/. An input that
# takes longer than the per-input limit counts as a failure, like a crash.
# Findings (crash-*, timeout-*, ...) are written to build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
per_input_limit=${FUZZ_TIMEOUT:-10}

bash scripts/install-deps.sh clang-14 libclang-rt-14-dev

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DTARNIVO_FUZZ=ON -DTARNIVO_GUI=OFF -DTARNIVO_BENCH=OFF -DTARNIVO_WERROR=ON >/dev/null
cmake --build build-fuzz --target fuzz_run -j 2

work=build-fuzz/corpus
mkdir -p "$work" build-fuzz/findings
cp -n fuzz/corpus/* "$work"/

# rss_limit_mb: a run keeps the program, its lines and a 64 x 48 surface; far
# more than that is a fault of its own.
build-fuzz/fuzz/fuzz_run "$work" -max_total_time="$seconds" \
  -timeout="$per_input_limit" -rss_limit_mb=2048 -max_len=4096 -print_final_stats=1 \
  -artifact_prefix=build-fuzz/findings/
