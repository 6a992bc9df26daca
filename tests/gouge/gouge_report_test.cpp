// The whole gouge report of small outlines: every gouge with the line it was
// made on, the line it cut into, its depth and place. Leads into and out of
// the part and the passes of one outline at other offsets are not the part;
// the depth is how far the tool went into the part's material, beyond its
// radius where its centre went in; the tool in the spindle at each line
// decides what must gouge.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gouge/before_run.h"
#include "gouge/gouge.h"
#include "gouge/gouge_text.h"
#include "platform/raster/raster_canvas.h"
#include "run/headless_run.h"
#include "support/temp_dir.h"

namespace {

std::string Millimetres(double steps) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", steps / 100);
  return text;
}

// "line 6 into line 7: 0.02 mm at X-0.02 Y-1.98", one line per gouge, lines
// of Tarnivo's own dialect.
std::string ReportOf(const std::vector<Gouge>& gouges) {
  std::string report;
  for (const Gouge& g : gouges) {
    report += "line " + std::to_string(g.Line + 1) + " into line " +
              std::to_string(g.IntoLine + 1) + ": " + Millimetres(g.Depth) + " mm at X" +
              Millimetres(g.X) + " Y" + Millimetres(g.Y) + "\n";
  }
  return report;
}

struct RunCase {
  const char* name;
  const char* program;  // Tarnivo's own dialect, millimetres
  std::string report;
};

void PrintTo(const RunCase& c, std::ostream* os) {
  *os << c.name;
}

class GougeReportTest : public testing::TestWithParam<RunCase> {};

// Each program runs with a tool of 2 mm radius.
TEST_P(GougeReportTest, ReportsEveryGougeAndNoOther) {
  const RunCase& c = GetParam();
  TempDir dir;
  RunOptions options;
  options.radiusTenthsText = "20";
  options.radiusGiven = true;
  RasterCanvas canvas(options.width, options.height);
  std::string report = "not run";
  RunHeadless(dir.Write("outline.CNC", c.program).string(), options, canvas,
              [&](const Machine&, const RunOutcome& outcome) {
                ASSERT_EQ(outcome.end, RunEnd::kCompleted);
                report = ReportOf(outcome.gouges);
              });
  EXPECT_EQ(report, c.report);
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, GougeReportTest,
    testing::Values(
        // A square (the part inside, the tool outside on the right) at two
        // depths, entered by a quarter arc of 10 mm tangent to its first side
        // and left by one tangent to its last. The tool on the square passes
        // within its radius of the arcs; they lead, they are not the part.
        // The circle stepper ends the lead-in arc two steps short of the
        // tool's place beside the corner: 1.98 mm from it, 0.02 mm into it.
        RunCase{"LeadArcsIntoASquareAtTwoDepths",
                "G71\r\nG01 X-5 Y-15 Z3\r\nG01 X-5 Y-15 Z-2\r\nG42\r\n"
                "G01 X-10 Y-10 Z-2\r\nG02 X0 Y0 I10 J0 Z-2\r\n"
                "G01 X40 Y0 Z-2\r\nG01 X40 Y40 Z-2\r\nG01 X0 Y40 Z-2\r\nG01 X0 Y0 Z-2\r\n"
                "G01 X0 Y0 Z-4\r\n"
                "G01 X40 Y0 Z-4\r\nG01 X40 Y40 Z-4\r\nG01 X0 Y40 Z-4\r\nG01 X0 Y0 Z-4\r\n"
                "G02 X-10 Y-10 I-10 J0 Z-4\r\nG40\r\nG01 X-15 Y-15 Z-4\r\n"
                "G01 X-15 Y-15 Z3\r\nM02\r\n",
                "line 6 into line 7: 0.02 mm at X-0.02 Y-1.98\n"},
        // The same square cut clockwise with the tool on the left, entered
        // and left by slanted lines at its corner: the tool on the square's
        // left side comes within 1.79 mm of the lead-in line.
        RunCase{"LeadLinesAtACorner",
                "G71\r\nG01 X-20 Y-10 Z3\r\nG01 X-20 Y-10 Z-2\r\nG41\r\n"
                "G01 X-10 Y-5 Z-2\r\nG01 X0 Y0 Z-2\r\n"
                "G01 X0 Y40 Z-2\r\nG01 X40 Y40 Z-2\r\nG01 X40 Y0 Z-2\r\nG01 X0 Y0 Z-2\r\n"
                "G01 X-10 Y5 Z-2\r\nG40\r\nG01 X-20 Y5 Z-2\r\nG01 X-20 Y5 Z3\r\nM02\r\n",
                ""},
        // A roughing pass 1 mm outside the square, then the finishing pass on
        // it, joined by a slanted line: the finishing tool stands 1 mm inside
        // the roughing pass's outline, which is not the part.
        RunCase{"TwoPassesAtDifferentOffsets",
                "G71\r\nG01 X-20 Y-20 Z3\r\nG01 X-20 Y-20 Z-2\r\nG41\r\n"
                "G01 X-1 Y-1 Z-2\r\nG01 X-1 Y41 Z-2\r\nG01 X41 Y41 Z-2\r\nG01 X41 Y-1 Z-2\r\n"
                "G01 X-1 Y-1 Z-2\r\nG01 X0 Y0 Z-2\r\n"
                "G01 X0 Y40 Z-2\r\nG01 X40 Y40 Z-2\r\nG01 X40 Y0 Z-2\r\nG01 X0 Y0 Z-2\r\n"
                "G40\r\nG01 X-20 Y-20 Z-2\r\nG01 X-20 Y-20 Z3\r\nM02\r\n",
                ""},
        // A side cut to X20 with the tool on the left (the part below Y 0),
        // left after G40 at depth to X25 Y0: from (20, 2) the tool passes the
        // side's end at 10 / sqrt(29) = 1.86 mm and cuts 0.14 mm into it.
        RunCase{"AnExitAfterTheSwitchOffCutsTheCorner",
                "G71\r\nG01 X-10 Y5 Z3\r\nG01 X-10 Y5 Z-2\r\nG41\r\n"
                "G01 X0 Y0 Z-2\r\nG01 X20 Y0 Z-2\r\nG40\r\nG01 X25 Y0 Z-2\r\n"
                "G01 X25 Y0 Z3\r\nM02\r\n",
                "line 8 into line 6: 0.14 mm at X20.69 Y1.72\n"}),
    [](const testing::TestParamInfo<RunCase>& caseInfo) {
      return std::string(caseInfo.param.name);
    });

// Records made by hand, for paths the compensation does not make on a
// program of its own: the tool's centre crossing the part, and a ramp the
// tool went down before its time.
struct RecordCase {
  const char* name;
  std::vector<ProgrammedElement> elements;
  std::vector<PathMove> moves;  // from the first, each from the last's end
  std::string report;
};

void PrintTo(const RecordCase& c, std::ostream* os) {
  *os << c.name;
}

ProgrammedElement Line(int32_t line, Point2 from, Point2 to, int32_t fromZ, int32_t toZ) {
  ProgrammedElement e;
  e.Line = line;
  e.Start = from;
  e.End = to;
  e.Z = toZ / 100;
  e.ExactStartZ = fromZ;
  e.ExactZ = toZ;
  return e;
}

PathMove Move(int32_t line, Point3 to) {
  PathMove move;
  move.Line = line;
  move.Side = -1;
  move.End = to;
  move.ExactZ = to.Z * 100;
  return move;
}

class RecordedGougeTest : public testing::TestWithParam<RecordCase> {};

// Tarnivo's own dialect at 100 steps a millimetre, a tool of 1 mm radius
// switched on the right before the first move.
TEST_P(RecordedGougeTest, ReportsHowFarTheToolWentIn) {
  const RecordCase& c = GetParam();
  ToolPath path;
  path.Start({1000, -100, 0});
  ProgrammedContour contour;
  contour.Switch(+1, 100, 100, 0);
  for (const ProgrammedElement& e : c.elements) contour.Add(e);
  for (const PathMove& move : c.moves) path.Add(move, 100);
  contour.Finish(path.Moves().size());
  EXPECT_EQ(ReportOf(FindGouges(path, contour)), c.report);
}

INSTANTIATE_TEST_SUITE_P(
    Records, RecordedGougeTest,
    testing::Values(
        // G42 X10 Y0 / X20 Y0 / X20 Y10 at Z-2: the part is the corner left
        // of the two sides, X below 20 and Y above 0. A tool that goes from
        // (10, -1) straight to (21, 10) crosses it; at (15.5, 4.5) its centre
        // is 4.5 mm inside both sides: 5.5 mm deep with its radius.
        RecordCase{"ACentreThatCrossesThePart",
                   {Line(4, {1000, 0}, {2000, 0}, -200, -200),
                    Line(5, {2000, 0}, {2000, 1000}, -200, -200)},
                   {Move(4, {1000, -100, -2}), Move(5, {2100, 1000, -2})},
                   "line 6 into line 5: 5.50 mm at X15.50 Y4.50\n"},
        // The same first side as a ramp from Z 0 to Z-2 and then flat: a tool
        // that goes down at its start is 2 mm below where the program takes
        // it; one that follows the ramp is not.
        RecordCase{
            "ARampTheToolWentDownBeforeItsTime",
            {Line(4, {1000, 0}, {2000, 0}, 0, -200), Line(5, {2000, 0}, {3000, 0}, -200, -200)},
            {Move(4, {1000, -100, -2}), Move(4, {2000, -100, -2}), Move(5, {3000, -100, -2})},
            "line 5 into line 5: 2.00 mm at X10.00 Y-1.00\n"},
        RecordCase{
            "ARampTheToolFollowed",
            {Line(4, {1000, 0}, {2000, 0}, 0, -200), Line(5, {2000, 0}, {3000, 0}, -200, -200)},
            {Move(4, {2000, -100, -2}), Move(5, {3000, -100, -2})},
            ""}),
    [](const testing::TestParamInfo<RecordCase>& caseInfo) {
      return std::string(caseInfo.param.name);
    });

// A face mill of 50 mm (T1) flattens the top, then an end mill of 6 mm (T2)
// cuts a pocket with a round corner of 5 mm radius. What must gouge is
// decided by the tool in the spindle at each line: T2 follows the corner; a
// 12 mm end mill in its place cannot.
TEST(GougeReportTest, WhatMustGougeTakesTheToolInTheSpindle) {
  const auto program = [](const char* secondDiameter) {
    return std::string("(T1 D=50 CR=0)\n(T2 D=") + secondDiameter +
           " CR=0)\n"
           "G21 G90 G17\nT1 M6\nG0 X-40 Y0 Z5\nG1 Z-1 F500\nG1 X80\nG0 Z5\n"
           "T2 M6\nG0 X10 Y10\nG1 Z-3\nG42 G1 X0 Y0\nG1 Y20\n"
           "G2 X5 Y25 I5 J0\nG1 X40\nG1 Y0\nG1 X0\nG40 G1 X10 Y10\nG0 Z5\nM2\n";
  };
  const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
      {"6", {}},
      {"12",
       {"line 14: inside arc smaller than the tool radius: the tool must cut 1.00 mm into the "
        "part"}},
  };
  for (const auto& c : cases) {
    const char* const diameter = c.first;
    const std::vector<std::string>& warnings = c.second;
    TempDir dir;
    RunOptions options;
    RasterCanvas canvas(options.width, options.height);
    const RunOutcome outcome = RunHeadless(
        dir.Write("boss.ngc", program(diameter)).string(), options, canvas,
        [&](const Machine& m, const RunOutcome&) {
          EXPECT_EQ(WarningTexts(MustGougeWarnings(ContourBeforeRun(ReadingOf(m))), m), warnings)
              << "read before the run, T2 D=" << diameter;
        });
    EXPECT_EQ(outcome.gougeWarnings, warnings) << "after the run, T2 D=" << diameter;
  }
}

}  // namespace
