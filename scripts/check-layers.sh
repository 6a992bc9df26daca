#!/usr/bin/env bash
# Checks the includes of src/ against the layering that src/CMakeLists.txt
# states: each folder includes only itself and the folders listed below it;
# the simulator's folders (motion, view, log, record, drive, program,
# geometry, interp) stand one on the other in that order, so none includes one above
# it; no folder includes a front end it may not use, and Qt is included
# only by the window (src/ui/) and its platform adapters (src/platform/qt/).
# Prints every offending include and exits 1 when there is one. One awk pass
# reads every file.
set -euo pipefail
cd "$(dirname "$0")/../src"

# What each folder may include besides itself and the standard library.
rules='
base:
core: base
motion: base core
view: base core motion
log: base core motion view
record: base core motion view log
drive: base core motion view log record
program: base core motion view log record drive
geometry: base core motion view log record drive program
interp: base core motion view log record drive program geometry
gcode: base core
export: base core
picture: base core motion view log record drive program geometry interp
estimate: base core export
gouge: base core motion view log record drive program geometry interp
toolinfo: base core
platform/raster: base core
run: base core motion view log record drive program geometry interp gcode gouge toolinfo
batch: base core motion view log record drive program geometry interp gcode export estimate gouge picture platform/raster run toolinfo
platform/qt: base core program platform/raster
ui: base core motion view log record drive program geometry interp gcode export estimate gouge picture platform/raster platform/qt run toolinfo
'
qt_allowed="platform/qt ui"

mapfile -t files < <(find . -name '*.h' -o -name '*.cpp' | sed 's#^\./##' | sort)
awk -v rules="$rules" -v qt_allowed="$qt_allowed" '
  function folder_of(path) { return sub(/\/[^\/]*$/, "", path) ? path : "." }
  BEGIN {
    count = split(rules, lines, "\n")
    for (i = 1; i <= count; ++i) {
      if (lines[i] == "") continue
      folder = lines[i]; sub(/:.*/, "", folder)
      uses = lines[i]; sub(/^[^:]*:/, "", uses)
      allowed[folder] = " " uses " "
    }
    qt = " " qt_allowed " "
    for (i = 1; i < ARGC; ++i) {
      folder = folder_of(ARGV[i])
      if (!(folder in allowed)) {
        print ARGV[i] ": the folder " folder " has no layering rule in scripts/check-layers.sh"
        unruled[ARGV[i]] = 1
        status = 1
      }
    }
  }
  /^#include / {
    if (FILENAME in unruled) next
    folder = folder_of(FILENAME)
    if (index($0, "<Q")) {
      if (index(qt, " " folder " ")) next
      print FILENAME ": Qt outside the window: " $0
      status = 1
    } else if (index($0, "\"")) {
      included = $0
      sub(/^#include [<"]/, "", included)
      sub(/[>"].*/, "", included)
      if (!index(included, "/")) next
      target = folder_of(included)
      if (target == folder || index(allowed[folder], " " target " ")) next
      print FILENAME ": " folder " may not include " included
      status = 1
    }
  }
  END { exit status }
' "${files[@]}"
