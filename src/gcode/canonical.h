// What the interpreter of a standard program hands on: canonical moves (a
// rapid, a feed move or an arc, with its end, centre, feed and source line),
// the compensation switches, the machine functions and the end, in program
// order. Positions are in the program's units at that moment, in the
// machine's frame (every offset applied). Never touches Machine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/program_origins.h"
#include "gcode/modes.h"

struct Vec3 {
  double x = 0, y = 0, z = 0;
  double& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
  double operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
  bool operator==(const Vec3&) const = default;
};

// What the block that made a move says of it beyond its end: the axes it
// names (kAxisBit), the most decimals it writes them with, and whether it is
// a G53, G28 or G30 move, or one the export writes as the block gives it.
// Empty for the moves the interpreter adds (cycles,
// the arcs outside the XY plane in pieces).
struct SourceWords {
  uint8_t axes = 0;
  uint8_t decimals = 0;
  MoveFrame frame = MoveFrame::kWork;
  Vec3 values;       // the named axes as written (G53: machine coordinates)
  std::string text;  // kWritten: the block as the export writes it
  bool operator==(const SourceWords&) const = default;
};

enum class CanonKind : uint8_t { kRapid, kFeed, kArcClockwise, kArcCounterClockwise };

struct CanonMove {
  CanonKind kind = CanonKind::kFeed;
  Vec3 end;
  // Arcs: the centre in the plane's two axes (X Y in G17, Z X in G18, Y Z in
  // G19), the plane and the whole turns beyond the first.
  double centreA = 0, centreB = 0;
  Plane plane = Plane::kXY;
  int turns = 0;
  double feed = 0;  // program units a minute; 0 when none was programmed
  LengthUnits units = LengthUnits::kMillimetre;
  DistanceMode distance = DistanceMode::kAbsolute;  // the program's at this move
  int sourceLine = 0;                               // from 0
  SourceWords words;
  bool operator==(const CanonMove&) const = default;
};

// How a program ends: at the end of its text (a closing "%" or M99 in the
// main program too), at M2 or at M30.
enum class ProgramEnd : uint8_t { kEndOfText, kEnd, kEndAndRewind };

// Where the moves go. A move that cannot be taken returns why.
class MoveSink {
 public:
  virtual ~MoveSink() = default;
  virtual std::optional<std::string> Move(const CanonMove& move) = 0;
  // Cutter compensation as it applies (off outside the XY plane).
  virtual void Compensation(CompensationSide side, int sourceLine) = 0;
  // A machine function as G-code ("M3 S12000", "T2 M6", "G4 P1.5", "M0").
  virtual void Function(const std::string& text, int sourceLine) = 0;
  virtual void End(ProgramEnd end, int sourceLine) = 0;
};
