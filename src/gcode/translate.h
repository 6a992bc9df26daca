// The standard reader's last two phases and the whole of it: a program in the
// common RS274/NGC style becomes the lines of an equivalent program in
// Tarnivo's own dialect, which then loads and runs like any other.
//
// - check (block_check.cpp): one line's words against the code table: one
//   code per modal group, no word twice, no word without a code that uses it.
//   It reads the modal motion but never changes any state.
// - translate (translate.cpp): a checked block and the modal state become
//   Tarnivo lines: within a block the units (G70, G71), the distance mode
//   (G90, G91), the compensation (G40, G41, G42) and then the move, each a
//   line of its own. Every move gives X, Y and Z (Tarnivo reads a missing
//   word as 0), arcs by R become arcs by I and J, and the coordinates are
//   whole steps computed from the exact position, so incremental programs do
//   not drift. The state changes only for a block that translated cleanly.
//
// Z: Tarnivo's Z is whole units and its sign says whether the tool cuts. A
// standard Z is rounded away from 0 to the next whole unit: Z-0.3 becomes -1
// (cutting), Z0.5 becomes 1 (above the work), Z0 stays 0, whole values stay.
//
// Reads no files and never touches Machine.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/program_origins.h"
#include "gcode/code_table.h"
#include "gcode/diagnostic.h"
#include "gcode/words.h"

// One line's words, checked: its codes by modal group and its value words by
// letter.
struct CheckedBlock {
  std::array<const CodeRow*, kGroupCount> codes{};
  std::array<std::string, kGroupCount> codeNames{};  // "G1", "M30"
  std::array<int, kGroupCount> codeColumns{};
  std::array<std::optional<Word>, 26> values{};
  const CodeRow* Code(Group group) const { return codes[static_cast<size_t>(group)]; }
  const std::optional<Word>& Value(char letter) const { return values[letter - 'A']; }
  // A diagnostic about the code of group, which the block holds.
  Diagnostic CodeFault(Group group, int line, const std::string& message) const {
    const auto index = static_cast<size_t>(group);
    return {line, codeColumns[index], codeNames[index], codeNames[index] + message};
  }
};

// Checks words (one physical line, lineNumber) with modalMotion the motion in
// force before it (Effect::kMotionOff when there is none).
std::optional<Diagnostic> CheckBlock(const std::vector<Word>& words, int lineNumber,
                                     Effect modalMotion, CheckedBlock& out);

// What the standard program has set so far, and where the emitted Tarnivo
// lines leave Tarnivo's own modes and tool.
struct ReaderState {
  Effect motion = Effect::kMotionOff;
  bool inch = false;  // metric until G20
  bool incremental = false;
  // The position in millionths of the current unit, exactly as programmed.
  int64_t x = 0, y = 0, z = 0;
  // Tarnivo's modes as the emitted lines set them: 0 while none was emitted.
  int emittedUnits = 0;         // 70 or 71
  int emittedDistance = 0;      // 90 or 91
  int emittedCompensation = 0;  // 40, 41 or 42
  // Tarnivo's tool after the emitted lines: X and Y in steps, Z in units.
  int32_t stepX = 0, stepY = 0, zUnits = 0;
  bool ended = false;  // M2 or M30 was read
};

// Appends the Tarnivo lines of block to out and commits the state; on a fault
// neither changes.
std::optional<Diagnostic> TranslateBlock(const CheckedBlock& block, int lineNumber,
                                         ReaderState& state, std::vector<std::string>& out);

struct StandardProgram {
  std::vector<std::string> lines;       // Tarnivo lines; empty when refused
  ProgramOrigins origins;               // of each line, and the machine functions
  std::vector<Diagnostic> diagnostics;  // every fault, up to kMaxDiagnostics and one more
};

// At most this many faults are collected; a further one ends the reading with
// a last record saying so.
inline constexpr size_t kMaxDiagnostics = 20;

// The whole program text: lines end at CR, CR LF or LF; a "%" line before the
// first word opens the program and the next one ends it; M2 and M30 end it.
StandardProgram TranslateProgram(std::string_view text);
