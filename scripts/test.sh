#!/usr/bin/env bash
# Builds Tarnivo and runs every check: formatting (clang-format) and the
# shell scripts (shellcheck); the normal build with warnings as errors and
# its tests; a Clang build of the core tests; clang-tidy on the core
# (scripts/tidy.sh); the sanitizer build (AddressSanitizer and
# UndefinedBehaviorSanitizer) and its tests; a one-minute fuzz run
# (scripts/fuzz.sh). Fails, too, when the tests changed a tracked file (a
# golden log written anew, say). Each step's time is printed.
set -euo pipefail
cd "$(dirname "$0")/.."

# The checkers and the Clang tool chain besides what the build needs.
bash scripts/install-deps.sh git clang-format-14 shellcheck clang-14 clang-tidy-14 \
  libclang-rt-14-dev
jobs=$(nproc)
step_start=$SECONDS
step() {
  echo "== $1 (after $((SECONDS - step_start)) s)"
}

# What the work tree holds now: a test that rewrites a tracked file changes it.
tree_state() {
  git status --porcelain
  git diff HEAD --binary | sha256sum
}
before=$(tree_state)

step "formatting"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 --dry-run --Werror
step "shell scripts"
shellcheck scripts/*.sh bench/*.sh .ci/run

step "build (GCC)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNIVO_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")

step "core tests (Clang)"
cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DTARNIVO_GUI=OFF -DTARNIVO_BENCH=OFF -DTARNIVO_WERROR=ON >/dev/null
cmake --build build-clang -j "$jobs" --target core_tests
build-clang/tests/core_tests --gtest_brief=1

step "clang-tidy"
bash scripts/tidy.sh

step "sanitizers"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTARNIVO_WERROR=ON -DTARNIVO_SANITIZE=ON \
  -DTARNIVO_GUI=OFF -DTARNIVO_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
(cd build-asan && ctest --output-on-failure -j "$jobs")

# A short fuzz run of the whole headless run on every submission: a crash, a
# sanitizer report or an input slower than the per-input limit fails it.
step "fuzz"
bash scripts/fuzz.sh 60

step "work tree"
if [ "$(tree_state)" != "$before" ]; then
  echo "The tests changed the work tree:"
  git status --short
  exit 1
fi
step "done"
