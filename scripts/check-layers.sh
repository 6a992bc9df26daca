#!/usr/bin/env bash
# Checks the includes of src/ against the layering that src/CMakeLists.txt
# states: no folder includes a front end it may not use, and Qt is included
# only by the window (src/ui/) and its platform adapters (src/platform/qt/).
# Prints every offending include and exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/../src"

# What each folder may include besides itself and the standard library.
declare -A allowed=(
  [base]=""
  [core]="base"
  [interp]="base core interp geometry motion view log record"
  [geometry]="base core interp geometry motion view log record"
  [motion]="base core interp geometry motion view log record"
  [view]="base core interp geometry motion view log record"
  [log]="base core interp geometry motion view log record"
  [record]="base core interp geometry motion view log record"
  [gcode]="base core interp"
  [export]="base core"
  [gouge]="base core interp geometry"
  [platform/raster]="base core"
  [run]="base core interp geometry motion view log record gcode gouge"
  [batch]="base core interp view log record gcode export gouge platform/raster run"
  [platform/qt]="base core interp platform/raster"
  [ui]="base core interp view log record gcode export gouge platform/raster platform/qt run"
)
qt_allowed="platform/qt ui"

status=0
while IFS= read -r file; do
  folder=$(dirname "$file")
  if [ -z "${allowed[$folder]+set}" ]; then
    echo "$file: the folder $folder has no layering rule in scripts/check-layers.sh"
    status=1
    continue
  fi
  while IFS= read -r line; do
    included=$(sed -E 's/^#include [<"]([^>"]*)[>"].*/\1/' <<<"$line")
    if [[ $line == *'<Q'* ]]; then
      [[ " $qt_allowed " == *" $folder "* ]] && continue
      echo "$file: Qt outside the window: $line"
      status=1
    elif [[ $line == *'"'* && $included == */* ]]; then
      target=$(dirname "$included")
      [[ $target == "$folder" || " ${allowed[$folder]} " == *" $target "* ]] && continue
      echo "$file: $folder may not include $included"
      status=1
    fi
  done < <(grep -E '^#include ' "$file")
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's#^\./##' | sort)
exit "$status"
