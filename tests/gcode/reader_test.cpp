// The standard reader: small programs and the Tarnivo lines they become, or
// the exact fault (line, column, word, message) they are refused with.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "gcode/translate.h"

// Failures show a fault as it reads.
void PrintTo(const Diagnostic& d, std::ostream* out) {
  *out << "{" << d.line << ", " << d.column << ", \"" << d.word << "\", \"" << d.message << "\"}";
}

namespace {

using Lines = std::vector<std::string>;

struct TranslationCase {
  const char* name;
  const char* program;
  Lines lines;
};

class Translation : public testing::TestWithParam<TranslationCase> {};

TEST_P(Translation, GivesTarnivoLines) {
  const StandardProgram program = TranslateProgram(GetParam().program);
  EXPECT_EQ(program.diagnostics, std::vector<Diagnostic>{});
  EXPECT_EQ(program.lines, GetParam().lines);
}

const TranslationCase kTranslations[] = {
    // Units, distance mode, compensation and the move of one block, each a
    // line of its own and in that order, whatever the order of the words.
    {"ModesBeforeTheMove", "G1 X1 G41 G91 G21 D3", {"G71", "G91", "G41", "G01 X1 Y0 Z0"}},
    {"MetricWhenNoUnitsAreGiven", "G1 X1.5", {"G71", "G01 X1.5 Y0 Z0"}},
    {"InchIs39StepsAUnit", "G20\nG1 X1 Y0.5", {"G70", "G01 X1 Y0.5128 Z0"}},
    // A missing axis word keeps the axis where it is (Tarnivo would read 0).
    {"MissingAxisKeepsItsPlace",
     "G21 G1 X10 Y5 Z-2\nX20",
     {"G71", "G01 X10 Y5 Z-2", "G01 X20 Y5 Z-2"}},
    {"ModalMotionContinues",
     "G21 G0 X1\nY2\nG1 X3\nZ-1",
     {"G71", "G01 X1 Y0 Z0", "G01 X1 Y2 Z0", "G01 X3 Y2 Z0", "G01 X3 Y2 Z-1"}},
    {"LineNumbersCaseAndComments",
     "n10 g21 (metric) g1 x1 ( a comment ) y2 ; the rest\r\nN20(only a comment)\r\n",
     {"G71", "G01 X1 Y2 Z0"}},
    // Tarnivo's own "G4?" line switch never reaches the emitted lines.
    {"CommentHoldingG4Question", "G21 G1 X1 (G4? is Tarnivo's own)", {"G71", "G01 X1 Y0 Z0"}},
    {"BlanksBetweenLetterAndNumber", "G 21 G1 X 1.25 Y -.5", {"G71", "G01 X1.25 Y-0.5 Z0"}},
    // Incremental moves add up exactly: ten moves of 0.005 mm are 5 steps
    // (each end point rounded, ties to even), not ten moves rounded to nothing.
    {"IncrementalMovesDoNotDrift",
     "G21 G91 G1 X0.005\nX0.005\nX0.005\nX0.005\nX0.005\nX0.005\nX0.005\nX0.005\nX0.005\nX0.005",
     {"G71", "G91", "G01 X0 Y0 Z0", "G01 X0.01 Y0 Z0", "G01 X0.01 Y0 Z0", "G01 X0 Y0 Z0",
      "G01 X0 Y0 Z0", "G01 X0.01 Y0 Z0", "G01 X0.01 Y0 Z0", "G01 X0 Y0 Z0", "G01 X0 Y0 Z0",
      "G01 X0.01 Y0 Z0"}},
    {"BackToAbsolute",
     "G21 G91 G1 X5 Y5\nG90 X1",
     {"G71", "G91", "G01 X5 Y5 Z0", "G90", "G01 X1 Y5 Z0"}},
    // Fractional Z is rounded away from the surface: below it cuts, above it
    // travels; whole values stay.
    {"FractionalZ",
     "G21 G1 Z-0.3\nZ0.2\nZ0\nZ-2\nZ2.5",
     {"G71", "G01 X0 Y0 Z-1", "G01 X0 Y0 Z1", "G01 X0 Y0 Z0", "G01 X0 Y0 Z-2", "G01 X0 Y0 Z3"}},
    {"IncrementalZ",
     "G21 G91 G1 Z-0.4\nZ-0.4\nZ-0.4",
     {"G71", "G91", "G01 X0 Y0 Z-1", "G01 X0 Y0 Z0", "G01 X0 Y0 Z-1"}},
    // Arcs by R: positive R the short arc, negative R the long one, on the
    // side the direction gives; the centre is given by I and J.
    {"ClockwiseShortArcByR",
     "G21 G0 X0 Y0\nG2 X10 Y10 R10",
     {"G71", "G01 X0 Y0 Z0", "G02 X10 Y10 Z0 I10 J0"}},
    {"ClockwiseLongArcByR",
     "G21 G0 X0 Y0\nG2 X10 Y10 R-10",
     {"G71", "G01 X0 Y0 Z0", "G02 X10 Y10 Z0 I0 J10"}},
    {"CounterClockwiseShortArcByR",
     "G21 G0 X0 Y0\nG3 X10 Y10 R10",
     {"G71", "G01 X0 Y0 Z0", "G03 X10 Y10 Z0 I0 J10"}},
    {"HalfCircleByR",
     "G21 G0 X0 Y0\nG3 X20 Y0 R10",
     {"G71", "G01 X0 Y0 Z0", "G03 X20 Y0 Z0 I10 J0"}},
    {"ArcByIJWithHelix",
     "G21 G0 X10 Y0\nG3 X0 Y10 I-10 Z-1",
     {"G71", "G01 X10 Y0 Z0", "G03 X0 Y10 Z-1 I-10 J0"}},
    {"FullCircleWithoutAxisWords",
     "G21 G0 X10 Y0\nG2 I5",
     {"G71", "G01 X10 Y0 Z0", "G02 X10 Y0 Z0 I5 J0"}},
    {"FullCircleByIJ", "G21 G0 X10 Y0\nG2 X10 I5", {"G71", "G01 X10 Y0 Z0", "G02 X10 Y0 Z0 I5 J0"}},
    {"IncrementalArc",
     "G21 G0 X10 Y0\nG91 G3 X-10 Y10 I-10",
     {"G71", "G01 X10 Y0 Z0", "G91", "G03 X-10 Y10 Z0 I-10 J0"}},
    {"ModalArcContinues",
     "G21 G0 X0 Y0\nG2 X10 Y10 R10\nX20 Y0 R10",
     {"G71", "G01 X0 Y0 Z0", "G02 X10 Y10 Z0 I10 J0", "G02 X20 Y0 Z0 I0 J-10"}},
    // An arc shorter than a step would read as a full circle: it is stepped
    // as the straight move it is at this resolution.
    {"ArcBelowAStep",
     "G21 G0 X10 Y0\nG3 X10.0001 Y0.004 I-10",
     {"G71", "G01 X10 Y0 Z0", "G01 X10 Y0 Z0"}},
    {"UnitsSwitchConvertsThePosition",
     "G21 G1 X25.4\nG20 Y1",
     {"G71", "G01 X25.4 Y0 Z0", "G70", "G01 X1 Y1 Z0"}},
    // Repeated modes make no line: a second G41 would hold the next move
    // back for an approach.
    {"RepeatedModesOnce", "G21 G90 G41\nG21 G90 G41 G1 X1", {"G71", "G90", "G41", "G01 X1 Y0 Z0"}},
    {"EndsAtM2", "G21 G1 X1 M2\nG1 X2", {"G71", "G01 X1 Y0 Z0", "M02"}},
    {"EndsAtM30", "G1 X1\nM30\nthis is never read", {"G71", "G01 X1 Y0 Z0", "M30"}},
    {"PercentDelimitsTheProgram", "%\nG1 X1\n%\nnot read", {"G71", "G01 X1 Y0 Z0"}},
    // Words that do not change the path.
    {"IgnoredWords",
     "G17 G21 G40 G49 G54 G64 P0.01 G80 G90 G94\nT1 M6\nS1000 M3 M8 F250\nG4 P1.5\nG61 M5 M9 "
     "G91.1 G98",
     {"G71", "G90", "G40"}},
    {"LineEnds",
     "G21\rG1 X1\nG1 X2\r\nG1 X3",
     {"G71", "G01 X1 Y0 Z0", "G01 X2 Y0 Z0", "G01 X3 Y0 Z0"}},
    {"ExplicitMotionWithoutAxesMakesNoMove", "G21 G1\nG0", {"G71"}},
};

INSTANTIATE_TEST_SUITE_P(Reader, Translation, testing::ValuesIn(kTranslations),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

struct RefusalCase {
  const char* name;
  const char* program;
  Diagnostic diagnostic;
};

class Refusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, NamesLineWordAndReason) {
  const StandardProgram program = TranslateProgram(GetParam().program);
  EXPECT_EQ(program.lines, Lines{});
  ASSERT_EQ(program.diagnostics.size(), size_t{1});
  EXPECT_EQ(program.diagnostics[0], GetParam().diagnostic);
}

const RefusalCase kRefusals[] = {
    {"TwoMotionCodes", "G1 G2 X1 Y1 R1", {1, 4, "G2", "G1 and G2 in one block"}},
    {"CodeTwice", "G21\nG1 X1 g01", {2, 7, "G01", "G1 twice in one block"}},
    {"WordTwice", "G1 X1 X2", {1, 7, "X2", "X twice in one block"}},
    {"MalformedNumber", "G1 X1.2.3", {1, 4, "X1.2.3", "X1.2.3: malformed number"}},
    {"LetterWithoutNumber", "G1 X Y1", {1, 4, "X", "X without a number"}},
    {"Parameter", "#1=5", {1, 1, "#", "#: parameters (#) are not supported"}},
    {"Expression", "G1 X[1+2]", {1, 5, "[", "[: expressions ([ ]) are not supported"}},
    {"OWord", "o100 sub", {1, 1, "o", "o: O-word subroutines and loops are not supported"}},
    {"Polar", "G1 @5 ^30", {1, 4, "@", "@: polar coordinates (@, ^) are not supported"}},
    {"CannedCycle",
     "G21\n\nG81 X1 Y1 Z-1 R1",
     {3, 1, "G81", "G81: canned cycles are not supported"}},
    {"Plane", "G18", {1, 1, "G18", "G18: only the XY plane (G17) is supported"}},
    {"ArcWithK",
     "G2 X1 Y1 K1",
     {1, 10, "K1", "K: arcs are read in the XY plane only, by I and J or by R"}},
    {"ArcTurns",
     "G2 X0 Y0 I1 P2",
     {1, 13, "P2", "P: arcs of several turns (G2 with P) are not supported"}},
    {"Home", "G28", {1, 1, "G28", "G28: home positions (G28, G30) are not supported"}},
    {"ToolLength", "G43 H1", {1, 1, "G43", "G43: tool length offsets (G43) are not supported"}},
    {"Offsets",
     "G92 X0",
     {1, 1, "G92", "G92: coordinate-system offsets (G10, G92) are not supported"}},
    {"OtherCoordinateSystem",
     "G55",
     {1, 1, "G55", "G55: coordinate systems other than G54 are not supported"}},
    {"UnknownCode", "G12", {1, 1, "G12", "G12: not supported"}},
    {"NoSuchCode", "G1.25", {1, 1, "G1.25", "G1.25: no such code"}},
    {"OtherAxis", "G1 A10", {1, 4, "A10", "A: only the X, Y and Z axes are supported"}},
    {"AxisWithoutMotion", "X10", {1, 1, "X10", "X without a motion mode (G0, G1, G2, G3)"}},
    {"AxisAfterG80", "G1 X1\nG80\nY2", {3, 1, "Y2", "Y without a motion mode (G0, G1, G2, G3)"}},
    {"CentreWithoutArc", "G1 X1 I1", {1, 7, "I1", "I without an arc move (G2, G3)"}},
    {"ArcWithoutCentre", "G2 X1 Y1", {1, 4, "X1", "G2 without I, J or R"}},
    {"ArcWithRAndIJ",
     "G2 X1 Y1 R1 I1",
     {1, 10, "R1", "R and I/J in one arc: give the centre one way"}},
    {"ArcWithoutCentreOrEndPoint", "G3", {1, 1, "G3", "G3 without I, J or R"}},
    {"RTooSmall",
     "G21 G2 X30 Y0 R10",
     {1, 15, "R10", "R10: radius too small to reach the end point (half the chord is 15)"}},
    {"RFullCircle",
     "G2 X0 Y0 R5",
     {1, 10, "R5", "R5: start and end are one point; a full circle needs I and J"}},
    {"EndOffTheCircle",
     "G21 G1 X10\nG3 X0 Y11 I-10",
     {2, 11, "I-10",
      "G3: the end point is not on the arc (radius 10 at the start, 11 at the end)"}},
    {"ArcOfRadiusZero", "G2 X0 Y0 I0 J0", {1, 10, "I0", "G2: I and J give an arc of radius 0"}},
    {"DwellWithoutTime", "G4", {1, 1, "G4", "G4 without P (the dwell time)"}},
    {"DWithoutCompensation", "G1 X1 D2", {1, 7, "D2", "D without G41 or G42"}},
    {"Subroutine", "M98 P10", {1, 1, "M98", "M98: subroutines (M98, M99) are not supported"}},
    {"BlockDelete", "/G1 X1", {1, 1, "/", "/: block delete is not supported"}},
    {"OpenComment", "G1 X1 (no end", {1, 7, "(", "comment \"(\" not closed on its line"}},
    {"NestedComment", "G1 (a (b) c) X1", {1, 7, "(", "comment \"(\" inside a comment"}},
    {"NumberWithoutLetter", "G1 X1 0", {1, 7, "0", "a number without a letter"}},
    {"StrayCharacter", "G1 X1 $", {1, 7, "$", "unexpected character \"$\""}},
    {"HugeNumber",
     "G1 X1234567890123456789012345.6.7",
     {1, 4, "X12345678901234567890...", "X12345678901234567890...: malformed number"}},
    {"BeyondRange",
     "G21 G1 X50001",
     {1, 8, "X50001", "X50001: beyond the machine's range of 50000 units"}},
};

INSTANTIATE_TEST_SUITE_P(Reader, Refusal, testing::ValuesIn(kRefusals),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(ReaderFaults, AreCollectedForTheWholeFileUpToACap) {
  const StandardProgram two = TranslateProgram("G1 X1\nG81\nG1 X2\nG18\n");
  ASSERT_EQ(two.diagnostics.size(), size_t{2});
  EXPECT_EQ(two.diagnostics[0].line, 2);
  EXPECT_EQ(two.diagnostics[1].line, 4);
  EXPECT_EQ(FormatDiagnostic("part.ngc", two.diagnostics[1]),
            "part.ngc:4: G18: only the XY plane (G17) is supported");

  std::string many;
  for (int i = 0; i < 30; ++i) many += "G81\n";
  const StandardProgram capped = TranslateProgram(many);
  ASSERT_EQ(capped.diagnostics.size(), kMaxDiagnostics + 1);
  EXPECT_EQ(capped.diagnostics.back(),
            (Diagnostic{21, 0, "", "more than 20 faults: reading stopped"}));
}

// One line through the three phases.
std::optional<Diagnostic> ReadLine(const char* text, ReaderState& state, Lines& lines) {
  LexedLine lexed;
  if (auto fault = LexLine(text, 1, lexed)) return fault;
  CheckedBlock block;
  if (auto fault = CheckBlock(lexed.words, 1, state.motion, block)) return fault;
  return TranslateBlock(block, 1, state, lines);
}

// A block that fails leaves the modes and the position as they were: the
// G91 and G20 of a refused arc do not change how the next line reads.
TEST(ReaderFaults, LeaveTheStateUnchanged) {
  ReaderState state;
  Lines lines;
  ASSERT_FALSE(ReadLine("G21 G1 X5", state, lines));
  const ReaderState before = state;
  const Lines linesBefore = lines;
  EXPECT_TRUE(ReadLine("G91 G20 G2 X30 R1", state, lines));
  EXPECT_EQ(lines, linesBefore);
  EXPECT_EQ(state.incremental, before.incremental);
  EXPECT_EQ(state.inch, before.inch);
  EXPECT_EQ(state.motion, before.motion);
  EXPECT_EQ(state.x, before.x);
  ASSERT_FALSE(ReadLine("X7", state, lines));
  EXPECT_EQ(lines.back(), "G01 X7 Y0 Z0");
}

}  // namespace
