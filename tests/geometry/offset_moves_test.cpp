// The moves of tool-radius compensation as the constructions hand them over:
// a program's simulation pass runs with a recorder in place of the steppers,
// which puts the tool at the end of each move and keeps the move. The tool
// radius is 1 mm, 100 steps; the offset points are worked out by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "core/machine.h"
#include "core/silent_panel.h"
#include "drive/offset_move.h"
#include "support/recording_canvas.h"
#include "support/temp_dir.h"

namespace {

// One move of the simulation pass.
struct Move {
  bool arc = false;
  Point2 to;
  int32_t z = 0;
  Point2 center;  // arcs
  int32_t radius = 0;
  int32_t dir = 0;  // 1 clockwise

  bool operator==(const Move&) const = default;
};

Move Line(int32_t x, int32_t y, int32_t z) {
  return {false, {x, y}, z, {}, 0, 0};
}

Move Arc(Point2 center, int32_t radius, int32_t dir, int32_t x, int32_t y, int32_t z) {
  return {true, {x, y}, z, center, radius, dir};
}

void PrintTo(const Move& m, std::ostream* os) {
  if (m.arc) {
    *os << (m.dir == 1 ? "clockwise" : "counter-clockwise") << " arc about (" << m.center.X << ", "
        << m.center.Y << ") radius " << m.radius << " to ";
  } else {
    *os << "line to ";
  }
  *os << "(" << m.to.X << ", " << m.to.Y << ", " << m.z << ")";
}

// Stands in for the steppers: every move reaches its end at once.
class MoveRecorder final : public OffsetMoveSink {
 public:
  explicit MoveRecorder(Machine& m) : m_(m) {}

  void Line(const OffsetLineMove& move) override { Take({false, move.to, move.z, {}, 0, 0}); }
  void Arc(const OffsetArcMove& move) override {
    Take({true, move.to, move.z, move.center, move.radius, move.dir});
  }
  Point3 Position() const override { return m_.PenPos; }
  Point2 Aim() const override { return m_.Aim(); }

  std::vector<Move> moves;

 private:
  void Take(const Move& move) {
    m_.AimAt(move.to);
    m_.PenPos = {move.to.X, move.to.Y, move.z};
    if (m_.LivePass) moves.push_back(move);  // not the outline drawn before
  }

  Machine& m_;
};

// The moves of the program's simulation pass, with a tool of radius 1 mm (the
// radius field is in tenths of a unit).
std::vector<Move> MovesOf(const std::string& program) {
  const TempDir dir;
  RecordingCanvas canvas;
  SilentPanel panel(CorrectionSide::kOff, "10");
  Machine machine(canvas, panel);
  MoveRecorder recorder(machine);
  machine.OffsetMoves = &recorder;
  machine.RunMode = true;
  machine.LoadProgram(dir.Write("PART.CNC", program).string());
  machine.Run();
  return recorder.moves;
}

struct MovesCase {
  const char* name;
  std::string program;
  std::vector<Move> moves;
};

void PrintTo(const MovesCase& c, std::ostream* os) {
  *os << c.name;
}

class OffsetMovesTest : public testing::TestWithParam<MovesCase> {};

TEST_P(OffsetMovesTest, ProgramInMovesOut) {
  EXPECT_EQ(MovesOf(GetParam().program), GetParam().moves);
}

// Along +X from (0, 0) to (10, 0), then down to (10, -10): a right turn.
const std::string kRightTurn =
    "G01 X10 Y0 Z-1\n"
    "G01 X10 Y-10 Z-1\n"
    "G40\nM30\n";

INSTANTIATE_TEST_SUITE_P(
    Contours, OffsetMovesTest,
    testing::Values(
        // The tool on the left is outside the right turn: its offset lines
        // end and begin on the circle of the tool radius about the corner,
        // joined by a clockwise arc.
        MovesCase{"OutsideCornerGetsAnArc",
                  "G71\nG01 X0 Y0 Z-1\nG41\nG01 X0 Y0 Z-1\n" + kRightTurn,
                  {Line(0, 0, -1), Line(0, 100, -1), Line(1000, 100, -1),
                   Arc({1000, 0}, 100, 1, 1100, 0, -1), Line(1100, -1000, -1)}},
        // The tool on the right is inside it: the two offsets meet at the
        // miter point.
        MovesCase{"InsideCornerEndsAtTheMiterPoint",
                  "G71\nG01 X0 Y0 Z-1\nG42\nG01 X0 Y0 Z-1\n" + kRightTurn,
                  {Line(0, 0, -1), Line(0, -100, -1), Line(900, -100, -1), Line(900, -1000, -1)}},
        // A square counter-clockwise with the tool inside: a miter point at
        // every corner, and the last line ends at the miter point against
        // the first, where the contour closes.
        MovesCase{"ClosedSquareClosesAtTheFirstCorner",
                  "G71\nG01 X0 Y0 Z-1\nG41\nG01 X0 Y0 Z-1\nG01 X10 Y0 Z-1\nG01 X10 Y10 Z-1\n"
                  "G01 X0 Y10 Z-1\nG01 X0 Y0 Z-1\nG40\nM30\n",
                  {Line(0, 0, -1), Line(0, 100, -1), Line(900, 100, -1), Line(900, 900, -1),
                   Line(100, 900, -1), Line(100, 100, -1)}},
        // From (-5, -5) the straight way to the first line's offset start
        // (0, 1) would pass within 0.64 mm of the contour's start: the
        // approach goes along the tangent to the circle of the tool radius
        // about (0, 0), which touches it at (-0.8, 0.6), and meets the offset
        // at (-0.5, 1). The departure ends on the last line's own offset.
        MovesCase{
            "ApproachRoundTheStartAndDeparture",
            "G71\nG01 X-5 Y-5 Z-1\nG41\nG01 X0 Y0 Z-1\nG01 X10 Y0 Z-1\n"
            "G01 X10 Y10 Z-1\nG40\nM30\n",
            {Line(-500, -500, -1), Line(-50, 100, -1), Line(900, 100, -1), Line(900, 1000, -1)}},
        // A quarter circle about (10, 10) joins the two lines tangentially;
        // the tool on the left is inside it, on the offset radius 9 mm.
        MovesCase{"TangentLineArcLine",
                  "G71\nG01 X0 Y0 Z-1\nG41\nG01 X0 Y0 Z-1\nG01 X10 Y0 Z-1\n"
                  "G03 X20 Y10 I0 J10 Z-1\nG01 X20 Y20 Z-1\nG40\nM30\n",
                  {Line(0, 0, -1), Line(0, 100, -1), Line(1000, 100, -1),
                   Arc({1000, 1000}, 900, 0, 1900, 1000, -1), Line(1900, 2000, -1)}},
        // The same arc with the tool outside it, on the radius 11 mm, then a
        // right turn along +X: the arc ends where the line's offset y = 9 mm
        // cuts its offset circle, x = 10 + sqrt(11^2 - 1^2) = 20.954 mm.
        MovesCase{"ArcIntoAnInsideCornerEndsOnTheLinesOffset",
                  "G71\nG01 X0 Y0 Z-1\nG42\nG01 X0 Y0 Z-1\nG01 X10 Y0 Z-1\n"
                  "G03 X20 Y10 I0 J10 Z-1\nG01 X30 Y10 Z-1\nG40\nM30\n",
                  {Line(0, 0, -1), Line(0, -100, -1), Line(1000, -100, -1),
                   Arc({1000, 1000}, 1100, 0, 2095, 900, -1), Line(3000, 900, -1)}},
        // A block without length inside the contour makes no move of its
        // own: the corner is built with the line after it, and its arc is
        // made when that line begins.
        MovesCase{"LineWithoutLengthIsLookedPast",
                  "G71\nG01 X0 Y0 Z-1\nG41\nG01 X0 Y0 Z-1\nG01 X10 Y0 Z-1\n" + kRightTurn,
                  {Line(0, 0, -1), Line(0, 100, -1), Line(1000, 100, -1),
                   Arc({1000, 0}, 100, 1, 1100, 0, -1), Line(1100, -1000, -1)}},
        // One that moves in Z alone goes down where the line before left the
        // tool, and the corner arc follows at the new height.
        MovesCase{"PlungeBetweenTwoLines",
                  "G71\nG01 X0 Y0 Z-1\nG41\nG01 X0 Y0 Z-1\nG01 X10 Y0 Z-1\nG01 X10 Y0 Z-2\n"
                  "G01 X10 Y-10 Z-2\nG40\nM30\n",
                  {Line(0, 0, -1), Line(0, 100, -1), Line(1000, 100, -1), Line(1000, 100, -2),
                   Arc({1000, 0}, 100, 1, 1100, 0, -2), Line(1100, -1000, -2)}}),
    [](const testing::TestParamInfo<MovesCase>& caseInfo) {
      return std::string(caseInfo.param.name);
    });

}  // namespace
