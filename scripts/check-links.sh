#!/usr/bin/env bash
# Checks that the simulator's libraries call one another in one direction:
# every symbol a library needs from another simulator library is defined in
# one below it (the order of src/CMakeLists.txt). Static libraries do not
# enforce this by themselves: a call upwards links whenever the object that
# defines it was pulled in already. Prints every call upwards and exits 1
# when there is one.
#   scripts/check-links.sh BUILD_DIR
set -euo pipefail
libs="$1/src"
# core, then the subsystems from the bottom up, as src/CMakeLists.txt stacks them.
read -r -a subsystems < <(sed -n 's/^set(TARNIVO_SIMULATOR_LAYERS \(.*\))$/\1/p' \
  "$(dirname "$0")/../src/CMakeLists.txt")
layers=(core "${subsystems[@]}")

defined_in() { nm --defined-only --extern-only "$libs/libtarnivo_$1.a" 2>/dev/null | awk 'NF == 3 && $2 ~ /^[TDBR]$/ { print $3 }' | sort -u; }
needed_by() { nm --undefined-only "$libs/libtarnivo_$1.a" 2>/dev/null | awk '{ print $NF }' | sort -u; }

status=0
for ((i = 0; i < ${#layers[@]}; ++i)); do
  for ((j = i + 1; j < ${#layers[@]}; ++j)); do
    upwards=$(comm -12 <(needed_by "${layers[i]}") <(defined_in "${layers[j]}"))
    [ -z "$upwards" ] && continue
    status=1
    while read -r symbol; do
      echo "${layers[i]} calls up into ${layers[j]}: $(c++filt "$symbol")"
    done <<<"$upwards"
  done
done
exit "$status"
