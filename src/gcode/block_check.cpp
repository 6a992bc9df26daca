// The check phase of the standard reader: one block against the code table.
#include <cmath>
#include <string_view>

#include "gcode/translate.h"

namespace {

constexpr std::string_view kValueLetters = "DFIJNPQRSTXYZ";
constexpr std::string_view kOtherAxes = "ABCUVW";

Diagnostic Fault(int line, const Word& word, std::string message) {
  return {line, word.column, word.Text(), std::move(message)};
}

bool IsArc(Effect motion) {
  return motion == Effect::kArcClockwise || motion == Effect::kArcCounterClockwise;
}

std::optional<Diagnostic> CheckCode(const Word& word, int line, CheckedBlock& out) {
  const Extended tenths = word.value * 10;
  const Extended rounded = std::round(tenths);
  if (word.value < 0 || rounded > 9999 || std::fabs(tenths - rounded) > 1e-6L) {
    return Fault(line, word, word.Text() + ": no such code");
  }
  const int code = static_cast<int>(rounded);
  const std::string name = CodeName(word.letter, code);
  const CodeRow* row = FindCode(word.letter, code);
  if (row == nullptr) return Fault(line, word, name + ": not supported");
  if (row->refusal != nullptr) return Fault(line, word, name + ": " + row->refusal);
  const size_t group = static_cast<size_t>(row->group);
  if (out.codes[group] != nullptr) {
    const std::string& before = out.codeNames[group];
    return Fault(
        line, word,
        before == name ? name + " twice in one block" : before + " and " + name + " in one block");
  }
  out.codes[group] = row;
  out.codeNames[group] = name;
  out.codeColumns[group] = word.column;
  return std::nullopt;
}

std::optional<Diagnostic> CheckValueWord(const Word& word, int line, CheckedBlock& out) {
  const std::string letter(1, word.letter);
  if (word.letter == 'K') {
    return Fault(line, word, "K: arcs are read in the XY plane only, by I and J or by R");
  }
  if (kOtherAxes.find(word.letter) != std::string_view::npos) {
    return Fault(line, word, letter + ": only the X, Y and Z axes are supported");
  }
  if (kValueLetters.find(word.letter) == std::string_view::npos) {
    return Fault(line, word, letter + ": not supported");
  }
  std::optional<Word>& slot = out.values[word.letter - 'A'];
  if (slot) return Fault(line, word, letter + " twice in one block");
  slot = word;
  return std::nullopt;
}

// The first of the given letters present in the block, if any.
const std::optional<Word>* FirstOf(const CheckedBlock& block, std::string_view letters) {
  const std::optional<Word>* first = nullptr;
  for (const char letter : letters) {
    const std::optional<Word>& value = block.Value(letter);
    if (value && (first == nullptr || value->column < (*first)->column)) first = &value;
  }
  return first;
}

// The rules of a whole block: every word has a code that uses it.
std::optional<Diagnostic> CheckUses(const CheckedBlock& block, int line, Effect modalMotion) {
  const CodeRow* motionCode = block.Code(Group::kMotion);
  const Effect motion = motionCode != nullptr ? motionCode->effect : modalMotion;
  const std::optional<Word>* axis = FirstOf(block, "XYZ");
  if (axis != nullptr && motion == Effect::kMotionOff) {
    return Fault(line, **axis,
                 std::string(1, (*axis)->letter) + " without a motion mode (G0, G1, G2, G3)");
  }
  // An arc moves when the block has axis words or names G2 or G3 itself: "G2
  // I5" is a full circle about a centre 5 to the right.
  const bool arc = IsArc(motion) && (axis != nullptr || motionCode != nullptr);
  const std::string arcName = motion == Effect::kArcClockwise ? "G2" : "G3";
  if (const std::optional<Word>* centre = FirstOf(block, "IJR"); centre != nullptr && !arc) {
    return Fault(line, **centre,
                 std::string(1, (*centre)->letter) + " without an arc move (G2, G3)");
  }
  if (arc) {
    const std::optional<Word>& r = block.Value('R');
    if (r && (block.Value('I') || block.Value('J'))) {
      return Fault(line, *r, "R and I/J in one arc: give the centre one way");
    }
    if (!r && !block.Value('I') && !block.Value('J')) {
      return axis != nullptr ? Fault(line, **axis, arcName + " without I, J or R")
                             : block.CodeFault(Group::kMotion, line, " without I, J or R");
    }
    if (const std::optional<Word>& p = block.Value('P')) {
      return Fault(line, *p, "P: arcs of several turns (" + arcName + " with P) are not supported");
    }
  }
  const CodeRow* path = block.Code(Group::kPathControl);
  const bool blending = path != nullptr && path->effect == Effect::kPathBlending;
  const bool dwell = block.Code(Group::kDwell) != nullptr;
  if (const std::optional<Word>& p = block.Value('P'); p && !dwell && !blending) {
    return Fault(line, *p, "P without a code that uses it (G4, G64)");
  }
  if (dwell && !block.Value('P')) {
    return block.CodeFault(Group::kDwell, line, " without P (the dwell time)");
  }
  if (const std::optional<Word>& q = block.Value('Q'); q && !blending) {
    return Fault(line, *q, "Q without a code that uses it (G64)");
  }
  const CodeRow* compensation = block.Code(Group::kCompensation);
  const bool compensationOn =
      compensation != nullptr && compensation->effect != Effect::kCompensationOff;
  if (const std::optional<Word>& d = block.Value('D'); d && !compensationOn) {
    return Fault(line, *d, "D without G41 or G42");
  }
  return std::nullopt;
}

}  // namespace

std::optional<Diagnostic> CheckBlock(const std::vector<Word>& words, int lineNumber,
                                     Effect modalMotion, CheckedBlock& out) {
  out = {};
  for (const Word& word : words) {
    std::optional<Diagnostic> fault = word.letter == 'G' || word.letter == 'M'
                                          ? CheckCode(word, lineNumber, out)
                                          : CheckValueWord(word, lineNumber, out);
    if (fault) return fault;
  }
  return CheckUses(out, lineNumber, modalMotion);
}
