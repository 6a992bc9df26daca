#include <gtest/gtest.h>

#include <numbers>

#include "geometry/geometry_fixture.h"

namespace {

using Lines = std::vector<std::string>;

const Single kPi = std::numbers::pi_v<Single>;
const Single kHalfPi = kPi / 2;

class CornerTest : public GeometryTest {
 protected:
  // A line from D1 to D2 = (1000, 0) along +X, with the tool at the start of
  // its offset, and a look-ahead line leaving D2 at the given angle.
  void LineAlongX(int32_t korrektur, Single nextAngle, int32_t nextZ = 0) {
    SetWindow(Block(kG01, 0, 0), Block(kG01, 1000, 0, 0, 0),
              Block(kG01, 1000, 1000, nextZ, nextAngle));
    machine.Korrektur = korrektur;
    machine.DrillRadius = 100;
    machine.PenPos = {0, -100 * korrektur, 0};
  }
};

TEST_F(CornerTest, WithoutCorrectionEveryCornerEndsOnTheProgrammedPoint) {
  const struct {
    Single a2, a3;
  } angles[] = {{0, kHalfPi}, {0, -kHalfPi}, {kHalfPi, kPi}, {1, -2}, {0, kPi}, {kPi, -kPi}};
  for (const auto& a : angles) {
    SetWindow(Block(kG01, 0, 500), Block(kG01, 1000, 500, 0, a.a2), Block(kG01, 0, 0, 0, a.a3));
    machine.PenPos = {0, 500, 0};
    machine.MakeCorner(CornerKind::kAfterLine);
    EXPECT_EQ(machine.PenPos.X, 1000) << a.a2 << " to " << a.a3;
    EXPECT_EQ(machine.PenPos.Y, 500) << a.a2 << " to " << a.a3;
  }
  Lines all;
  for (size_t i = 0; i < std::size(angles); ++i) {
    all.insert(all.end(), {"Make Corner:2", "LineTo:  1000     0  0", "PenPos:  1000   500  0"});
  }
  EXPECT_EQ(LogLines(), all);
}

struct KindTwoCase {
  const char* name;
  int32_t korrektur;
  Single nextAngle;
  int32_t nextZ;
  Lines log;
};

void PrintTo(const KindTwoCase& c, std::ostream* os) {
  *os << c.name;
}

class KindTwoTest : public CornerTest, public testing::WithParamInterface<KindTwoCase> {};

TEST_P(KindTwoTest, MiterOrArcAroundTheCorner) {
  const KindTwoCase& c = GetParam();
  LineAlongX(c.korrektur, c.nextAngle, c.nextZ);
  machine.MakeCorner(CornerKind::kAfterLine);
  EXPECT_EQ(LogLines(), c.log);
  EXPECT_TRUE(machine.Data[2].Done());
  EXPECT_FALSE(machine.Data[1].Done());
}

INSTANTIATE_TEST_SUITE_P(
    Corners, KindTwoTest,
    testing::Values(
        // Tool on the right, left turn: the outside of the turn gets an arc
        // about D2 from the line's offset end to the next line's offset start.
        KindTwoCase{"RightToolLeftTurnInsertsArc",
                    1,
                    kHalfPi,
                    0,
                    {"Make Corner:2", "LineTo:  1000     0  0", "PenPos:  1000  -100  0",
                     "Insert Circle:  1000  -100 to   1100     0 KR:100 DR:100",
                     "Center:  1000     0", "PenPos:  1102    -2  0", "Insert Line after Circle",
                     "LineTo:    -2     2  0", "PenPos:  1100     0  0"}},
        // Tool on the right, right turn: the miter point inside.
        KindTwoCase{"RightToolRightTurnMiter",
                    1,
                    -kHalfPi,
                    0,
                    {"Make Corner:2", "LineTo:   900     0  0", "PenPos:   900  -100  0"}},
        KindTwoCase{"LeftToolLeftTurnMiter",
                    -1,
                    kHalfPi,
                    0,
                    {"Make Corner:2", "LineTo:   900     0  0", "PenPos:   900   100  0"}},
        KindTwoCase{"LeftToolRightTurnInsertsClockwiseArc",
                    -1,
                    -kHalfPi,
                    0,
                    {"Make Corner:2", "LineTo:  1000     0  0", "PenPos:  1000   100  0",
                     "Insert Circle:  1000   100 to   1100     0 KR:100 DR:100",
                     "Center:  1000     0", "PenPos:  1102     2  0", "Insert Line after Circle",
                     "LineTo:    -2    -2  0", "PenPos:  1100     0  0"}},
        KindTwoCase{"StraightOnNoArc",
                    1,
                    0,
                    0,
                    {"Make Corner:2", "LineTo:  1000     0  0", "PenPos:  1000  -100  0"}},
        // The next block ends at another height: the miter, even outside.
        KindTwoCase{"HeightChangeNoArc",
                    1,
                    kHalfPi,
                    -1,
                    {"Make Corner:2", "LineTo:  1100     0  0", "PenPos:  1100  -100  0"}},
        // A reversal has no miter point: the tool goes round the end, on
        // either side of the path.
        KindTwoCase{
            "ReversalRightTool",
            1,
            kPi,
            0,
            {"Make Corner:2", "Corner: Umkehr", "LineTo:  1000     0  0", "PenPos:  1000  -100  0",
             "Insert Circle:  1000  -100 to   1000   100 KR:100 DR:100", "Center:  1000     0",
             "PenPos:  1004   100  0", "Insert Line after Circle", "LineTo:    -4     0  0",
             "PenPos:  1000   100  0"}},
        KindTwoCase{"ReversalLeftTool",
                    -1,
                    kPi,
                    0,
                    {"Make Corner:2", "LineTo:  1000     0  0", "PenPos:  1000   100  0",
                     "Insert Circle:  1000   100 to   1000  -100 KR:100 DR:100",
                     "Center:  1000     0", "PenPos:  1004  -100  0", "Insert Line after Circle",
                     "LineTo:    -4     0  0", "PenPos:  1000  -100  0"}},
        KindTwoCase{"ReversalBackFromMinusPi",
                    1,
                    -kPi,
                    0,
                    {"Make Corner:2", "LineTo:  1000     0  0", "PenPos:  1000  -100  0",
                     "Insert Circle:  1000  -100 to   1000   100 KR:100 DR:100",
                     "Center:  1000     0", "PenPos:  1004   100  0", "Insert Line after Circle",
                     "LineTo:    -4     0  0", "PenPos:  1000   100  0"}}),
    [](const testing::TestParamInfo<KindTwoCase>& caseInfo) {
      return std::string(caseInfo.param.name);
    });

TEST_F(CornerTest, ReversalWithAWideToolStaysNearTheCorner) {
  // The miter point would lie 22877334 tool radii beyond the corner, far
  // outside the 32-bit range.
  LineAlongX(1, kPi);
  machine.DrillRadius = 5000;
  machine.PenPos = {0, -5000, 0};
  machine.MakeCorner(CornerKind::kAfterLine);
  EXPECT_EQ(machine.PenPos.X, 1000);
  EXPECT_EQ(machine.PenPos.Y, 5000);
}

// Kind 3, a line whose end height differs from the tool's, from D1 to
// (1000, 0, -2) before a line on to (2000, 0, -2).
struct KindThreeCase {
  const char* name;
  int32_t fromX;  // D1 (fromX, 0)
  int32_t korrektur;
  Point3 pen;
  Lines log;
};

class KindThreeTest : public CornerTest, public testing::WithParamInterface<KindThreeCase> {};

TEST_P(KindThreeTest, MovesToItsEndHeight) {
  const KindThreeCase& c = GetParam();
  SetWindow(Block(kG01, c.fromX, 0), Block(kG01, 1000, 0, -2), Block(kG01, 2000, 0, -2));
  machine.Korrektur = c.korrektur;
  machine.DrillRadius = 100;
  machine.PenPos = c.pen;
  machine.AimAt({c.pen.X, c.pen.Y});
  machine.MakeCorner(CornerKind::kOwnEnd);
  EXPECT_EQ(LogLines(), c.log);
  EXPECT_TRUE(machine.Data[2].Done());
}

INSTANTIATE_TEST_SUITE_P(
    Corners, KindThreeTest,
    testing::Values(
        // A ramp under correction reaches its corner with the next line in
        // X, Y and Z together, not in Z alone where the move before aimed.
        KindThreeCase{
            "RampAlongItsOffset",
            0,
            1,
            {0, -100, 0},
            {"Make Corner:3", "Corner:2", "LineTo:  1000     0 -2", "PenPos:  1000  -100 -2"}},
        // A move in Z alone under correction changes only the height.
        KindThreeCase{"ZAloneOnlyChangesHeight",
                      1000,
                      1,
                      {1000, -100, 5},
                      {"Make Corner:3", "LineTo:     0     0 -7", "PenPos:  1000  -100 -2"}},
        KindThreeCase{"WithoutCorrectionGoesToTheProgrammedPoint",
                      0,
                      0,
                      {0, 0, 5},
                      {"Make Corner:3", "LineTo:  1000     0 -7", "PenPos:  1000     0 -2"}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(CornerTest, KindThreeAtTheToolsHeightIsACorner) {
  LineAlongX(1, -kHalfPi);
  machine.MakeCorner(CornerKind::kOwnEnd);
  EXPECT_EQ(LogLines(), (Lines{"Make Corner:3", "Corner:2", "LineTo:   900     0  0",
                               "PenPos:   900  -100  0"}));
  EXPECT_TRUE(machine.Data[2].Done());
}

struct ApproachCase {
  const char* name;
  Point2 from;     // where the tool stands: the entry move's start
  BlockRec first;  // the contour's first element, from (1000, 0)
  Lines lines;     // the lines of the entry, the first element and the next block
  Lines log;
};

void PrintTo(const ApproachCase& c, std::ostream* os) {
  *os << c.name;
}

class KindOneTest : public CornerTest, public testing::WithParamInterface<ApproachCase> {};

// The approach, tool on the right (100 steps): the entry move waits in
// Data[1], unmoved, while the contour's first element is current.
TEST_P(KindOneTest, EndsOnTheFirstElementsOffsetClearOfTheStart) {
  const ApproachCase& c = GetParam();
  SetWindow(Block(kG01, 1000, 0, -1), c.first, Block(kG01, 3000, 3000, -1), c.lines);
  machine.StepsPerUnit = 100;
  machine.Korrektur = 1;
  machine.DrillRadius = 100;
  machine.PenPos = {c.from.X, c.from.Y, -1};
  machine.MakeCorner(CornerKind::kApproach);
  EXPECT_EQ(LogLines(), c.log);
  EXPECT_TRUE(machine.Data[1].Done());
  EXPECT_FALSE(machine.Data[2].Done());
}

INSTANTIATE_TEST_SUITE_P(
    Approach, KindOneTest,
    testing::Values(
        // Straight on into the first line: the start of its offset.
        ApproachCase{"StraightOnEndsWhereTheOffsetBegins",
                     {0, 0},
                     Block(kG01, 2000, 0, -1),
                     {"G01X10Y0Z-1", "G01X20Y0Z-1", "G01X30Y30Z-1"},
                     {"Make Corner:1", "LineTo:  1000  -100  0", "PenPos:  1000  -100 -1"}},
        // A right turn into the first line, towards the tool's side: where the
        // entry's own offset meets the line's offset.
        ApproachCase{"InsideCornerEndsWhereTheOffsetsMeet",
                     {0, -1000},
                     Block(kG01, 2000, 0, -1),
                     {"G01X10Y0Z-1", "G01X20Y0Z-1", "G01X30Y30Z-1"},
                     {"Make Corner:1", "LineTo:  1041   900  0", "PenPos:  1041  -100 -1"}},
        // Coming down from behind the start: round the start at the tool
        // radius, then onto the line's offset.
        ApproachCase{"FromBehindGoesRoundTheStart",
                     {0, 300},
                     Block(kG01, 2000, 0, -1),
                     {"G01X10Y0Z-1", "G01X20Y0Z-1", "G01X30Y30Z-1"},
                     {"Make Corner:1", "LineTo:   980  -400  0", "PenPos:   980  -100 -1"}},
        // A counter-clockwise arc about (1000, 500), the tool outside: straight
        // on, its offset begins on the radius through the start; turning right
        // into it, the entry's offset meets its offset circle.
        ApproachCase{"IntoAnArcEndsWhereItsOffsetBegins",
                     {0, 0},
                     Block(kG03, 1000, 1000, -1),
                     {"G01X10Y0Z-1", "G03X10Y10J5Z-1", "G01X30Y30Z-1"},
                     {"Make Corner:1", "LineTo:  1000  -100  0", "PenPos:  1000  -100 -1"}},
        ApproachCase{"InsideCornerIntoAnArcMeetsItsOffsetCircle",
                     {0, -100},
                     Block(kG03, 1000, 1000, -1),
                     {"G01X10Y0Z-1", "G03X10Y10J5Z-1", "G01X30Y30Z-1"},
                     {"Make Corner:1", "LineTo:  1005     0  0", "PenPos:  1005  -100 -1"}},
        // A clockwise arc about (1500, 0), the tool inside, entered from below
        // the start: round the start, onto the offset circle before the arc's
        // start.
        ApproachCase{"FromBehindIntoAnArcGoesRoundTheStart",
                     {0, -1000},
                     Block(kG02, 2000, 0, -1),
                     {"G01X10Y0Z-1", "G02X20Y0I5Z-1", "G01X30Y30Z-1"},
                     {"Make Corner:1", "LineTo:  1102   956  0", "PenPos:  1102   -44 -1"}},
        // Only a line or an arc is a first element.
        ApproachCase{"FirstIsNoMove",
                     {0, 0},
                     Block(kG40, 1000, 0),
                     {"G01X10Y0Z-1", "G40", "G01X30Y30Z-1"},
                     {"Make Corner:1"}}),
    [](const testing::TestParamInfo<ApproachCase>& caseInfo) {
      return std::string(caseInfo.param.name);
    });

TEST_F(CornerTest, ApproachWithoutAnyDirectionGoesToTheProgrammedPoint) {
  SetWindow(Block(kG01, 300, 400, -1), Block(kG01, 300, 400, -1), Block(kG01, 300, 400, -1));
  machine.Korrektur = -1;
  machine.DrillRadius = 100;
  machine.PenPos = {0, 0, 10};
  machine.MakeCorner(CornerKind::kApproach);
  EXPECT_EQ(LogLines(), (Lines{"Make Corner:1", "Corner: keine Richtung", "LineTo:   300   400 -11",
                               "PenPos:   300   400 -1"}));
}

class KindFiveTest : public CornerTest {
 protected:
  // A line from (0, 0) to (1000, 0), then an arc whose centre lies 500 above
  // its start.
  void LineThenArc(uint16_t arcCode, int32_t korrektur) {
    const std::string arcLine = arcCode == kG02 ? "G02X1000Y1000J500" : "G03X1000Y1000J500";
    SetWindow(Block(kG01, 0, 0), Block(kG01, 1000, 0), Block(arcCode, 1000, 1000),
              {"G01X0Y0", "G01X1000Y0", arcLine});
    machine.Korrektur = korrektur;
    machine.DrillRadius = 100;
    machine.PenPos = {0, -100 * korrektur, 0};
  }
};

TEST_F(KindFiveTest, ReversalIntoAClockwiseArcGoesRoundTheCorner) {
  LineThenArc(kG02, 1);
  machine.MakeCorner(CornerKind::kBeforeArc);
  EXPECT_EQ(
      LogLines(),
      (Lines{"Make Corner:5", "Line: Passante", "LineTo:  1000     0  0", "PenPos:  1000  -100  0",
             "Insert Circle:  1000  -100 to   1000   100 KR:100 DR:100", "Center:  1000     0",
             "PenPos:  1004   100  0", "Insert Line after Circle", "LineTo:    -4     0  0",
             "PenPos:  1000   100  0"}));
  EXPECT_TRUE(machine.Data[2].Done());
  EXPECT_EQ(machine.CorrOffset, 100);
}

TEST_F(KindFiveTest, SmoothTransitionEndsOnTheLinesOffsetWithoutArc) {
  for (const int32_t korrektur : {-1, 1}) {
    LineThenArc(kG03, korrektur);
    machine.MakeCorner(CornerKind::kBeforeArc);
    EXPECT_EQ(machine.PenPos.X, 1000);
    EXPECT_EQ(machine.PenPos.Y, -100 * korrektur);
  }
  EXPECT_EQ(LogLines(), (Lines{"Make Corner:5", "Line: Tangente =0.0000 aus 0.0000  0.0000",
                               "LineTo:  1000     0  0", "PenPos:  1000   100  0", "Make Corner:5",
                               "Line: Tangente =0.0000 aus 0.0000  0.0000",
                               "LineTo:  1000     0  0", "PenPos:  1000  -100  0"}));
}

TEST_F(KindFiveTest, WithoutCorrectionGoesToTheProgrammedPoint) {
  LineThenArc(kG02, 0);
  machine.MakeCorner(CornerKind::kBeforeArc);
  EXPECT_EQ(LogLines(),
            (Lines{"Make Corner:5", "LineTo:  1000     0  0", "PenPos:  1000     0  0"}));
  EXPECT_TRUE(machine.Data[2].Done());
}

TEST_F(KindFiveTest, LineWithoutLengthGoesToTheStartOfTheOffsetArc) {
  SetWindow(Block(kG01, 1000, 0), Block(kG01, 1000, 0), Block(kG02, 1000, 1000),
            {"G01X1000Y0", "G01X1000Y0", "G02X1000Y1000J500"});
  machine.Korrektur = 1;
  machine.DrillRadius = 100;
  machine.PenPos = {900, 0, 0};
  machine.MakeCorner(CornerKind::kBeforeArc);
  EXPECT_EQ(LogLines(), (Lines{"Make Corner:5", "Line: Laenge 0", "LineTo:   100   100  0",
                               "PenPos:  1000   100  0"}));
  EXPECT_TRUE(machine.Data[2].Done());
}

TEST_F(CornerTest, OtherKindsOnlySetTheOffset) {
  LineAlongX(-1, kHalfPi);
  machine.MakeCorner(static_cast<CornerKind>(4));
  EXPECT_EQ(LogLines(), (Lines{"Make Corner:4"}));
  EXPECT_EQ(machine.CorrOffset, -100);
  EXPECT_FALSE(machine.Data[2].Done());
  EXPECT_EQ(machine.PenPos.X, 0);
}

}  // namespace
