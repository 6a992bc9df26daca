// The standard reader as a whole: small programs and the Tarnivo lines and
// origins they become, or the exact fault (line, column, word, message) they
// are refused with.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "gcode/interpreter.h"
#include "gcode/translate.h"

// Failures show a fault as it reads.
void PrintTo(const Diagnostic& d, std::ostream* out) {
  *out << "{" << d.line << ", " << d.column << ", \"" << d.word << "\", \"" << d.message << "\"}";
}

namespace {

using Lines = std::vector<std::string>;

Lines LinesOf(const ProgramText& text) {
  Lines lines;
  for (size_t i = 0; i < text.size(); ++i) lines.emplace_back(text[i]);
  return lines;
}

struct TranslationCase {
  const char* name;
  const char* program;
  Lines lines;
};

class Translation : public testing::TestWithParam<TranslationCase> {};

TEST_P(Translation, GivesTarnivoLines) {
  const StandardProgram program = TranslateProgram(GetParam().program);
  EXPECT_EQ(program.diagnostics, std::vector<Diagnostic>{});
  EXPECT_EQ(LinesOf(program.lines), GetParam().lines);
  EXPECT_EQ(program.origins.lines.size(), program.lines.size());
}

const TranslationCase kTranslations[] = {
    {"MetricWhenNoUnitsAreGiven", "G1 X1.5", {"G71", "G01 X1.5 Y0 Z0"}},
    // Inch programs keep the machine's resolution: 2540 steps an inch.
    {"InchIsSteppedInMillimetres", "G20\nG1 X1 Y0.5", {"G71", "G01 X25.4 Y12.7 Z0"}},
    // A missing axis word keeps the axis where it is (Tarnivo would read 0).
    {"MissingAxisKeepsItsPlace",
     "G21 G1 X10 Y5 Z-2\nX20",
     {"G71", "G01 X10 Y5 Z-2", "G01 X20 Y5 Z-2"}},
    {"LineNumbersCaseCommentsAndBlanks",
     "n10 g21 (metric) g1 x1 ( a comment ) y 2 ; the rest\r\nN20(only a comment)\r\n",
     {"G71", "G01 X1 Y2 Z0"}},
    {"ByteOrderMarkAndBlockDelete", "\xEF\xBB\xBF/G1 X1", {"G71", "G01 X1 Y0 Z0"}},
    // Incremental moves add up exactly: each end is rounded from the exact
    // position, not each move, and written as the absolute end.
    {"IncrementalMovesDoNotDrift",
     "G91 G1 X0.004\nX0.004\nX0.004\nX0.004\nX0.004\nX0.004\nX0.004\nX0.004\nX0.004\nX0.004",
     {"G71", "G01 X0 Y0 Z0", "G01 X0.01 Y0 Z0", "G01 X0.01 Y0 Z0", "G01 X0.02 Y0 Z0",
      "G01 X0.02 Y0 Z0", "G01 X0.02 Y0 Z0", "G01 X0.03 Y0 Z0", "G01 X0.03 Y0 Z0", "G01 X0.04 Y0 Z0",
      "G01 X0.04 Y0 Z0"}},
    // Fractional Z is rounded away from the surface: below it cuts, above it
    // travels; whole values stay.
    {"FractionalZ",
     "G1 Z-0.3\nZ0.2\nZ0\nZ-2\nZ2.5",
     {"G71", "G01 X0 Y0 Z-1", "G01 X0 Y0 Z1", "G01 X0 Y0 Z0", "G01 X0 Y0 Z-2", "G01 X0 Y0 Z3"}},
    // Arcs by R: positive R the short arc, negative R the long one.
    {"ClockwiseShortArcByR",
     "G0 X0 Y0\nG2 X10 Y10 R10",
     {"G71", "G01 X0 Y0 Z0", "G02 X10 Y10 Z0 I10 J0"}},
    {"ClockwiseLongArcByR",
     "G0 X0 Y0\nG2 X10 Y10 R-10",
     {"G71", "G01 X0 Y0 Z0", "G02 X10 Y10 Z0 I0 J10"}},
    {"CounterClockwiseHelixByIJ",
     "G0 X10 Y0\nG3 X0 Y10 I-10 Z-1",
     {"G71", "G01 X10 Y0 Z0", "G03 X0 Y10 Z-1 I-10 J0"}},
    {"FullCircleWithoutAxisWords",
     "G0 X10 Y0\nG2 I5",
     {"G71", "G01 X10 Y0 Z0", "G02 X10 Y0 Z0 I5 J0"}},
    {"ArcTurnsAreFullCirclesFirst",
     "G0 X10 Y0\nG2 X10 Y0 I5 P2",
     {"G71", "G01 X10 Y0 Z0", "G02 X10 Y0 Z0 I5 J0", "G02 X10 Y0 Z0 I5 J0"}},
    // An arc shorter than a step would read as a full circle: it is stepped
    // as the straight move it is at this resolution.
    {"ArcBelowAStep",
     "G0 X10 Y0\nG3 X10.0001 Y0.004 I-10",
     {"G71", "G01 X10 Y0 Z0", "G01 X10 Y0 Z0"}},
    // Compensation lines only when it changes: a second G41 would hold the
    // next move back for an approach.
    {"CompensationOnce",
     "G41 D1\nG41 G1 X1\nG40 X2",
     {"G71", "G41", "G01 X1 Y0 Z0", "G40", "G01 X2 Y0 Z0"}},
    // Compensation outside the XY plane is not applied: G41 in G18 ends a G42.
    {"CompensationSidesAndPlanes",
     "G42 G1 X1\nG18 G41 X2\nG17 G41 X3\nG40 G91 X1\nG90 X5",
     {"G71", "G42", "G01 X1 Y0 Z0", "G40", "G01 X2 Y0 Z0", "G41", "G01 X3 Y0 Z0", "G40",
      "G01 X4 Y0 Z0", "G01 X5 Y0 Z0"}},
    {"EndsAtM2", "G1 X1 M2\nG1 X2", {"G71", "G01 X1 Y0 Z0", "M02"}},
    {"EndsAtM30", "G1 X1\nM30\nthis is never read", {"G71", "G01 X1 Y0 Z0", "M30"}},
    // Words that do not change the path.
    {"IgnoredWords",
     "G17 G21 G40 G49 G54 G64 P0.01 G80 G90 G94\nT1 M6\nS1000 M3 M8 F250\nG4 P1.5\nG61 M5 M9 "
     "G91.1 G98 G43 H1",
     {}},
};

INSTANTIATE_TEST_SUITE_P(Reader, Translation, testing::ValuesIn(kTranslations),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// What each line says beyond its text: source line, rapid, units, feed in
// source units a minute, exact Z in steps; and the machine functions.
TEST(Origins, DescribeEachLineAndTheFunctions) {
  const StandardProgram program =
      TranslateProgram("G20 G0 X1 Z0.1\nG1 Z-0.05 F20\nM3 S12000\nG1 X2\nM30\n");
  ASSERT_EQ(program.diagnostics, std::vector<Diagnostic>{});
  EXPECT_EQ(LinesOf(program.lines),
            (Lines{"G71", "G01 X25.4 Y0 Z3", "G01 X25.4 Y0 Z-2", "G01 X50.8 Y0 Z-2", "M30"}));
  // After the feed and the exact Z: the axes the block names (X 1, Y 2,
  // Z 4), their most decimals, the frame and the programmed end.
  const std::vector<LineOrigin> expected = {
      {0, false, true, 0, 0},
      {0, true, true, 0, 254, 5, 1, MoveFrame::kWork, false, {1, 0, 0.1}},
      {1, false, true, 20, -127, 4, 2, MoveFrame::kWork, false, {1, 0, -0.05}},
      {3, false, true, 20, -127, 1, 0, MoveFrame::kWork, false, {2, 0, -0.05}},
      {4, false, true, 0, -127},
  };
  EXPECT_EQ(program.origins.lines, expected);
  EXPECT_EQ(program.origins.functions, (std::vector<MachineFunction>{{3, 2, "M3 S12000"}}));
  EXPECT_EQ(program.origins.end, "M30");
  EXPECT_TRUE(program.origins.standard);
  EXPECT_EQ(program.origins.source.size(), size_t{5});
}

// G93 F is moves a minute, G95 F is per turn: both become a feed a minute.
TEST(Origins, FeedOfInverseTimeAndPerTurn) {
  const StandardProgram program =
      TranslateProgram("G1 X10 F100\nG93 G1 X20 F2\nG95 S500 G1 X30 F0.1\n");
  ASSERT_EQ(program.origins.lines.size(), size_t{4});
  EXPECT_DOUBLE_EQ(program.origins.lines[1].feed, 100);
  EXPECT_DOUBLE_EQ(program.origins.lines[2].feed, 20);
  EXPECT_DOUBLE_EQ(program.origins.lines[3].feed, 50);
}

// An arc in the XZ plane becomes straight moves whose ends lie within half
// a step of the circle.
TEST(PlaneArcs, StayWithinHalfAStep) {
  const StandardProgram program = TranslateProgram("G0 X0 Z0\nG18 G2 X2 Z0 I1 K0\n");
  ASSERT_EQ(program.diagnostics, std::vector<Diagnostic>{});
  ASSERT_GT(program.lines.size(), size_t{10});
  EXPECT_EQ(program.lines[program.lines.size() - 1], "G01 X2 Y0 Z0");
  for (size_t i = 2; i < program.lines.size(); ++i) {
    const std::string line(program.lines[i]);
    const double x = std::stod(line.substr(line.find('X') + 1)) * 100;
    const double z = static_cast<double>(program.origins.lines[i].exactZ);
    EXPECT_NEAR(std::hypot(x - 100, z), 100, 1.0) << line;
    // G2 in G18 turns clockwise seen with Z to the right and X up.
    EXPECT_LE(z, 0) << line;
  }
}

TEST(Notes, NameWhatWasReadAsNothing) {
  const StandardProgram program = TranslateProgram("$H\nG41.1 D2 G1 X1\nM31\nG19 G42.1 D2 X2\n");
  ASSERT_EQ(program.diagnostics, std::vector<Diagnostic>{});
  EXPECT_EQ(program.notes,
            (std::vector<Diagnostic>{
                {1, 0, "", "Grbl command read as doing nothing: $H"},
                {2, 0, "", "G41.1 read as G41: the tool radius is the window's"},
                {3, 0, "", "M31 read as doing nothing"},
                {4, 0, "", "G42.1 read as G42: the tool radius is the window's"},
                {4, 0, "", "G42: cutter compensation outside the XY plane is not applied"}}));
}

struct RefusalCase {
  const char* name;
  const char* program;
  Diagnostic diagnostic;
};

class Refusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, NamesLineWordAndReason) {
  const StandardProgram program = TranslateProgram(GetParam().program);
  EXPECT_EQ(LinesOf(program.lines), Lines{});
  ASSERT_EQ(program.diagnostics.size(), size_t{1});
  EXPECT_EQ(program.diagnostics[0], GetParam().diagnostic);
}

const RefusalCase kRefusals[] = {
    {"TwoMotionCodes", "G1 G2 X1 Y1 R1", {1, 4, "G2", "G1 and G2 in one block"}},
    {"CodeTwice", "G21\nG1 X1 g01", {2, 7, "G01", "G1 twice in one block"}},
    {"WordTwice", "G1 X1 X2", {1, 7, "X2", "X twice in one block"}},
    {"MalformedNumber", "G1 X1.2.3", {1, 4, "X1.2.3", "X1.2.3: malformed number"}},
    {"LetterWithoutNumber",
     "G1 X Y1",
     {1, 4, "XY", "XY: not a number, a parameter, an expression or a function"}},
    {"DivisionByZero", "G1 X[1/0]", {1, 7, "/", "/: division by zero"}},
    {"UnsetNamedParameter", "G0 X#<nope>", {1, 5, "#<nope>", "#<nope>: #<nope> is not set"}},
    {"UnbalancedBracket", "G0 X[1+2", {1, 5, "[1+2", "[1+2: \"[\" without its \"]\""}},
    {"MissingSubroutine",
     "G0 X1\no<nope> call",
     {2, 0, "", "o<nope> call: no such subroutine in the program"}},
    {"MissingSubprogram", "M98 P7", {1, 0, "", "M98 P7: no subprogram O7 in the program"}},
    {"EndlessRecursion",
     "o<r> sub\no<r> call\no<r> endsub\no<r> call",
     {2, 0, "", "calls nested more than 100 deep: an endless recursion? Nothing is run"}},
    {"OtherAxis", "G1 A10", {1, 4, "A10", "A: only the X, Y and Z axes are supported"}},
    {"ThreadWithoutPitch", "G33 Z-5", {1, 0, "", "G33 without K (the pitch)"}},
    {"ThreadingCycle", "G76 P1 Z-5", {1, 1, "G76", "G76: threading cycles are not supported"}},
    {"NurbsSpline",
     "G5.2 X1 Y1 P1 L3",
     {1, 1, "G5.2", "G5.2: NURBS splines (G5.2, G5.3) are not supported"}},
    {"SplineWithoutControlPoint", "G5.1 X1 Y1", {1, 0, "", "G5.1 without I or J"}},
    {"CubicSplineNotAfterASpline",
     "G1 X1 F10\nG5 X2 Y1 P1 Q1",
     {2, 0, "", "G5 without I and J after a block that is no G5"}},
    {"SplineOutsideTheXYPlane",
     "G18 G5.1 X1 Z1 I1 J1",
     {1, 0, "", "G5.1: splines only in the XY plane"}},
    {"UnknownCode", "G12", {1, 1, "G12", "G12: not supported"}},
    {"AxisWithoutMotion", "X10", {1, 1, "X10", "X without a motion mode (G0, G1, G2, G3)"}},
    {"ArcWithoutCentre", "G2 X1 Y1", {1, 4, "X1", "G2 without I, J, K or R"}},
    {"RTooSmall",
     "G2 X30 Y0 R10",
     {1, 11, "R10", "R10: radius too small to reach the end point (half the chord is 15)"}},
    {"EndOffTheCircle",
     "G1 X10\nG3 X0 Y11 I-10",
     {2, 11, "I-10",
      "G3: the end point is not on the arc (radius 10 at the start, 11 at the end)"}},
    {"CycleWithoutR", "G81 X1 Z-1", {1, 0, "", "G81 without R in its first block"}},
    {"OpenComment", "G1 X1 (no end", {1, 7, "(", "comment \"(\" not closed on its line"}},
    {"NestedComment", "G1 (a (b) c) X1", {1, 7, "(", "comment \"(\" inside a comment"}},
    {"BeyondRange",
     "G1 X50001",
     {1, 0, "", "the move's X lies beyond the machine's range of 50000 mm"}},
};

INSTANTIATE_TEST_SUITE_P(Reader, Refusal, testing::ValuesIn(kRefusals),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A runaway loop and a deep expression stop with a message naming the line.
TEST(Bounds, StopRunawayLoopsAndDeepExpressions) {
  struct Ignore : MoveSink {
    std::optional<std::string> Move(const CanonMove&) override { return std::nullopt; }
    void Compensation(CompensationSide, int) override {}
    void Function(const std::string&, int) override {}
    void End(ProgramEnd, int) override {}
  } sink;
  const ProgramText loop = SourceLines("G0 X1\no1 while [1]\nG0 X2\no1 endwhile\n");
  Interpreter interpreter(loop, sink, {1000, 10});
  const std::optional<Diagnostic> fault = interpreter.Run();
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->message,
            "the program ran more than 1000 lines: an endless loop or recursion? Nothing is run");

  const std::string deep = "G0 X" + std::string(100, '[') + "1" + std::string(100, ']');
  const StandardProgram program = TranslateProgram("G0 Y1\n" + deep);
  ASSERT_EQ(program.diagnostics.size(), size_t{1});
  EXPECT_EQ(program.diagnostics[0].line, 2);
  EXPECT_NE(program.diagnostics[0].message.find("nested more than 64 deep"), std::string::npos);
}

}  // namespace
