// What a program in the standard language says about its moves beyond what
// Tarnivo's own dialect can hold: for each Tarnivo line the standard reader
// writes, the source line it came from, whether the source made it as a
// rapid, the feed in force and the exact programmed Z; the machine functions
// (spindle, coolant, tool changes, dwells, stops) in their place among the
// lines; what the source block says of its move (the axes it names, the
// decimals it writes them with, the exact end, G53, G28 and G30), so that an
// export writes it as the source did; how the program ends; and the user's
// file as written. The listing, the picture and the
// export read it; the run itself never does, so the trace log is the same
// with or without it. Empty for a program in Tarnivo's own dialect.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/program_text.h"

// How the source block gives a move: in the coordinates in force, or as one
// of the blocks a controller moves by itself.
enum class MoveFrame : uint8_t {
  kWork,         // X Y Z in the coordinate system in force
  kMachine,      // G53: the axes named, in machine coordinates
  kHome,         // G28: the move to its intermediate point, which the block makes
  kSecondHome,   // G30: the same
  kHomeReached,  // the move on from there to the home position, which G28 or G30 makes
  kWritten,      // the first move of a block written as the source gives it (WrittenBlock)
  kWrittenRest,  // the further moves of that block, which it makes by itself
};

// A block the export writes as the source gives it, where the tool follows
// it: a spline, a spindle-synchronised move, a rigid tap, a probe.
struct WrittenBlock {
  int32_t line = 0;  // the Tarnivo line of its first move
  std::string text;  // "G5.1 X10 Y0 I5 J5", "G33.1 Z-3 K0.5", "G38.2 Z-5"

  bool operator==(const WrittenBlock&) const = default;
};

// The axes a source block names, as bits of LineOrigin::axes.
inline constexpr uint8_t kAxisBit[3] = {1, 2, 4};

struct LineOrigin {
  int32_t sourceLine = -1;  // line of the user's file, from 0; -1 when none
  bool rapid = false;       // a rapid in the source (G0, and the rapids of G28, G53, cycles)
  bool inch = false;        // the source's units at this line are inches
  double feed = 0;          // feed in force, source units a minute; 0 when none was programmed
  int64_t exactZ = 0;       // the programmed Z at the end of the line, in steps
  uint8_t axes = 0;      // the axes the source block names (kAxisBit); 0 for lines it made itself
  uint8_t decimals = 0;  // the most decimals of those axis words as written
  MoveFrame frame = MoveFrame::kWork;
  // The block is G91: its moves are written as increments, which a
  // controller's tool length offset leaves as they are.
  bool incremental = false;
  // The programmed end in the source's units: in the coordinate system in
  // force; for G53 in machine coordinates, for an incremental G28 or G30's
  // intermediate point as written; and an arc's centre in the XY plane.
  std::array<double, 3> end{};
  std::array<double, 2> centre{};

  bool operator==(const LineOrigin&) const = default;
};

struct MachineFunction {
  int32_t beforeLine = 0;   // the Tarnivo line it precedes; the line count when at the end
  int32_t sourceLine = -1;  // line of the user's file, from 0
  // As G-code: "M3 S12000", "M8", "T2 M6", "G4 P1.5", "M0", and the offsets'
  // blocks "G43 H2", "G49", "G55", "G10 L2 P2 Y-50", "G92 Z5".
  std::string text;

  bool operator==(const MachineFunction&) const = default;
};

// Every standard program is translated into millimetres at this many steps
// a millimetre, in X, Y and Z alike.
inline constexpr int32_t kStandardStepsPerMm = 100;

struct ProgramOrigins {
  bool standard = false;                   // false: Tarnivo's own dialect, every table empty
  std::vector<LineOrigin> lines;           // one per Tarnivo line of the loaded program
  std::vector<MachineFunction> functions;  // in program order
  std::vector<WrittenBlock> written;       // by line
  std::string end;     // "M2" or "M30" as the program ends; "" at its text's end
  ProgramText source;  // the user's file, line for line as written

  // The origin of Tarnivo line index, or nullptr for a native program or a
  // line out of range.
  const LineOrigin* Of(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < lines.size() ? &lines[index] : nullptr;
  }
  // The block written at Tarnivo line index, or nullptr.
  const WrittenBlock* WrittenAt(int32_t index) const {
    const auto found =
        std::lower_bound(written.begin(), written.end(), index,
                         [](const WrittenBlock& block, int32_t line) { return block.line < line; });
    return found != written.end() && found->line == index ? &*found : nullptr;
  }
  void Clear() { *this = ProgramOrigins(); }
};
