// The interpreter of standard programs: small programs in the full language
// and the canonical moves they make, as LinuxCNC's interpreter makes them
// (worked out with it once; the tests hold the moves). A move reads "R x y z"
// (rapid), "F x y z" (feed) or "A x y z" (arc), its end in the program's
// units with at most four decimals.
#include "gcode/interpreter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gcode/number_text.h"
#include "gcode/translate.h"

namespace {

struct MoveList : MoveSink {
  std::vector<std::string> moves;
  std::optional<std::string> Move(const CanonMove& move) override {
    const char* kind = move.kind == CanonKind::kRapid  ? "R"
                       : move.kind == CanonKind::kFeed ? "F"
                                                       : "A";
    moves.push_back(std::string(kind) + " " + NumberText(move.end.x) + " " +
                    NumberText(move.end.y) + " " + NumberText(move.end.z));
    return std::nullopt;
  }
  void Compensation(CompensationSide, int) override {}
  void Function(const std::string&, int) override {}
  void End(ProgramEnd, int) override {}
};

struct MovesCase {
  const char* name;
  const char* program;
  std::vector<std::string> moves;
};

class Interpreting : public testing::TestWithParam<MovesCase> {};

TEST_P(Interpreting, MakesTheMovesLinuxCncMakes) {
  const ProgramText source = SourceLines(GetParam().program);
  MoveList list;
  Interpreter interpreter(source, list);
  const std::optional<Diagnostic> fault = interpreter.Run();
  EXPECT_FALSE(fault) << fault->line << ": " << fault->message;
  EXPECT_EQ(list.moves, GetParam().moves);
}

const MovesCase kPrograms[] = {
    // Every value on a line is read before its assignments apply.
    {"AssignmentsTakeEffectAfterTheLine",
     "#1=2 #2=[#1+1]\nG1 X#1 Y#2 F100\n#1=[#1*3] G1 X#1 Y#1\nM2",
     {"F 2 1 0", "F 2 2 0"}},
    // ** before * / MOD before + - before comparisons before AND OR XOR; left to right.
    {"OperatorPrecedence",
     "G0 X[1+2*3**2] Y[7 MOD 3 - -1] Z[2 GT 1 AND 0 LT 1]\nG0 X[10-4-3] Y[2**3**2] Z[-7 MOD 3]\nG0 "
     "X[1 EQ 1.00001] Y[3 XOR 0 OR 0] Z[16/4/2]\nM2",
     {"R 19 2 1", "R 3 64 2", "R 1 1 2"}},
    // Angles in degrees; FIX and FUP round down and up, ROUND to nearest.
    {"Functions",
     "G0 X[SIN[30]*2] Y[ATAN[1]/[-1]] Z[SQRT[16]+ABS[-2]+FIX[-1.5]+FUP[1.2]+ROUND[2.5]]\nG0 "
     "X[EXP[0]+LN[1]] Y[ACOS[0]] Z[ASIN[1]+TAN[45]+COS[60]]\nM2",
     {"R 1 135 9", "R 1 90 91.5"}},
    // Local and global names, EXISTS, blanks and case inside names.
    {"NamedParameters",
     "#<Depth>=-1.5 #<_safe>=5\nG0 Z#<_safe>\nG1 Z#<de pth> F100\nG0 X[EXISTS[#<depth>]] "
     "Y[EXISTS[#<nope>]]\nM2",
     {"R 0 0 5", "F 0 0 -1.5", "R 1 0 -1.5"}},
    // The position, the units and the coordinate system as programs read them.
    {"ReadOnlyValues",
     "G21 G0 X3 Y4\nG0 Z#5420 X[#<_y>+#<_metric>]\nG0 Y#5220 Z#<_coord_system>\nM2",
     {"R 3 4 0", "R 5 4 3", "R 5 1 540"}},
    // ##1 reads the parameter #1 names; #[..] a computed number.
    {"IndirectParameters", "#1=5 #5=7 #6=9\nG0 X##1 Y#[#1+1]\nM2", {"R 7 9 0"}},
    // Arguments arrive in #1.. #30; endsub gives #<_value>; the caller's #1 comes back.
    {"SubroutineWithArgumentsAndReturnValue",
     "#1=9\no<sq> sub\n#<s> = #1\nG1 X#<s> F100\nY[#<s>*2]\no<sq> endsub [#1*3]\no<sq> call [1.5] "
     "[2]\nG0 X#<_value> Y#1\nM2",
     {"F 1.5 0 0", "F 1.5 3 0", "R 4.5 9 0"}},
    // return leaves early; calls nest.
    {"NestedCallsAndReturn",
     "o100 sub\no101 call [#1+1]\nG0 Y#1\no100 endsub\no101 sub\no102 if [#1 GT 1]\no101 "
     "return\no102 endif\nG0 X#1\no101 endsub\no100 call [0]\no100 call [1]\nM2",
     {"R 1 0 0", "R 1 0 0", "R 1 1 0"}},
    // The first true branch runs, the others are passed over.
    {"IfElseIfElse",
     "#1=2\no1 if [#1 EQ 1]\nG0 X1\no1 elseif [#1 EQ 2]\nG0 X2\no1 elseif [#1 GT 0]\nG0 X3\no1 "
     "else\nG0 X4\no1 endif\no2 if [0]\nG0 Y1\no2 else\nG0 Y2\no2 endif\nM2",
     {"R 2 0 0", "R 2 2 0"}},
    // continue goes back to the test, break leaves the loop.
    {"WhileBreakContinue",
     "#1=0\no10 while [#1 LT 10]\n#1=[#1+1]\no11 if [#1 EQ 2]\no10 continue\no11 endif\no12 if [#1 "
     "EQ 4]\no10 break\no12 endif\nG0 Z#1\no10 endwhile\nG0 X#1\nM2",
     {"R 0 0 1", "R 0 0 3", "R 4 0 3"}},
    // do runs its body once before the test; repeat runs it a count of times.
    {"DoWhileAndRepeat",
     "#1=3\no20 do\nG0 Y#1\n#1=[#1-1]\no20 while [#1 GT 1]\no21 do\nG0 X9\no21 while [0]\no30 "
     "repeat [2]\nG91 G0 X1\no30 endrepeat\nG90\nM2",
     {"R 0 3 0", "R 0 2 0", "R 9 2 0", "R 10 2 0", "R 11 2 0"}},
    // O1234 numbers the program; M98 P.. L.. runs O.. up to M99; the subprograms follow M30.
    {"FanucSubprograms",
     "%\nO1234 (NAME)\nG0 X1\nM98 P100 L2\nG0 X5\nM98 P200\nM30\nO100\nG91 G0 Y1\nG90\nM99\nO200 "
     "(nested)\nG0 Z3\nM98 P100\nM99\n%",
     {"R 1 0 0", "R 1 1 0", "R 1 2 0", "R 5 2 0", "R 5 2 3", "R 5 3 3"}},

    {"M99EndsTheMainProgram", "G0 X1\nM99\nG0 X2", {"R 1 0 0"}},
    // The first % opens the program, the next one ends it.
    {"PercentEndsTheProgram", "%\nG0 X1\n%\nG0 X2", {"R 1 0 0"}},
    // G99 back to R, G98 back to where the cycles began; R and Z carry over.
    {"DrillG81WithRetractModes",
     "G0 Z5\nG81 X1 Y1 Z-2 R1 F100\nX2\nG98 X3 Y2\nG80\nG0 Z0.5\nG81 X3 Z-1 R1\nM2",
     {"R 0 0 5", "R 1 1 5", "R 1 1 1", "F 1 1 -2", "R 1 1 1", "R 2 1 1", "F 2 1 -2", "R 2 1 1",
      "R 3 2 5", "R 3 2 1", "F 3 2 -2", "R 3 2 5", "R 3 2 0.5", "R 3 2 1", "R 3 2 1", "F 3 2 -1",
      "R 3 2 1"}},
    // G83 back to R after each peck, G73 back by 0.254 mm; then down to 0.254 mm above the last
    // depth.
    {"PeckCycles",
     "G0 Z5\nG98 G83 X1 Y1 Z-2 R1 Q0.8 F100\nG99 G73 X2 Z-1.5 Q0.6 R1\nM2",
     {"R 0 0 5",    "R 1 1 5",     "R 1 1 1",      "F 1 1 0.2",    "R 1 1 1",    "R 1 1 0.454",
      "F 1 1 -0.6", "R 1 1 1",     "R 1 1 -0.346", "F 1 1 -1.4",   "R 1 1 1",    "R 1 1 -1.146",
      "F 1 1 -2",   "R 1 1 5",     "R 2 1 5",      "R 2 1 1",      "F 2 1 0.4",  "R 2 1 0.654",
      "F 2 1 -0.2", "R 2 1 0.054", "F 2 1 -0.8",   "R 2 1 -0.546", "F 2 1 -1.4", "R 2 1 -1.146",
      "F 2 1 -1.5", "R 2 1 1"}},
    // G85 and G89 feed out, G86 rapids out, G84 feeds in and out, G82 dwells.
    {"BoringAndTappingCycles",
     "G0 Z5\nM3 S1000\nG98 G85 X3 R2 Z-1 F100\nG89 X4 P1 R2 Z-1\nG86 X5 P0.5 R2 Z-1.5\nG84 X6 R2 "
     "Z-1\nG82 X7 P1 R3 Z-1\nG80\nM2",
     {"R 0 0 5",  "R 3 0 5", "R 3 0 2", "F 3 0 -1", "F 3 0 2",    "R 3 0 5", "R 4 0 5", "R 4 0 2",
      "F 4 0 -1", "F 4 0 5", "R 5 0 5", "R 5 0 2",  "F 5 0 -1.5", "R 5 0 5", "R 6 0 5", "R 6 0 2",
      "F 6 0 -1", "F 6 0 5", "R 7 0 5", "R 7 0 3",  "F 7 0 -1",   "R 7 0 5"}},
    // In G91 R is from the start level, Z from R, and L repeats at X Y steps.
    {"IncrementalCycleRepeats",
     "G0 Z10\nG91 G81 X1 Y1 Z-3 R-2 L3 F100\nG90 G80\nM2",
     {"R 0 0 10", "R 1 1 10", "R 1 1 8", "F 1 1 5", "R 1 1 8", "R 2 2 8", "F 2 2 5", "R 2 2 8",
      "R 3 3 8", "F 3 3 5", "R 3 3 8"}},
    // Moves are drawn in the coordinate system in force; G53 and G28 go to machine positions.
    {"WorkOffsets",
     "G10 L2 P1 X10\nG0 X0 Y0\nG92 X1\nG0 X2\nG53 G0 X0\nG28 X3\nG55 G0 X1\nG54 G0 X1\nM2",
     {"R 0 0 0", "R 2 0 0", "R -9 0 0", "R 3 0 0", "R -9 0 0", "R 1 0 0", "R 1 0 0"}},
    // G10 L20 makes the position read as given; G92.1 G92.2 G92.3.
    {"OffsetsSetFromThePosition",
     "G0 X5 Y5\nG10 L20 P1 X0 Y0\nG0 X1 Y1\nG92 X0\nG0 X1\nG92.2\nG0 X1\nG92.3\nG0 X1\nG92.1\nG0 "
     "X1\nM2",
     {"R 5 5 0", "R 1 1 0", "R 1 1 0", "R 1 1 0", "R 1 1 0", "R 1 1 0"}},
    // G28.1 and G30.1 store the position; G28 and G30 go there through the given point.
    {"HomePositions",
     "G0 X5 Y6 Z7\nG28.1\nG0 X1 Y1 Z1\nG30.1\nG0 X0 Y0 Z0\nG28 Z2\nG30\nG91 G28 X1\nM2",
     {"R 5 6 7", "R 1 1 1", "R 0 0 0", "R 0 0 2", "R 0 0 7", "R 0 0 7", "R 1 1 1", "R 2 1 1",
      "R 5 1 1"}},
    // G20 lengths; a switch of units converts the position.
    {"InchProgram",
     "G20 G0 X1 Y0.5\nG1 Z-0.05 F20\nG21 G0 X10\nM2",
     {"R 1 0.5 0", "F 1 0.5 -0.05", "R 10 12.7 -1.27"}},
    // G17 by R, G18 and G19 by centre words, a helix, and P turns.
    {"ArcsInEveryPlane",
     "G0 X0 Y0 Z0\nG1 F100\nG2 X10 Y10 R10\nG3 X0 Y0 R-10 Z-1\nG18 G2 X5 Z-1 I2.5 K2\nG19 G3 Y20 "
     "J10 X6\nG17 G2 X6 Y20 I1 P2\nM2",
     {"R 0 0 0", "F 0 0 0", "A 10 10 0", "A 0 0 -1", "A 5 0 -1", "A 6 20 -1", "A 6 20 -1"}},
    // An inch arc end 0.0005 off its circle is accepted.
    {"ArcEndWithinTolerance",
     "G20 G0 X0 Y0\nG2 X1 Y1.0005 I1 F10\nM2",
     {"R 0 0 0", "A 1 1.0005 0"}},
    // G0 or G1 alone moves to where the tool is.
    {"ExplicitMotionWithoutAxes", "G0 X1\nG0\nG1 F100\nM2", {"R 1 0 0", "R 1 0 0", "F 1 0 0"}},
    // G80 gives way to the other motion code of its block.
    {"G80BesideAMotion", "G0 G80 X1\nM2", {"R 1 0 0"}},

    // G33 feeds to its end, G33.1 taps in and back out, G38.x probes to its target.
    {"ThreadTapAndProbe",
     "G0 X1 Y1 Z2\nS100 M3\nG33.1 Z-1 K0.5\nG33 Z-2 K1\nG38.2 Z-3 F10\nG38.5 Z4\nM2",
     {"R 1 1 2", "F 1 1 -1", "F 1 1 2", "F 1 1 -2", "F 1 1 -3", "F 1 1 4"}},
    {"InverseTimeAndFeedPerTurn",
     "G1 X10 F100\nG93 G1 X20 F2\nG95 S500 G1 X30 F0.1\nM2",
     {"F 10 0 0", "F 20 0 0", "F 30 0 0"}},
};

INSTANTIATE_TEST_SUITE_P(Programs, Interpreting, testing::ValuesIn(kPrograms),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The modes as a program reads them (#<_plane> 170 for G17, #<_ccomp> 400
// for G40, ...): each line's values are read before its codes take effect.
TEST(ReadOnlyModes, GiveTheCodeInForce) {
  const ProgramText source = SourceLines(
      "G0 X#<_plane> Y#<_ccomp> Z#<_motion_mode>\n"
      "G0 X#<_units_per_minute> Y#<_retract_r_plane> Z#<_tool_offset>\n"
      "G18 G41.1 D1 G93 G98 G59.2 G43 H1 M4 S100 G90.1 G20 G91\n"
      "G90 G0 X#<_plane> Y#<_ccomp> Z#<_coord_system>\n"
      "G0 X#<_inverse_time> Y#<_retract_old_z> Z#<_ijk_absolute_mode>\n"
      "G0 X#<_spindle_on> Y#<_spindle_cw> Z#<_imperial>\n"
      "G17 G40 G95 G99 G55 G49 M3 G91.1 G21 G91\n"
      "G90 G1 X#<_incremental> Y#<_coord_system> Z#<_units_per_rev>\n"
      "G0 X#<_plane> Y#<_ccomp> Z#<_motion_mode>\n"
      "G0 X#<_spindle_cw> Y#<_retract_r_plane> Z#<_tool_offset>\n"
      "G80 G94\n"
      "G0 X#<_motion_mode> Y#<_units_per_minute> Z#<_inverse_time>\n"
      "M2");
  MoveList list;
  Interpreter interpreter(source, list);
  const std::optional<Diagnostic> fault = interpreter.Run();
  EXPECT_FALSE(fault) << fault->line << ": " << fault->message;
  EXPECT_EQ(list.moves, (std::vector<std::string>{"R 170 400 800", "R 1 1 0", "R 180 410 592",
                                                  "R 1 1 1", "R 1 0 1", "F 1 550 1", "R 170 400 10",
                                                  "R 1 1 0", "R 800 1 0"}));
}

}  // namespace
