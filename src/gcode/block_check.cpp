/*
 * Sorts one line's words into a CheckedBlock and returns the first fault found. CheckBlock sends G
 * and M words to CheckCode, which files them by modal group, and the others to CheckValueWord,
 * which files them by letter. Once every word is stored, CheckUses judges the combination, with
 * the modal motion standing in when the block names none. The result is complete only if no fault
 * is returned.
 */
#include "gcode/block_check.h"

#include <cmath>
#include <string_view>

namespace {

constexpr std::string_view kValueLetters = "DEFHIJKLNPQRSTXYZ";
constexpr std::string_view kOtherAxes = "ABCUVW";

Diagnostic Fault(int line, const Word& word, std::string message) {
  return {line, word.column, word.Text(), std::move(message)};
}

// The non-modal codes that take the axis words for themselves.
bool TakesAxes(std::optional<NonModalCode> nonModal) {
  // G53 is left out because its axis words still belong to the motion. With no non-modal code each
  // comparison is false.
  return nonModal == NonModalCode::kSetCoordinates || nonModal == NonModalCode::kHome ||
         nonModal == NonModalCode::kSecondHome || nonModal == NonModalCode::kAxisOffsets;
}

std::optional<Diagnostic> CheckCode(const Word& word, int line, CheckedBlock& out) {
  const double tenths = word.value * 10;
  const double rounded = std::round(tenths);
  // Codes are kept as whole tenths, so G38.2 becomes 382. Rounding absorbs the binary error of the
  // decimal value, while G1.25 gives 12.5 tenths and is refused.
  if (word.value < 0 || rounded > 9999 || std::fabs(tenths - rounded) > 1e-3) {
    return Fault(line, word, word.Text() + ": no such code");
  }
  const int code = static_cast<int>(rounded);
  const std::string name = CodeName(word.letter, code);
  const CodeRow* row = FindCode(word.letter, code);
  if (row == nullptr) {
    if (word.letter == 'M') {
      // An M code without a row is not a fault here: it is collected for the caller, whereas an
      // unknown G code is refused.
      out.otherM.push_back(code);
      return std::nullopt;
    }
    return Fault(line, word, name + ": not supported");
  }
  if (row->refusal != nullptr) return Fault(line, word, name + ": " + row->refusal);
  const size_t group = static_cast<size_t>(row->group);
  // A free group holds -1, because 0 is a real code (G0, M0).
  if (out.codes[group] >= 0) {
    const int before = out.codes[group];
    // "G0 G80 X1" moves: G80 gives way to the other motion code.
    if (row->group == Group::kMotion) {
      const MotionMode earlier = *out.Get<MotionMode>();
      const auto motion = static_cast<MotionMode>(row->mode);
      if (earlier != motion &&
          (earlier == MotionMode::kCyclesOff || motion == MotionMode::kCyclesOff)) {
        // Whichever order they come in, the other motion code stays: "G80 G0" overwrites the G80,
        // "G0 G80" drops it. In "G80 G0 G1" the G0 has already taken the place, so the G1 is
        // refused as a second motion code.
        if (motion != MotionMode::kCyclesOff) {
          out.codes[group] = code;
          out.modes[group] = row->mode;
          out.codeColumns[group] = word.column;
        }
        return std::nullopt;
      }
    }
    const std::string beforeName = CodeName(word.letter, before);
    return Fault(line, word,
                 before == code ? name + " twice in one block"
                                : beforeName + " and " + name + " in one block");
  }
  out.codes[group] = code;
  out.modes[group] = row->mode;
  out.codeColumns[group] = word.column;
  return std::nullopt;
}

std::optional<Diagnostic> CheckValueWord(const Word& word, int line, CheckedBlock& out) {
  const std::string letter(1, word.letter);
  if (kOtherAxes.find(word.letter) != std::string_view::npos) {
    return Fault(line, word, letter + ": only the X, Y and Z axes are supported");
  }
  // This test must come before the slot is indexed: it lets through only capital letters, which
  // keeps the index within the 26 slots.
  if (kValueLetters.find(word.letter) == std::string_view::npos) {
    return Fault(line, word, letter + ": not supported");
  }
  std::optional<Word>& slot = out.values[word.letter - 'A'];
  if (slot) return Fault(line, word, letter + " twice in one block");
  slot = word;
  return std::nullopt;
}

// The first of the given letters present in the block, if any.
const Word* FirstOf(const CheckedBlock& block, std::string_view letters) {
  const Word* first = nullptr;
  for (const char letter : letters) {
    const std::optional<Word>& value = block.Value(letter);
    // The smallest column wins, not the order of the letters asked for, so a message points at the
    // leftmost word. The pointer refers into block and is valid only as long as block is.
    if (value && (first == nullptr || value->column < first->column)) first = &*value;
  }
  return first;
}

std::optional<Diagnostic> CheckUses(const CheckedBlock& block, int line, MotionMode modalMotion) {
  const std::optional<NonModalCode> nonModal = block.Get<NonModalCode>();
  const bool explicitMotion = block.Has(Group::kMotion);
  const MotionMode motion = block.Get<MotionMode>().value_or(modalMotion);
  const Word* axis = FirstOf(block, "XYZ");
  if (axis != nullptr && TakesAxes(nonModal)) {
    // "G92 X0" is accepted while G1 is merely modal, since the axes then go to the G92. "G1 G92
    // X0" is refused because both codes are in the block and claim X; a G80 claims nothing and may
    // stand beside it.
    if (explicitMotion && motion != MotionMode::kCyclesOff) {
      const std::string name = CodeName('G', block.Code(Group::kNonModal));
      return Fault(line, *axis,
                   name + " and " + CodeName('G', block.Code(Group::kMotion)) +
                       " in one block both take the axes");
    }
    return std::nullopt;
  }
  // This is reached only when no non-modal code has claimed the axes, so the words would need a
  // motion that G80 has switched off.
  if (axis != nullptr && motion == MotionMode::kCyclesOff) {
    return Fault(line, *axis,
                 std::string(1, axis->letter) + " without a motion mode (G0, G1, G2, G3)");
  }
  if (nonModal == NonModalCode::kMachineCoordinates && motion != MotionMode::kRapid &&
      motion != MotionMode::kFeed) {
    return Diagnostic{line, block.codeColumns[static_cast<size_t>(Group::kNonModal)], "G53",
                      "G53 moves only with G0 or G1 in its block"};
  }
  // An arc moves when the block has axis words or names G2 or G3 itself: "G2
  // I5" is a full circle about a centre 5 to the right.
  if (IsArc(motion) && (axis != nullptr || explicitMotion)) {
    const std::string name = CodeName(motion);
    const std::optional<Word>& r = block.Value('R');
    const Word* centre = FirstOf(block, "IJK");
    if (r && centre != nullptr) {
      return Fault(line, *r, "R and I/J/K in one arc: give the centre one way");
    }
    if (!r && centre == nullptr) {
      // With no axis word to point at, as in a bare "G2", the fault is placed at the column of the
      // motion code.
      return axis != nullptr
                 ? Fault(line, *axis, name + " without I, J, K or R")
                 : Diagnostic{line, block.codeColumns[static_cast<size_t>(Group::kMotion)], name,
                              name + " without I, J, K or R"};
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<Diagnostic> CheckBlock(const std::vector<Word>& words, int lineNumber,
                                     MotionMode modalMotion, CheckedBlock& out) {
  // The caller may reuse one CheckedBlock for many lines, so codes and values left from an earlier
  // line are cleared; otherwise they would count as duplicates.
  out = CheckedBlock();
  for (const Word& word : words) {
    std::optional<Diagnostic> fault = word.letter == 'G' || word.letter == 'M'
                                          ? CheckCode(word, lineNumber, out)
                                          : CheckValueWord(word, lineNumber, out);
    if (fault) return fault;
  }
  // Words may stand in any order on a line, so how they fit together can be judged only after the
  // loop.
  return CheckUses(out, lineNumber, modalMotion);
}
