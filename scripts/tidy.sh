#!/usr/bin/env bash
# clang-tidy's bugprone and performance checks (.clang-tidy) on the core: every
# source of src/ but the window (src/ui/) and its Qt adapters
# (src/platform/qt/), compiled as the Clang build in build-clang/ compiles
# them. Any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh clang-14 clang-tidy-14
if [ ! -f build-clang/compile_commands.json ]; then
  cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
    -DTARNIVO_GUI=OFF -DTARNIVO_BENCH=OFF -DTARNIVO_WERROR=ON >/dev/null
fi
mapfile -t sources < <(git ls-files 'src/*.cpp' | grep -v -E '^src/(ui|platform/qt)/')
run-clang-tidy-14 -p build-clang -j "$(nproc)" -quiet "${sources[@]}"
