#!/usr/bin/env bash
# Builds Tarnivo and runs every test: the normal build with warnings as errors,
# then the sanitizer build (AddressSanitizer and UndefinedBehaviorSanitizer) of
# the core tests, then a one-minute fuzz run (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNIVO_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTARNIVO_WERROR=ON -DTARNIVO_SANITIZE=ON \
  -DTARNIVO_GUI=OFF -DTARNIVO_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
(cd build-asan && ctest --output-on-failure -j "$jobs")

# A short fuzz run of the whole headless run on every submission: a crash, a
# sanitizer report or an input slower than the per-input limit fails it.
bash scripts/fuzz.sh 60
