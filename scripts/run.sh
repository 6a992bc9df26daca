#!/usr/bin/env bash
# Installs what is missing, builds Tarnivo and opens its window on an example
# (or on the program given as the first argument). Without a display it runs
# that program once in batch mode and says where the trace log and the
# picture are.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target tarnivo tarnivo-window

program="${1:-examples/plate_g41.CNC}"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/bin/tarnivo "$program"
fi

picture="build/$(basename "${program%.*}").png"
echo "No display found: running $program in batch mode (RUN mode, radius 50, correction list at "keine")."
./build/bin/tarnivo --batch "$program" --png "$picture"
echo "The line above names the trace log; the picture is $picture."
