#include <gtest/gtest.h>

#include <optional>

#include "drive/offset_move.h"
#include "drive/stepper_moves.h"
#include "geometry/geometry_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Hands the moves on to the machine's steppers, keeping the last arc.
class ArcWatch final : public OffsetMoveSink {
 public:
  explicit ArcWatch(Machine& m) : steppers_(m) {}

  void Line(const OffsetLineMove& move) override { steppers_.Line(move); }
  void Arc(const OffsetArcMove& move) override {
    lastArc = move;
    steppers_.Arc(move);
  }
  Point3 Position() const override { return steppers_.Position(); }
  Point2 Aim() const override { return steppers_.Aim(); }

  std::optional<OffsetArcMove> lastArc;

 private:
  StepperMoves steppers_;
};

class CompensatedArcTest : public GeometryTest {
 protected:
  CompensatedArcTest() { machine.OffsetMoves = &arcs; }
  ~CompensatedArcTest() override { machine.OffsetMoves = nullptr; }

  ArcWatch arcs{machine};

  // Records the arc's step estimate as the circle stepper has it at its
  // first readout; the closing line after an arc sets its own.
  void WatchStepTotal() {
    panel.onProcessMessages = [this](int) {
      if (!stepTotalSeen) stepTotalSeen = machine.ArcSteps();
    };
  }
  std::optional<uint32_t> stepTotalSeen;

  // The arc block from D1 to D2 with its line, then the look-ahead block with
  // its line; both lines in steps (the factor stays 1).
  void ArcThen(Point2 from, const BlockRec& arc, const std::string& arcLine, const BlockRec& next,
               const std::string& nextLine, int32_t korrektur, Point3 pen) {
    SetWindow(Block(kG01, from.X, from.Y), arc, next, {"G01", arcLine, nextLine});
    machine.Korrektur = korrektur;
    machine.DrillRadius = 100;
    machine.PenPos = pen;
  }
};

TEST_F(CompensatedArcTest, WithoutCorrectionEndsOnTheProgrammedPoint) {
  ArcThen({1000, 0}, Block(kG03, 0, 1000), "G03X0Y1000I-1000", Block(kM02, 0, 0), "M02", 0,
          {1000, 0, 0});
  WatchStepTotal();
  machine.MakeCircle(ArcDirection::kCounterClockwise);
  EXPECT_EQ(stepTotalSeen, 1414u);
  EXPECT_EQ(LogLines(),
            (Lines{"Make Circle", "Circle:  1000     0 to      0  1000 KR:1000 DR:0",
                   "Center:     0     0", "PenPos:     2  1000  0", "Insert Line after Circle",
                   "LineTo:    -2     0  0", "PenPos:     0  1000  0"}));
  EXPECT_TRUE(machine.Data[2].Done());
}

TEST_F(CompensatedArcTest, QuarterArcThenTangentLineEndsOnTheRadius) {
  // The offset line touches the offset arc at its own start (parameter 0),
  // so the end point on the radius through D2 is used.
  ArcThen({0, 0}, Block(kG02, 1000, 1000), "G02X1000Y1000I1000", Block(kG01, 2000, 1000),
          "G01X2000Y1000", 1, {100, 0, 0});
  WatchStepTotal();
  machine.MakeCircle(ArcDirection::kClockwise);
  // A quarter turn clockwise, though the start angle reads as -pi and the
  // end angle as pi / 2.
  EXPECT_EQ(stepTotalSeen, 1272u);
  // The tool ends on the fallback point, within one step of the circle of
  // the tool radius about D2, and the next line's offset starts there: no
  // corner arc.
  EXPECT_EQ(LogLines(),
            (Lines{"Make Circle", "Line: Tangente =0.0000 aus 0.0000  0.0000",
                   "Circle:   100     0 to   1000   900 KR:900 DR:100", "Center:  1000     0",
                   "PenPos:   998   902  0", "Insert Line after Circle", "LineTo:     2    -2  0",
                   "PenPos:  1000   900  0"}));
}

TEST_F(CompensatedArcTest, RadiusGrowsOrShrinksByTheToolRadius) {
  // A half circle of radius 500 about (500, 0), followed by a G40 that
  // carries D2 on: the arc ends on D2 moved along the radius.
  const struct {
    int32_t korrektur;
    ArcDirection dir;
    int32_t radius;
  } cases[] = {{1, ArcDirection::kClockwise, 400},
               {1, ArcDirection::kCounterClockwise, 600},
               {-1, ArcDirection::kClockwise, 600},
               {-1, ArcDirection::kCounterClockwise, 400}};
  for (const auto& c : cases) {
    const bool clockwise = c.dir == ArcDirection::kClockwise;
    const uint16_t code = clockwise ? kG02 : kG03;
    const std::string line = clockwise ? "G02X1000Y0I500" : "G03X1000Y0I500";
    ArcThen({0, 0}, Block(code, 1000, 0), line, Block(kG40, 1000, 0), "G40", c.korrektur,
            {500 - c.radius, 0, 0});
    machine.MakeCircle(c.dir);
    ASSERT_TRUE(arcs.lastArc);
    EXPECT_EQ(arcs.lastArc->radius, c.radius) << c.korrektur << " " << line;
    EXPECT_EQ(machine.PenPos.X, 500 + c.radius) << c.korrektur << " " << line;
    EXPECT_EQ(machine.PenPos.Y, 0) << c.korrektur << " " << line;
    EXPECT_EQ(machine.CorrOffset, c.radius - 500) << "the radial offset";
  }
}

TEST_F(CompensatedArcTest, SweepEstimateFollowsTheDirection) {
  // The estimate is 0.9 of the radius times the sweep the way the arc turns.
  struct Case {
    const char* name;
    Point2 from, to;
    const char* line;
    uint32_t stepTotal;
  };
  const Case cases[] = {
      // Full circles: a sweep of 2 pi, whether the angles are equal or, with
      // a zero J, -pi at the start and +pi at the end.
      {"full circle", {100, 0}, {100, 0}, "G03X100Y0I-100J-100", 797},
      {"full circle, J 0", {0, 0}, {0, 0}, "G03X0Y0I100", 565},
      {"full circle clockwise, J 0", {0, 0}, {0, 0}, "G02X0Y0I100", 565},
      // Nearly a full circle counter-clockwise, 2 pi - 0.2; the short arc
      // clockwise, 0.2.
      {"near full turn", {995, 100}, {995, -100}, "G03X995Y-100I-995J-100", 5475},
      {"short clockwise", {995, 100}, {995, -100}, "G02X995Y-100I-995J-100", 180},
      {"short counter-clockwise", {995, -100}, {995, 100}, "G03X995Y100I-995J100", 180},
      {"near full turn clockwise", {995, -100}, {995, 100}, "G02X995Y100I-995J100", 5475},
  };
  for (const Case& c : cases) {
    const uint16_t code = c.line[2] == '2' ? kG02 : kG03;
    ArcThen(c.from, Block(code, c.to.X, c.to.Y), c.line, Block(kM02, 0, 0), "M02", 0,
            {c.from.X, c.from.Y, 0});
    stepTotalSeen.reset();
    WatchStepTotal();
    machine.MakeCircle(ArcDirectionOf(KindOf(code)));
    EXPECT_EQ(stepTotalSeen, c.stepTotal) << c.name;
    EXPECT_EQ(machine.PenPos.X, c.to.X) << c.name;
    EXPECT_EQ(machine.PenPos.Y, c.to.Y) << c.name;
  }
}

TEST_F(CompensatedArcTest, ReversingLineGetsACornerArcAroundTheEnd) {
  // The offset line of the way back passes the offset circle: the arc ends on
  // the radius through D2, and a corner arc against the arc's direction
  // leads round D2 to the start of the line's offset.
  ArcThen({0, 0}, Block(kG02, 1000, 1000), "G02X1000Y1000I1000", Block(kG01, 0, 1000), "G01X0Y1000",
          1, {100, 0, 0});
  machine.MakeCircle(ArcDirection::kClockwise);
  ASSERT_TRUE(arcs.lastArc);
  EXPECT_EQ(arcs.lastArc->dir, 0);
  EXPECT_EQ(arcs.lastArc->radius, 100);
  EXPECT_EQ(LogLines(),
            (Lines{"Make Circle", "Line: Passante",
                   "Circle:   100     0 to   1000   900 KR:900 DR:100", "Center:  1000     0",
                   "PenPos:   998   902  0", "Insert Line after Circle", "LineTo:     2    -2  0",
                   "PenPos:  1000   900  0", "Circle:  1000   900 to   1000  1100 KR:100 DR:100",
                   "Center:  1000  1000", "PenPos:  1004  1100  0", "Insert Line after Circle",
                   "LineTo:    -4     0  0", "PenPos:  1000  1100  0"}));
}

struct ArcArcCase {
  const char* name;
  int32_t korrektur;
  Point2 from;
  const char* arcLine;
  BlockRec arc;
  const char* nextLine;
  BlockRec next;
  Point3 pen;
  Lines log;
};

void PrintTo(const ArcArcCase& c, std::ostream* os) {
  *os << c.name;
}

class ArcToArcTest : public CompensatedArcTest, public testing::WithParamInterface<ArcArcCase> {};

TEST_P(ArcToArcTest, JoinsTheOffsetOfTheNextArc) {
  const ArcArcCase& c = GetParam();
  ArcThen(c.from, c.arc, c.arcLine, c.next, c.nextLine, c.korrektur, c.pen);
  machine.MakeCircle(ArcDirectionOf(KindOf(c.arc)));
  EXPECT_EQ(LogLines(), c.log);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, ArcToArcTest,
    testing::Values(
        // A clockwise quarter arc about (1000, 0) ending at (1000, 1000), then
        // a clockwise arc about (2000, 1000): a left turn.
        // Tool on the left, outside both arcs: a concave corner, the offset
        // arcs cross near D2.
        ArcArcCase{"ConcaveOutside",
                   -1,
                   {0, 0},
                   "G02X1000Y1000I1000",
                   Block(kG02, 1000, 1000),
                   "G02X2000Y2000I1000",
                   Block(kG02, 2000, 2000),
                   {-100, 0, 0},
                   {"Make Circle", "Circle:  -100     0 to    904  1096 KR:1100 DR:100",
                    "Center:  1000     0", "PenPos:   904  1098  0", "Insert Line after Circle",
                    "LineTo:     0    -2  0", "PenPos:   904  1096  0"}},
        // Tool on the right, inside both arcs: a convex corner, rounded by a
        // corner arc against the arcs' direction.
        ArcArcCase{"ConvexInside",
                   1,
                   {0, 0},
                   "G02X1000Y1000I1000",
                   Block(kG02, 1000, 1000),
                   "G02X2000Y2000I1000",
                   Block(kG02, 2000, 2000),
                   {100, 0, 0},
                   {"Make Circle", "Circle:   100     0 to   1000   900 KR:900 DR:100",
                    "Center:  1000     0", "PenPos:   998   902  0", "Insert Line after Circle",
                    "LineTo:     2    -2  0", "PenPos:  1000   900  0",
                    "Circle:  1000   900 to   1100  1000 KR:100 DR:100", "Center:  1000  1000",
                    "PenPos:  1102   998  0", "Insert Line after Circle", "LineTo:    -2     2  0",
                    "PenPos:  1100  1000  0"}},
        // Counter-clockwise arcs with the tool on the right, outside both, at
        // a left turn: convex. The offset arcs cross only far beyond D2, so
        // the corner is rounded, with the arcs' direction.
        ArcArcCase{"ConvexOutside",
                   1,
                   {2000, 0},
                   "G03X1000Y1000I-1000",
                   Block(kG03, 1000, 1000),
                   "G03X2000Y0I1000",
                   Block(kG03, 2000, 0),
                   {2100, 0, 0},
                   {"Make Circle", "Circle:  2100     0 to   1000  1100 KR:1100 DR:100",
                    "Center:  1000     0", "PenPos:  1002  1100  0", "Insert Line after Circle",
                    "LineTo:    -2     0  0", "PenPos:  1000  1100  0",
                    "Circle:  1000  1100 to    900  1000 KR:100 DR:100", "Center:  1000  1000",
                    "PenPos:   898  1002  0", "Insert Line after Circle", "LineTo:     2    -2  0",
                    "PenPos:   900  1000  0"}},
        // Clockwise arcs, tool on the right, inside both, at a right turn:
        // concave, so the tool stops where the offset arcs cross.
        ArcArcCase{"ConcaveInside",
                   1,
                   {0, 0},
                   "G02X1000Y1000I1000",
                   Block(kG02, 1000, 1000),
                   "G02X0Y0I-1000",
                   Block(kG02, 0, 0),
                   {100, 0, 0},
                   {"Make Circle", "Circle:   100     0 to    894   894 KR:900 DR:100",
                    "Center:  1000     0", "PenPos:   894   895  0", "Insert Line after Circle",
                    "LineTo:     0    -1  0", "PenPos:   894   894  0"}},
        // The same, but the next offset arc (radius 50) is too small to reach
        // the first: the tool ends on the radius through D2 and rounds the
        // corner the short way.
        ArcArcCase{"OffsetArcsDoNotMeet",
                   1,
                   {0, 0},
                   "G02X1000Y1000I1000",
                   Block(kG02, 1000, 1000),
                   "G02X850Y850I-150",
                   Block(kG02, 850, 850),
                   {100, 0, 0},
                   {"Make Circle", "Circle: kein Schnitt",
                    "Circle:   100     0 to   1000   900 KR:900 DR:100", "Center:  1000     0",
                    "PenPos:   998   902  0", "Insert Line after Circle", "LineTo:     2    -2  0",
                    "PenPos:  1000   900  0", "Circle:  1000   900 to    900  1000 KR:100 DR:100",
                    "Center:  1000  1000", "PenPos:   898   998  0", "Insert Line after Circle",
                    "LineTo:     2     2  0", "PenPos:   900  1000  0"}},
        // Both arcs about the same centre: no crossing point; the tool stays
        // on the common offset circle.
        ArcArcCase{"SameCentre",
                   -1,
                   {0, 0},
                   "G02X1000Y1000I1000",
                   Block(kG02, 1000, 1000),
                   "G02X2000Y0J-1000",
                   Block(kG02, 2000, 0),
                   {-100, 0, 0},
                   {"Make Circle", "Circle: kein Schnitt",
                    "Circle:  -100     0 to   1000  1100 KR:1100 DR:100", "Center:  1000     0",
                    "PenPos:   998  1102  0", "Insert Line after Circle", "LineTo:     2    -2  0",
                    "PenPos:  1000  1100  0"}},
        // A clockwise arc, then a counter-clockwise one: the end point on
        // the radius, and no corner arc.
        ArcArcCase{"DirectionChanges",
                   1,
                   {0, 0},
                   "G02X1000Y1000I1000",
                   Block(kG02, 1000, 1000),
                   "G03X2000Y2000J1000",
                   Block(kG03, 2000, 2000),
                   {100, 0, 0},
                   {"Make Circle", "Circle:   100     0 to   1000   900 KR:900 DR:100",
                    "Center:  1000     0", "PenPos:   998   902  0", "Insert Line after Circle",
                    "LineTo:     2    -2  0", "PenPos:  1000   900  0"}}),
    [](const testing::TestParamInfo<ArcArcCase>& caseInfo) {
      return std::string(caseInfo.param.name);
    });

TEST_F(CompensatedArcTest, RadiusTooSmallForTheChordTakesTheHalfCircle) {
  ArcThen({0, 0}, Block(kG02, 1000, 0), "G02X1000Y0R300", Block(kM02, 0, 0), "M02", 0, {0, 0, 0});
  machine.MakeCircle(ArcDirection::kClockwise);
  EXPECT_EQ(machine.PenPos.X, 1000);
  EXPECT_EQ(machine.PenPos.Y, 0);
  const Lines log = LogLines();
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(Lines(log.begin(), log.begin() + 4),
            (Lines{"Make Circle", "Arc: R zu klein",
                   "Circle:     0     0 to   1000     0 KR:500 DR:0", "Center:   500     0"}));
}

}  // namespace
