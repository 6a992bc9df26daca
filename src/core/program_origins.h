// What a program in the standard language says about its moves beyond what
// Tarnivo's own dialect can hold: for each Tarnivo line the standard reader
// writes, the source line it came from, whether the source made it as a
// rapid, the feed in force and the exact programmed Z; the machine functions
// (spindle, coolant, tool changes, dwells, stops) in their place among the
// lines; and the user's file as written. The listing, the picture and the
// export read it; the run itself never does, so the trace log is the same
// with or without it. Empty for a program in Tarnivo's own dialect.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/program_text.h"

struct LineOrigin {
  int32_t sourceLine = -1;  // line of the user's file, from 0; -1 when none
  bool rapid = false;       // a rapid in the source (G0, and the rapids of G28, G53, cycles)
  bool inch = false;        // the source's units at this line are inches
  double feed = 0;          // feed in force, source units a minute; 0 when none was programmed
  int64_t exactZ = 0;       // the programmed Z at the end of the line, in steps

  bool operator==(const LineOrigin&) const = default;
};

struct MachineFunction {
  int32_t beforeLine = 0;   // the Tarnivo line it precedes; the line count when at the end
  int32_t sourceLine = -1;  // line of the user's file, from 0
  std::string text;         // as G-code: "M3 S12000", "M8", "T2 M6", "G4 P1.5", "M0"

  bool operator==(const MachineFunction&) const = default;
};

// Every standard program is translated into millimetres at this many steps
// a millimetre, in X, Y and Z alike.
inline constexpr int32_t kStandardStepsPerMm = 100;

struct ProgramOrigins {
  bool standard = false;                   // false: Tarnivo's own dialect, every table empty
  std::vector<LineOrigin> lines;           // one per Tarnivo line of the loaded program
  std::vector<MachineFunction> functions;  // in program order
  ProgramText source;                      // the user's file, line for line as written

  // The origin of Tarnivo line index, or nullptr for a native program or a
  // line out of range.
  const LineOrigin* Of(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < lines.size() ? &lines[index] : nullptr;
  }
  void Clear() { *this = ProgramOrigins(); }
};
