// The check phase of the standard reader: one line's words against the code
// table: one code per modal group (G80 beside another motion code gives way
// to it), no word twice, axis words only where a code takes them, arcs with
// a centre, and no axes but X, Y and Z. Never changes any state and never
// touches Machine.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "gcode/code_table.h"
#include "gcode/diagnostic.h"
#include "gcode/words.h"

// One line's words, checked: its codes by modal group and its value words by
// letter.
struct CheckedBlock {
  std::array<int, kGroupCount> codes{};      // the code as written, in tenths, or -1
  std::array<uint8_t, kGroupCount> modes{};  // the mode each code names
  std::array<int, kGroupCount> codeColumns{};
  std::array<std::optional<Word>, 26> values{};
  std::vector<int> otherM;  // M codes without a row, in tenths

  CheckedBlock() { codes.fill(-1); }
  // The code as written: for messages, which name it as the program does.
  int Code(Group group) const { return codes[static_cast<size_t>(group)]; }
  bool Has(Group group) const { return Code(group) >= 0; }
  // The mode the block's code of Mode's group names, if it has one.
  template <GroupMode Mode>
  std::optional<Mode> Get() const {
    if (!Has(kGroupOf<Mode>)) return std::nullopt;
    return static_cast<Mode>(modes[static_cast<size_t>(kGroupOf<Mode>)]);
  }
  const std::optional<Word>& Value(char letter) const { return values[letter - 'A']; }
  bool HasAxis() const { return Value('X') || Value('Y') || Value('Z'); }
};

// Checks words (one physical line, lineNumber) with modalMotion the motion
// mode in force before it.
std::optional<Diagnostic> CheckBlock(const std::vector<Word>& words, int lineNumber,
                                     MotionMode modalMotion, CheckedBlock& out);
