// The translate phase of the standard reader and the reading of a whole
// program: checked blocks become lines of Tarnivo's own dialect.
#include "gcode/translate.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "interp/number_reader.h"

namespace {

constexpr int64_t kMicro = 1'000'000;  // positions are kept in millionths of a unit
// Coordinates stay within this many units, where every one reads back as the
// exact step (a single-precision value times the unit factor) and a move or
// centre offset between two of them does too.
constexpr Extended kMaxCoordinate = 50'000;
// How far an arc's end may lie off its circle, and an R arc's chord beyond
// its diameter, before the arc is refused: a hundredth of a millimetre.
constexpr Extended kArcToleranceMm = 0.01L;
constexpr Extended kMmPerInch = 25.4L;

int StepsPerUnit(bool inch) {
  return inch ? 39 : 100;
}

Extended Units(int64_t micro) {
  return Extended(micro) / kMicro;
}

int64_t Micro(Extended units) {
  return RoundEven(units * kMicro);
}

// The steps of a position: the exact value times the unit factor, rounded to
// nearest with ties to even.
int32_t StepsOf(int64_t micro, int stepsPerUnit) {
  return static_cast<int32_t>(RoundEven(Extended(micro) * stepsPerUnit / kMicro));
}

// Tarnivo's whole-unit Z: below the surface is cutting, above it travel, so a
// fraction is rounded away from 0 (Z-0.3 cuts at -1, Z0.5 travels at 1).
int32_t MappedZ(int64_t micro) {
  const int64_t whole = micro / kMicro;
  if (micro % kMicro == 0) return static_cast<int32_t>(whole);
  return static_cast<int32_t>(micro > 0 ? whole + 1 : whole - 1);
}

// How Tarnivo reads a word's text times its unit factor (before rounding).
Extended TarnivoValue(const std::string& text, int stepsPerUnit) {
  return Extended(stepsPerUnit) * Extended(Single(ReadNumber(text)));
}

// The shortest decimal text of steps / stepsPerUnit (by long division) that
// Tarnivo reads back as steps to within a thousandth of a step: exact for
// coordinates, which are rounded, and for the I and J of a centre.
std::string StepsText(int64_t steps, int stepsPerUnit) {
  const uint64_t magnitude = steps < 0 ? uint64_t(-steps) : uint64_t(steps);
  std::string text = (steps < 0 ? "-" : "") + std::to_string(magnitude / stepsPerUnit);
  uint64_t remainder = magnitude % stepsPerUnit;
  if (remainder == 0) return text;
  text += '.';
  constexpr int kMaxDecimals = 12;
  for (int decimal = 0; decimal < kMaxDecimals && remainder != 0; ++decimal) {
    remainder *= 10;
    text += static_cast<char>('0' + remainder / stepsPerUnit);
    remainder %= stepsPerUnit;
    if (std::fabs(TarnivoValue(text, stepsPerUnit) - Extended(steps)) <= 1e-3L) break;
  }
  return text;
}

// A length for messages: at most four decimals, always with a point.
std::string LengthText(Extended value) {
  char buffer[64];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, double(value), std::chars_format::fixed, 4);
  if (error != std::errc()) return "?";
  std::string text(buffer, end);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

Diagnostic Fault(int line, const Word& word, std::string message) {
  return {line, word.column, word.Text(), std::move(message)};
}

struct Point {
  Extended x = 0, y = 0;
};

Extended Distance(Point a, Point b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// The centre of an arc by R from start to end: positive R the arc of at most
// a half turn, negative R the longer one; clockwise arcs (G2) bend with the
// centre on the right of the chord for positive R.
std::optional<Diagnostic> CentreByRadius(const Word& r, bool clockwise, Point start, Point end,
                                         Extended tolerance, int line, Point& centre) {
  const Extended dx = end.x - start.x;
  const Extended dy = end.y - start.y;
  const Extended chord = std::hypot(dx, dy);
  if (chord == 0) {
    return Fault(line, r, r.Text() + ": start and end are one point; a full circle needs I and J");
  }
  const Extended radius = std::fabs(r.value);
  const Extended half = chord / 2;
  if (half > radius + tolerance) {
    return Fault(line, r,
                 r.Text() + ": radius too small to reach the end point (half the chord is " +
                     LengthText(half) + ")");
  }
  const Extended away = half >= radius ? 0 : std::sqrt(radius * radius - half * half);
  // +1 puts the centre left of the chord, seen from the start.
  const Extended side = (clockwise ? -1 : 1) * (r.value < 0 ? -1 : 1);
  centre = {start.x + dx / 2 - side * away * dy / chord,
            start.y + dy / 2 + side * away * dx / chord};
  return std::nullopt;
}

bool OutOfRange(Extended units) {
  return !(std::fabs(units) <= kMaxCoordinate);
}

// The exact centre of the arc of block from the state's position to target
// (millionths), by R or by I and J; a fault when the words give no arc.
std::optional<Diagnostic> ArcCentre(const CheckedBlock& block, const ReaderState& state,
                                    const int64_t target[3], int line, Point& centre) {
  const bool clockwise = state.motion == Effect::kArcClockwise;
  const Point start{Units(state.x), Units(state.y)};
  const Point end{Units(target[0]), Units(target[1])};
  const Extended tolerance = kArcToleranceMm / (state.inch ? kMmPerInch : 1);
  const std::optional<Word>& r = block.Value('R');
  const std::optional<Word>& i = block.Value('I');
  const std::optional<Word>& j = block.Value('J');
  const Word& centreWord = r ? *r : i ? *i : *j;  // the check asked for one of them
  if (r) {
    if (auto fault = CentreByRadius(*r, clockwise, start, end, tolerance, line, centre)) {
      return fault;
    }
  } else {
    centre = {start.x + (i ? i->value : 0), start.y + (j ? j->value : 0)};
    const Extended radius = Distance(centre, start);
    const Extended endRadius = Distance(centre, end);
    const std::string name = clockwise ? "G2" : "G3";
    if (radius == 0) return Fault(line, centreWord, name + ": I and J give an arc of radius 0");
    if (std::fabs(radius - endRadius) > tolerance) {
      return Fault(line, centreWord,
                   name + ": the end point is not on the arc (radius " + LengthText(radius) +
                       " at the start, " + LengthText(endRadius) + " at the end)");
    }
  }
  if (OutOfRange(centre.x) || OutOfRange(centre.y)) {
    return Fault(line, centreWord,
                 centreWord.Text() + ": the centre lies beyond the machine's range of " +
                     LengthText(kMaxCoordinate) + " units");
  }
  return std::nullopt;
}

// Emits the line that makes Tarnivo's mode code (G70, G90, G41, ...) unless
// the emitted lines have set it already.
void EmitMode(int code, int& emitted, std::vector<std::string>& lines) {
  if (emitted == code) return;
  emitted = code;
  lines.push_back("G" + std::to_string(code));
}

// The move of a block with axis words: a straight line or an arc to the new
// position, from where the state says the tool is.
std::optional<Diagnostic> TranslateMove(const CheckedBlock& block, int line, ReaderState& state,
                                        std::vector<std::string>& lines) {
  if (state.emittedUnits == 0) EmitMode(state.inch ? 70 : 71, state.emittedUnits, lines);
  const int spu = StepsPerUnit(state.inch);
  int64_t target[3] = {state.x, state.y, state.z};
  const char* const kAxes = "XYZ";
  for (int axis = 0; axis < 3; ++axis) {
    const std::optional<Word>& word = block.Value(kAxes[axis]);
    if (!word) continue;
    const Extended value = word->value + (state.incremental ? Units(target[axis]) : 0);
    if (OutOfRange(value)) {
      return Fault(line, *word,
                   word->Text() + ": beyond the machine's range of " + LengthText(kMaxCoordinate) +
                       " units");
    }
    target[axis] = Micro(value);
  }
  const int32_t stepX = StepsOf(target[0], spu);
  const int32_t stepY = StepsOf(target[1], spu);
  const int32_t zUnits = MappedZ(target[2]);

  const bool relative = state.emittedDistance == 91;
  const auto coordinates = [&] {
    return " X" + StepsText(relative ? int64_t{stepX} - state.stepX : stepX, spu) + " Y" +
           StepsText(relative ? int64_t{stepY} - state.stepY : stepY, spu) + " Z" +
           std::to_string(relative ? int64_t{zUnits} - state.zUnits : zUnits);
  };

  std::string move = "G01" + coordinates();
  if (state.motion == Effect::kArcClockwise || state.motion == Effect::kArcCounterClockwise) {
    Point centre;
    if (auto fault = ArcCentre(block, state, target, line, centre)) return fault;
    const int64_t centreX = StepsOf(Micro(centre.x), spu);
    const int64_t centreY = StepsOf(Micro(centre.y), spu);
    const bool sameStep = stepX == state.stepX && stepY == state.stepY;
    const bool sameEnd = target[0] == state.x && target[1] == state.y;
    const bool centreOnStart = centreX == state.stepX && centreY == state.stepY;
    // An arc shorter than a step would read as a full circle, and one of a
    // radius under half a step has no circle: both are stepped as the
    // straight move they are at this resolution.
    if (!(sameStep && !sameEnd) && !centreOnStart) {
      move = (state.motion == Effect::kArcClockwise ? "G02" : "G03") + coordinates() + " I" +
             StepsText(centreX - state.stepX, spu) + " J" + StepsText(centreY - state.stepY, spu);
    }
  }
  lines.push_back(move);
  state.x = target[0];
  state.y = target[1];
  state.z = target[2];
  state.stepX = stepX;
  state.stepY = stepY;
  state.zUnits = zUnits;
  return std::nullopt;
}

// The position in the other unit, when a block switches units.
int64_t Converted(int64_t micro, bool toInch) {
  return RoundEven(toInch ? Extended(micro) / kMmPerInch : Extended(micro) * kMmPerInch);
}

// Calls onLine(text, number) for every physical line: a line ends at CR, at
// LF, or at CR LF.
template <typename OnLine>
void ForEachPhysicalLine(std::string_view text, OnLine onLine) {
  size_t start = 0;
  int number = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    if (!onLine(text.substr(start, end - start), ++number)) return;
    start = end + 1;
    if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') {
      ++start;
    }
  }
}

// What the block says beyond its Tarnivo lines, appended from firstLine on:
// their origins, and its machine functions before them.
void NoteOrigins(const CheckedBlock& block, int number, const ReaderState& state, size_t firstLine,
                 double& feed, StandardProgram& program) {
  if (const auto& f = block.Value('F')) feed = double(f->value);
  const auto word = [&](char letter) {
    const auto& w = block.Value(letter);
    return w ? std::string(1, letter) + w->number : std::string();
  };
  std::string text;
  for (const Group group :
       {Group::kToolChange, Group::kSpindle, Group::kCoolant, Group::kDwell, Group::kStop}) {
    if (block.Code(group) == nullptr || block.Code(group)->effect == Effect::kEnd) continue;
    const std::string& name = block.codeNames[static_cast<size_t>(group)];
    text = group == Group::kToolChange ? word('T') + " " + name
           : group == Group::kSpindle  ? name + (word('S').empty() ? "" : " " + word('S'))
           : group == Group::kDwell    ? name + " " + word('P')
                                       : name;
    program.origins.functions.push_back({static_cast<int32_t>(firstLine), number - 1, text});
  }
  const int spu = StepsPerUnit(state.inch);
  for (size_t i = firstLine; i < program.lines.size(); ++i) {
    const bool move = program.lines[i].rfind("G0", 0) == 0 && program.lines[i].size() > 3;
    program.origins.lines.push_back({number - 1, move && state.motion == Effect::kRapid, state.inch,
                                     move ? feed : 0, RoundEven(Extended(state.z) * spu / kMicro)});
  }
}

}  // namespace

std::optional<Diagnostic> TranslateBlock(const CheckedBlock& block, int lineNumber,
                                         ReaderState& state, std::vector<std::string>& out) {
  ReaderState next = state;
  std::vector<std::string> lines;
  if (const CodeRow* units = block.Code(Group::kUnits)) {
    const bool inch = units->effect == Effect::kInch;
    if (inch != next.inch) {
      next.x = Converted(next.x, inch);
      next.y = Converted(next.y, inch);
      next.z = Converted(next.z, inch);
      next.inch = inch;
    }
    EmitMode(inch ? 70 : 71, next.emittedUnits, lines);
  }
  if (const CodeRow* distance = block.Code(Group::kDistance)) {
    next.incremental = distance->effect == Effect::kIncremental;
    EmitMode(next.incremental ? 91 : 90, next.emittedDistance, lines);
  }
  if (const CodeRow* compensation = block.Code(Group::kCompensation)) {
    const int code = compensation->effect == Effect::kCompensationLeft    ? 41
                     : compensation->effect == Effect::kCompensationRight ? 42
                                                                          : 40;
    EmitMode(code, next.emittedCompensation, lines);
  }
  const CodeRow* motion = block.Code(Group::kMotion);
  const bool namesArc = motion != nullptr && (motion->effect == Effect::kArcClockwise ||
                                              motion->effect == Effect::kArcCounterClockwise);
  if (motion != nullptr) next.motion = motion->effect;
  if (block.Value('X') || block.Value('Y') || block.Value('Z') || namesArc) {
    if (auto fault = TranslateMove(block, lineNumber, next, lines)) return fault;
  }
  if (const CodeRow* stop = block.Code(Group::kStop);
      stop != nullptr && stop->effect == Effect::kEnd) {
    lines.push_back(stop->first == 20 ? "M02" : "M30");
    next.ended = true;
  }
  state = next;
  out.insert(out.end(), lines.begin(), lines.end());
  return std::nullopt;
}

StandardProgram TranslateProgram(std::string_view text) {
  StandardProgram program;
  ReaderState state;
  double feed = 0;
  bool started = false;  // a word or a "%" was met
  ForEachPhysicalLine(text, [&](std::string_view line, int number) {
    LexedLine lexed;
    std::optional<Diagnostic> fault = LexLine(line, number, lexed);
    if (!fault && lexed.percent) {
      // The first "%" opens the program, the next one ends it.
      if (started) return false;
      started = true;
      return true;
    }
    if (!fault && !lexed.words.empty()) {
      started = true;
      CheckedBlock block;
      fault = CheckBlock(lexed.words, number, state.motion, block);
      const size_t firstLine = program.lines.size();
      if (!fault) fault = TranslateBlock(block, number, state, program.lines);
      if (!fault) NoteOrigins(block, number, state, firstLine, feed, program);
    }
    if (fault) {
      if (program.diagnostics.size() == kMaxDiagnostics) {
        program.diagnostics.push_back(
            {number, 0, "",
             "more than " + std::to_string(kMaxDiagnostics) + " faults: reading stopped"});
        return false;
      }
      program.diagnostics.push_back(std::move(*fault));
    }
    return !state.ended;
  });
  if (!program.diagnostics.empty()) program.lines.clear();
  std::vector<std::string> source;
  ForEachPhysicalLine(text, [&](std::string_view line, int) {
    source.emplace_back(line);
    return true;
  });
  program.origins.source = ProgramText(source);
  return program;
}
