#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <numbers>

#include "geometry/arc_parameters.h"
#include "geometry/geometry_fixture.h"

namespace {

using Lines = std::vector<std::string>;

const Single kHalfPi = std::numbers::pi_v<Single> / 2;

bool SameBits(Single a, Single b) {
  return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

using ArcParamsTest = GeometryTest;

TEST_F(ArcParamsTest, CentreOffsetFromIAndJWords) {
  struct Case {
    const char* line;
    Single i, j;
    int32_t radius;
    Single startAngle;
  };
  const Case cases[] = {
      // A zero J enters the start angle as a negative zero: -pi, not +pi.
      {"G02X0Y0I10", 1000, 0, 1000, -3.141593f},
      {"G02X0Y0I-10", -1000, 0, 1000, 0.0f},
      {"G03X0Y0J5", 0, 500, 500, -1.570796f},
      {"G03X0Y0I3J4", 300, 400, 500, -2.214297f},
      // 2.5 steps round to 2: ties go to even.
      {"G03X0Y0I0.015J0.02", 1.5f, 2, 2, -2.214297f},
  };
  for (const Case& c : cases) {
    SetWindow(Block(kG01, 0, 0), Block(kG01, 0, 0), Block(kG02, 0, 0), {"G01", c.line});
    machine.StepsPerUnit = 100;
    const ArcParameters p = machine.ArcParams(-1);
    EXPECT_EQ(p.I, c.i) << c.line;
    EXPECT_EQ(p.J, c.j) << c.line;
    EXPECT_EQ(p.Radius, c.radius) << c.line;
    EXPECT_TRUE(SameBits(p.Angle, c.startAngle))
        << c.line << ": " << p.Angle << " instead of " << c.startAngle;
    EXPECT_EQ(p.Angle2, 0) << c.line << ": the I/J form has no chord";
  }
}

TEST_F(ArcParamsTest, CentreFromRadiusWordOnEitherSideOfTheChord) {
  struct Case {
    const char* name;
    Point2 from, to;
    const char* line;
    int32_t radius;
    Single i, j, startAngle, chordToRadius;
  };
  const Single pi = std::numbers::pi_v<Single>;
  const Case cases[] = {
      // A chord of length 2R: the centre is the chord's middle, on both sides.
      // A negative R places the centre right of the chord; the radius traced
      // is its magnitude.
      {"half circle, R > 0", {0, 0}, {1000, 0}, "G02X10Y0R5", 500, 500, 0, -3.141593f, 0},
      {"half circle, R < 0", {0, 0}, {1000, 0}, "G02X10Y0R-5", 500, 500, -0.0f, 3.141593f, pi},
      // A chord of length 0: the centre lies R steps in +Y (in -Y for R < 0).
      {"no chord, R > 0", {200, 300}, {200, 300}, "G03X2Y3R1", 100, 0, 100, -1.570796f, kHalfPi},
      {"no chord, R < 0",
       {200, 300},
       {200, 300},
       "G03X2Y3R-1",
       100,
       -0.0f,
       -100,
       1.570796f,
       kHalfPi},
  };
  for (const Case& c : cases) {
    SetWindow(Block(kG01, c.from.X, c.from.Y), Block(kG02, c.to.X, c.to.Y), Block(kM02, 0, 0),
              {"G01", c.line, "M02"});
    machine.StepsPerUnit = 100;
    const ArcParameters p = machine.ArcParams(-2);
    EXPECT_EQ(p.Radius, c.radius) << c.name;
    EXPECT_TRUE(SameBits(p.I, c.i)) << c.name << ": I " << p.I;
    EXPECT_TRUE(SameBits(p.J, c.j)) << c.name << ": J " << p.J;
    EXPECT_TRUE(SameBits(p.Angle, c.startAngle)) << c.name << ": " << p.Angle;
    EXPECT_EQ(p.Angle2, c.chordToRadius) << c.name;
  }
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(ArcParamsTest, RadiusCentreIsLeftOfTheChordForPositiveR) {
  // From (0, 0) to (600, 0) with R 500: the centre lies 400 steps off the
  // chord's middle, above it for R > 0 and below it for R < 0.
  const struct {
    const char* line;
    int32_t centreY;
  } cases[] = {{"G02X6Y0R5", 400}, {"G03X6Y0R5", 400}, {"G02X6Y0R-5", -400}};
  for (const auto& c : cases) {
    SetWindow(Block(kG01, 0, 0), Block(kG02, 600, 0), Block(kM02, 0, 0), {"G01", c.line, "M02"});
    machine.StepsPerUnit = 100;
    const ArcParameters p = machine.ArcParams(-2);
    EXPECT_EQ(std::lround(p.I), 300) << c.line;
    EXPECT_EQ(std::lround(p.J), c.centreY) << c.line;
  }
}

TEST_F(ArcParamsTest, LookAheadRadiusUsesItsOwnChord) {
  // The look-ahead arc runs from the end of Data[2] to the end of Data[3]:
  // (1000, 0) to (2000, 0) with R 5 (500) makes a half circle about (1500, 0),
  // whatever the chord of the line before it.
  SetWindow(Block(kG01, 0, 0), Block(kG01, 1000, 0), Block(kG02, 2000, 0),
            {"G01X0Y0", "G01X10Y0", "G02X20Y0R5"});
  machine.StepsPerUnit = 100;
  const ArcParameters p = machine.ArcParams(-1);
  EXPECT_EQ(p.Radius, 500);
  EXPECT_EQ(p.I, 500);
  EXPECT_EQ(p.J, 0);
  EXPECT_EQ(machine.CurrentLine, "G02X20Y0R5");
}

TEST_F(ArcParamsTest, ChordLongerThanTheDiameterTakesTheHalfCircleOverIt) {
  struct Case {
    const char* line;
    int32_t radius;
    Single startAngle;
  };
  const Case cases[] = {{"G02X10Y0R3", 500, -3.141593f}, {"G02X10Y0R-3", 500, 3.141593f}};
  for (const Case& c : cases) {
    SetWindow(Block(kG01, 0, 0), Block(kG02, 1000, 0), Block(kM02, 0, 0), {"G01", c.line, "M02"});
    machine.StepsPerUnit = 100;
    const ArcParameters p = machine.ArcParams(-2);
    EXPECT_EQ(p.Radius, c.radius) << c.line;
    EXPECT_EQ(p.I, 500) << c.line;
    EXPECT_EQ(std::fabs(p.J), 0) << c.line;
    EXPECT_EQ(p.Angle, c.startAngle) << c.line;
  }
  EXPECT_EQ(LogLines(), (Lines{"Arc: R zu klein", "Arc: R zu klein"}));
}

struct CutCase {
  const char* name;
  Point2 center;
  int32_t radius;
  Point2 target;
  Point2 lineEnd;   // Data[2], E
  Point2 lineFrom;  // the point passed in, P
  Single result;
  const char* record;
};

void PrintTo(const CutCase& c, std::ostream* os) {
  *os << c.name;
}

class LineCircleCutTest : public GeometryTest, public testing::WithParamInterface<CutCase> {};

// The line runs through the target T with direction E - P; t is the
// parameter of T - t (E - P).
TEST_P(LineCircleCutTest, ChoosesTheParameterAndLogsIt) {
  const CutCase& c = GetParam();
  SetWindow(Block(kG01, 0, 0), Block(kG01, c.lineEnd.X, c.lineEnd.Y), Block(kM02, 0, 0));
  EXPECT_FLOAT_EQ(machine.LineCircleCut(c.lineFrom.X, c.lineFrom.Y, c.target, c.center, c.radius),
                  c.result);
  EXPECT_EQ(LogLines(), (Lines{c.record}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineCircleCutTest,
    testing::Values(
        CutCase{"tangent",
                {0, 0},
                100,
                {-500, 100},
                {1000, 100},
                {0, 100},
                -0.5f,
                "Line: Tangente =-0.5000 aus -0.5000  -0.5000"},
        // T is the line's point nearest the centre, inside the circle:
        // the roots are +s and -s, and +s is chosen.
        CutCase{"symmetric roots",
                {0, 0},
                100,
                {0, 0},
                {1000, 0},
                {0, 0},
                0.1f,
                "Line: Tangente =0.1000 aus -0.1000  0.1000"},
        CutCase{"secant, roots of both signs",
                {0, 0},
                4,
                {-2, 0},
                {10, 0},
                {0, 0},
                0.2f,
                "Line: Sekante =0.2000 aus -0.6000  0.2000"},
        CutCase{"secant, both roots negative",
                {0, 0},
                387,
                {-500, 0},
                {1000, 0},
                {0, 0},
                -0.113f,
                "Line: Sekante =-0.1130 aus -0.8870  -0.1130"},
        CutCase{"vertical secant",
                {1000, 500},
                500,
                {1000, -200},
                {1000, 1000},
                {1000, 0},
                -0.2f,
                "Line: Sekante =-0.2000 aus -1.2000  -0.2000"},
        CutCase{
            "passing", {1000, 500}, 400, {1000, -100}, {1000, 0}, {0, 0}, 0.0f, "Line: Passante"},
        // A line without length has no direction; the caller keeps its point.
        CutCase{"no length", {0, 0}, 100, {50, 50}, {7, 7}, {7, 7}, 0.0f, "Line: Laenge 0"}),
    [](const testing::TestParamInfo<CutCase>& caseInfo) {
      std::string name = caseInfo.param.name;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST_F(ArcParamsTest, LineCircleCutWritesNothingOutsideTheSimulationPass) {
  SetWindow(Block(kG01, 0, 0), Block(kG01, 1000, 100), Block(kM02, 0, 0));
  machine.LivePass = false;
  EXPECT_EQ(machine.LineCircleCut(0, 100, {-500, 100}, {0, 0}, 100), -0.5f);
  EXPECT_EQ(machine.LineCircleCut(0, 100, {-500, 500}, {0, 0}, 100), 0.0f);
  EXPECT_TRUE(LogLines().empty());
}

}  // namespace
