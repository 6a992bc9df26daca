// What the interpreter of a standard program hands on: canonical moves (a
// rapid, a feed move or an arc, with its end, centre, feed and source line),
// the compensation switches, the machine functions and the end, in program
// order. Positions are in the program's units at that moment, in the
// machine's frame (every offset applied). Never touches Machine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct Vec3 {
  double x = 0, y = 0, z = 0;
  double& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
  double operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
  bool operator==(const Vec3&) const = default;
};

enum class CanonKind : uint8_t { kRapid, kFeed, kArcClockwise, kArcCounterClockwise };

struct CanonMove {
  CanonKind kind = CanonKind::kFeed;
  Vec3 end;
  // Arcs: the centre in the plane's two axes (X Y in G17, Z X in G18, Y Z in
  // G19), the plane (17, 18, 19) and the whole turns beyond the first.
  double centreA = 0, centreB = 0;
  int plane = 17;
  int turns = 0;
  double feed = 0;  // program units a minute; 0 when none was programmed
  bool inch = false;
  bool incremental = false;  // the program's distance mode (G91) at this move
  int sourceLine = 0;        // from 0
  bool operator==(const CanonMove&) const = default;
};

// Where the moves go. A move that cannot be taken returns why.
class MoveSink {
 public:
  virtual ~MoveSink() = default;
  virtual std::optional<std::string> Move(const CanonMove& move) = 0;
  // Cutter compensation: 40, 41 or 42.
  virtual void Compensation(int code, int sourceLine) = 0;
  // A machine function as G-code ("M3 S12000", "T2 M6", "G4 P1.5", "M0").
  virtual void Function(const std::string& text, int sourceLine) = 0;
  // The program's end: 2 for M2, 30 for M30, 0 for the end of the file, a
  // closing "%" or M99 in the main program.
  virtual void End(int code, int sourceLine) = 0;
};
