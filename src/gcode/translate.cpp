#include "gcode/translate.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "base/real.h"
#include "gcode/interpreter.h"
#include "gcode/source_words.h"

namespace {

constexpr double kStepsPerMm = kStandardStepsPerMm;
constexpr double kMmPerInch = 25.4;
// Positions stay within this many millimetres, where every one reads back
// as the exact step (a single-precision value times 100) and a move or
// centre offset between two of them does too.
constexpr double kMaxMm = 50'000;
// At most this many Tarnivo lines: some 60 bytes each with their origins.
// The interpreter refuses a cycle that would make more moves than that.
constexpr size_t kMaxLines = Limits{}.moves;
// An arc outside the XY plane becomes at most this many straight moves.
constexpr double kMaxArcLines = 100'000;

double Mm(double value, LengthUnits units) {
  return units == LengthUnits::kInch ? value * kMmPerInch : value;
}

// Tarnivo's own codes for the modes its lines set.
const char* TarnivoCode(LengthUnits units) {
  return units == LengthUnits::kInch ? "G70" : "G71";
}

const char* TarnivoCode(CompensationSide side) {
  switch (side) {
    case CompensationSide::kLeft:
      return "G41";
    case CompensationSide::kRight:
      return "G42";
    case CompensationSide::kOff:
      break;
  }
  return "G40";
}

const char* TarnivoCode(ProgramEnd end) {
  return end == ProgramEnd::kEndAndRewind ? "M30" : "M02";
}

// Every program is stepped in millimetres, at 100 steps a millimetre.
constexpr LengthUnits kSteppedUnits = LengthUnits::kMillimetre;

int64_t StepsOf(double mm) {
  return RoundEven(Extended(mm) * kStepsPerMm);
}

// steps / 100 as the shortest decimal ("12.5", "-0.07", "3").
void AppendSteps(std::string& text, int64_t steps) {
  if (steps < 0) text += '-';
  const uint64_t magnitude = steps < 0 ? uint64_t(-steps) : uint64_t(steps);
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude / 100).ptr;
  text.append(buffer, end);
  const unsigned cents = magnitude % 100;
  if (cents != 0) {
    text += '.';
    text += static_cast<char>('0' + cents / 10);
    if (cents % 10 != 0) text += static_cast<char>('0' + cents % 10);
  }
}

}  // namespace

ProgramText SourceLines(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  ProgramText lines;
  // One allocation for a program of millions of lines.
  lines.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1, text.size());
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
    if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') {
      ++start;
    }
  }
  return lines;
}

void TarnivoLines::Line(std::string_view text, const CanonMove* move, int sourceLine) {
  if (!started_) {
    started_ = true;
    lines_.push_back(TarnivoCode(kSteppedUnits));
    origins_.lines.push_back(
        {sourceLine, false, move != nullptr && move->units == LengthUnits::kInch, 0, 0});
  }
  lines_.push_back(text);
  LineOrigin origin;
  origin.sourceLine = sourceLine;
  origin.inch = (move != nullptr ? move->units : units_) == LengthUnits::kInch;
  origin.exactZ = at_.exactZ;
  if (move != nullptr) {
    origin.rapid = move->kind == CanonKind::kRapid;
    origin.feed = origin.rapid ? 0 : move->feed;
    TakeSourceWords(*move, static_cast<int32_t>(lines_.size()) - 1, origin, origins_.written);
  }
  origins_.lines.push_back(origin);
}

std::optional<std::string> TarnivoLines::Move(const CanonMove& move) {
  if (lines_.size() >= kMaxLines) {
    return "the program makes more than " + std::to_string(kMaxLines) +
           " lines of moves: too large to run";
  }
  for (int axis = 0; axis < 3; ++axis) {
    if (!(std::fabs(Mm(move.end[axis], move.units)) <= kMaxMm)) {
      return std::string("the move's ") + "XYZ"[axis] + " lies beyond the machine's range of " +
             "50000 mm";
    }
  }
  const bool arc =
      move.kind == CanonKind::kArcClockwise || move.kind == CanonKind::kArcCounterClockwise;
  if (arc && move.plane != Plane::kXY) {
    ArcAsLines(move);
  } else {
    Steps end;
    end.x = StepsOf(Mm(move.end.x, move.units));
    end.y = StepsOf(Mm(move.end.y, move.units));
    end.exactZ = StepsOf(Mm(move.end.z, move.units));
    if (arc) {
      Arc(move, end);
    } else {
      Straight(move, end);
    }
  }
  exact_ = move.end;
  units_ = move.units;
  return std::nullopt;
}

void TarnivoLines::AppendEnd(const Steps& end) {
  text_ += " X";
  AppendSteps(text_, end.x);
  text_ += " Y";
  AppendSteps(text_, end.y);
  text_ += " Z";
  AppendSteps(text_, end.exactZ);
}

void TarnivoLines::Straight(const CanonMove& move, const Steps& end) {
  text_ = "G01";
  AppendEnd(end);
  at_ = end;
  Line(text_, &move, move.sourceLine);
}

void TarnivoLines::Arc(const CanonMove& move, const Steps& end) {
  const int64_t centreX = StepsOf(Mm(move.centreA, move.units));
  const int64_t centreY = StepsOf(Mm(move.centreB, move.units));
  const bool sameStep = end.x == at_.x && end.y == at_.y;
  const bool sameEnd = move.end.x == exact_.x && move.end.y == exact_.y;
  const bool centreOnStart = centreX == at_.x && centreY == at_.y;
  // An arc shorter than a step would read as a full circle, and one of a
  // radius under a step has no circle: both are stepped as the straight
  // move they are at this resolution.
  if ((sameStep && !sameEnd) || centreOnStart) {
    Straight(move, end);
    return;
  }
  const char* code = move.kind == CanonKind::kArcClockwise ? "G02" : "G03";
  const auto arcLine = [&](const Steps& to) {
    text_ = code;
    AppendEnd(to);
    text_ += " I";
    AppendSteps(text_, centreX - at_.x);
    text_ += " J";
    AppendSteps(text_, centreY - at_.y);
    at_ = to;
    Line(text_, &move, move.sourceLine);
  };
  // The whole turns of G2/G3 P.. go first, each a full circle back to its start.
  for (int turn = 0; turn < move.turns; ++turn) arcLine(at_);
  arcLine(end);
}

void TarnivoLines::ArcAsLines(const CanonMove& move) {
  // The plane's axes: Z X in G18, Y Z in G19; the third moves linearly.
  const auto [a, b, c] = AxesOf(move.plane);
  const bool inch = move.units == LengthUnits::kInch;
  const double scale = (inch ? kMmPerInch : 1) * kStepsPerMm;  // steps a unit
  Vec3 start = exact_;
  if (units_ != move.units) {
    for (int axis = 0; axis < 3; ++axis)
      start[axis] = inch ? start[axis] / kMmPerInch : start[axis] * kMmPerInch;
  }
  const double radius = std::hypot(start[a] - move.centreA, start[b] - move.centreB);
  const double startAngle = std::atan2(start[b] - move.centreB, start[a] - move.centreA);
  const double endAngle = std::atan2(move.end[b] - move.centreB, move.end[a] - move.centreA);
  const bool clockwise = move.kind == CanonKind::kArcClockwise;
  double sweep = clockwise ? startAngle - endAngle : endAngle - startAngle;
  while (sweep <= 1e-12) sweep += 2 * std::numbers::pi;
  while (sweep > 2 * std::numbers::pi + 1e-12) sweep -= 2 * std::numbers::pi;
  sweep += 2 * std::numbers::pi * move.turns;
  // Chords whose middle stays within half a step of the arc.
  const double radiusSteps = radius * scale;
  double count = 1;
  if (radiusSteps > 0.5) {
    const double angle = 2 * std::acos(1 - 0.5 / radiusSteps);
    count = std::min(kMaxArcLines, std::ceil(sweep / angle));
  }
  const int lines = static_cast<int>(count);
  const double endRadius = std::hypot(move.end[a] - move.centreA, move.end[b] - move.centreB);
  for (int i = 1; i <= lines; ++i) {
    const double t = double(i) / lines;
    CanonMove piece = move;
    piece.kind = CanonKind::kFeed;
    if (i > 1) piece.words = LaterPiece(move.words);
    if (i < lines) {
      const double angle = startAngle + (clockwise ? -1 : 1) * sweep * t;
      const double r = radius + (endRadius - radius) * t;
      piece.end[a] = move.centreA + r * std::cos(angle);
      piece.end[b] = move.centreB + r * std::sin(angle);
      piece.end[c] = start[c] + (move.end[c] - start[c]) * t;
    }
    Steps end;
    end.x = StepsOf(Mm(piece.end.x, move.units));
    end.y = StepsOf(Mm(piece.end.y, move.units));
    end.exactZ = StepsOf(Mm(piece.end.z, move.units));
    Straight(piece, end);
  }
}

void TarnivoLines::Compensation(CompensationSide side, int sourceLine) {
  if (side == compensation_) return;
  compensation_ = side;
  Line(TarnivoCode(side), nullptr, sourceLine);
}

void TarnivoLines::Function(const std::string& text, int sourceLine) {
  origins_.functions.push_back({static_cast<int32_t>(lines_.size()), sourceLine, text});
}

void TarnivoLines::End(ProgramEnd end, int sourceLine) {
  if (end != ProgramEnd::kEndOfText) Line(TarnivoCode(end), nullptr, sourceLine);
  origins_.end = ProgramEndCode(end);
}

StandardProgram TranslateProgram(std::string_view text) {
  StandardProgram program;
  program.origins.standard = true;
  program.origins.source = SourceLines(text);
  // A straight program makes about one Tarnivo line of some 24 characters a
  // source line; loops make more, and the buffers grow from there.
  const size_t sourceLines = program.origins.source.size();
  program.lines.reserve(sourceLines + 2, 24 * sourceLines);
  program.origins.lines.reserve(sourceLines + 2);
  TarnivoLines sink(program.lines, program.origins);
  Interpreter interpreter(program.origins.source, sink);
  if (std::optional<Diagnostic> fault = interpreter.Run()) {
    program.diagnostics.push_back(std::move(*fault));
    program.lines.clear();
    program.origins.lines.clear();
    program.origins.functions.clear();
  }
  program.notes = interpreter.Notes();
  return program;
}
