// The standard reader as a whole: small programs and the Tarnivo lines and
// origins they become, or the exact fault (line, column, word, message) they
// are refused with.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

void PrintTo(const WrittenBlock& block, std::ostream* out) {
  *out << "{" << block.line << ", \"" << block.text << "\"}";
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
    // Z to the step like X and Y, whatever its sign.
    {"FractionalZ",
     "G1 Z-0.3\nZ0.2\nZ0\nZ-2\nZ2.505\nZ-0.004",
     {"G71", "G01 X0 Y0 Z-0.3", "G01 X0 Y0 Z0.2", "G01 X0 Y0 Z0", "G01 X0 Y0 Z-2", "G01 X0 Y0 Z2.5",
      "G01 X0 Y0 Z0"}},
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
  EXPECT_EQ(LinesOf(program.lines), (Lines{"G71", "G01 X25.4 Y0 Z2.54", "G01 X25.4 Y0 Z-1.27",
                                           "G01 X50.8 Y0 Z-1.27", "M30"}));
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

// What an export writes again beside the moves: the offsets' blocks, a tapping
// cycle's spindle reversal, the blocks it writes as the source gives them
// (the Tarnivo line of their first move), and how the program ends.
TEST(Origins, KeepTheBlocksAnExportWritesAgain) {
  struct Case {
    const char* name;
    const char* program;
    std::vector<std::string> functions;
    std::vector<WrittenBlock> written;
    const char* end;
  } cases[] = {
      {"offsets and tool length",
       "G10 L2 P2 X1 Y-50.125\nG55 G43 H3\nG0 X1\nG92 X0 Z2\nG92.1\nG28.1\nG49\nM2",
       {"G10 L2 P2 X1 Y-50.125", "G43 H3", "G55", "G92 X0 Z2", "G92.1", "G28.1", "G49"},
       {},
       "M2"},
      {"right and left tapping cycles reverse the spindle at the bottom",
       "S300 M3\nG0 Z5\nG84 Z-3 R1 F50\nM4\nG74 Z-3 R1\nG80",
       {"M3 S300", "M4 S300", "M3 S300", "M4 S300", "M3 S300", "M4 S300"},
       {},
       ""},
      {"splines, a thread, a rigid tap and a probe keep their blocks",
       "G0 X1 Z1\nG5.1 X2 Y0 I0.5 J0\nS100 M3\nG33 Z-1 K1.5\nG33.1 Z-2 K0.5\nG38.3 "
       "Z-[1+2] F10\nM30",
       {"M3 S100"},
       {{2, "G5.1 X2 Y0 I0.5 J0"}, {3, "G33 Z-1 K1.5"}, {4, "G33.1 Z-2 K0.5"}, {6, "G38.3 Z-3"}},
       "M30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StandardProgram program = TranslateProgram(c.program);
    ASSERT_EQ(program.diagnostics, std::vector<Diagnostic>{});
    std::vector<std::string> functions;
    for (const MachineFunction& function : program.origins.functions) {
      functions.push_back(function.text);
    }
    EXPECT_EQ(functions, c.functions);
    EXPECT_EQ(program.origins.written, c.written);
    EXPECT_EQ(program.origins.end, c.end);
  }
}

// A G53 move keeps its words in machine coordinates; G28 its intermediate
// point, as written when incremental, and the move home is its own.
TEST(Origins, KeepMachineCoordinatesAndHomeBlocks) {
  const StandardProgram program =
      TranslateProgram("G92 X10\nG53 G0 X0 Z-5\nG91 G28 Z0\nG90 G30 X1\nM2");
  ASSERT_EQ(program.diagnostics, std::vector<Diagnostic>{});
  EXPECT_EQ(LinesOf(program.lines),
            (Lines{"G71", "G01 X10 Y0 Z-5", "G01 X10 Y0 Z-5", "G01 X10 Y0 Z0", "G01 X1 Y0 Z0",
                   "G01 X10 Y0 Z0", "M02"}));
  const std::vector<LineOrigin>& lines = program.origins.lines;
  ASSERT_EQ(lines.size(), size_t{7});
  struct Expected {
    MoveFrame frame;
    uint8_t axes;
    bool incremental;
    std::array<double, 3> end;
  } expected[] = {
      {MoveFrame::kMachine, 5, false, {0, 0, -5}},
      {MoveFrame::kHome, 4, true, {10, 0, 0}},
      {MoveFrame::kHomeReached, 0, true, {10, 0, 0}},
      {MoveFrame::kSecondHome, 1, false, {1, 0, 0}},
      {MoveFrame::kHomeReached, 0, false, {10, 0, 0}},
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i + 1].frame, expected[i].frame);
    EXPECT_EQ(lines[i + 1].axes, expected[i].axes);
    EXPECT_EQ(lines[i + 1].incremental, expected[i].incremental);
    EXPECT_EQ(lines[i + 1].end, expected[i].end);
  }
}

// G5.1 and G5 become straight moves whose ends lie on the curve and whose
// middles stay within half a step (0.005 mm) of it.
TEST(Splines, StayWithinHalfAStep) {
  struct Case {
    const char* program;
    std::array<double, 8> points;  // the control points' X and Y
  } cases[] = {
      {"G1 X1 Y1 F100\nG5.1 X11 Y1 I5 J5\n", {1, 1, 6, 6, 11, 1, 11, 1}},
      {"G1 X1 Y1 F100\nG5 X21 Y1 I2 J8 P-3 Q-8\n", {1, 1, 3, 9, 18, -7, 21, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    const StandardProgram program = TranslateProgram(c.program);
    ASSERT_EQ(program.diagnostics, std::vector<Diagnostic>{});
    const bool cubic = std::string(c.program).find("G5 ") != std::string::npos;
    const auto& p = c.points;
    const auto curve = [&](double t) {
      const double u = 1 - t;
      if (!cubic) {
        return std::array<double, 2>{u * u * p[0] + 2 * u * t * p[2] + t * t * p[4],
                                     u * u * p[1] + 2 * u * t * p[3] + t * t * p[5]};
      }
      return std::array<double, 2>{
          u * u * u * p[0] + 3 * u * u * t * p[2] + 3 * u * t * t * p[4] + t * t * t * p[6],
          u * u * u * p[1] + 3 * u * u * t * p[3] + 3 * u * t * t * p[5] + t * t * t * p[7]};
    };
    // The nearest point of the curve, by a fine search.
    const auto distance = [&](double x, double y) {
      double nearest = 1e9;
      for (int k = 0; k <= 20000; ++k) {
        const std::array<double, 2> q = curve(k / 20000.0);
        nearest = std::min(nearest, std::hypot(q[0] - x, q[1] - y));
      }
      return nearest;
    };
    const std::vector<LineOrigin>& lines = program.origins.lines;
    ASSERT_GT(lines.size(), size_t{8});
    EXPECT_EQ(lines.back().end, (std::array<double, 3>{cubic ? 21.0 : 11.0, 1, 0}));
    for (size_t i = 3; i < lines.size(); ++i) {
      const auto& from = lines[i - 1].end;
      const auto& to = lines[i].end;
      EXPECT_LT(distance(to[0], to[1]), 1e-3) << i;
      EXPECT_LT(distance((from[0] + to[0]) / 2, (from[1] + to[1]) / 2), 0.005) << i;
    }
  }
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
    // A cycle is counted before it moves: spaces inside a number make the
    // first Z some 2 x 10^24 mm deep.
    {"PeckCycleOfTooManyMoves",
     "G21 G0 Z5\nG98 G83 X1 Y1 Z-2 000000000000000000000000 R1 Q0.8 F100",
     {2, 0, "",
      "G83 makes 7.5e+24 moves, more than the 8000000 a program may make: too large to run"}},
    {"RepeatedChipBreakCycleOfTooManyMoves",
     "G0 Z5\nG73 X1 Z-100 R1 Q0.001 L100 F100",
     {2, 0, "",
      "G73 makes 30300401 moves, more than the 8000000 a program may make: too large to run"}},
    {"ArcOfTooManyTurns",
     "G0 X10\nG2 X10 Y0 I-5 P100000000 F100",
     {2, 15, "P100000000", "P100000000: the turns of an arc are a whole number from 1 to 1000"}},
    {"CycleOfTooManyRepeats",
     "G0 Z5\nG81 X1 Z-1 R1 L1000000 F100",
     {2, 15, "L1000000", "G81: L repeats from 0 to 100000"}},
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
