// Loading a part program in either of the two dialects Tarnivo reads: its own
// (the block's letter first on the line, whole-unit Z, "G4?") and the common
// RS274/NGC style of today's controllers and CAM tools, which the standard
// reader (src/gcode/) translates into Tarnivo's own lines. Standard library
// only; the window and the batch mode load through here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/machine.h"
#include "gcode/diagnostic.h"

enum class Dialect { kTarnivo, kStandard };

// The dialect a file's name implies: names ending in .ngc, .nc, .gcode or
// .tap (in any case) are standard, every other name Tarnivo's own.
Dialect DialectOfFile(std::string_view path);

// The dialect of a command-line name ("standard", "tarnivo"), if it is one.
std::optional<Dialect> DialectNamed(std::string_view name);

// Loads the program at path into machine. A Tarnivo program loads as it
// always has. A standard program is translated: its Tarnivo lines become the
// program lines and path the program's name (so the log is named after the
// file the user opened); when the reader refuses it, the machine keeps the
// program it had and the faults are returned, nothing else changes. notes,
// when given, receives what the standard reader read as doing nothing and
// names in the summary (Grbl "$" lines, M codes without a meaning here).
std::vector<Diagnostic> LoadProgramIn(Machine& machine, const std::string& path, Dialect dialect,
                                      std::vector<Diagnostic>* notes = nullptr);
