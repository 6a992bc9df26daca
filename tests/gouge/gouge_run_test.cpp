// The gouge check on whole runs of small outlines whose gouges are worked
// out by hand. The tool (radius 5 mm, 500 steps) goes round the outside of a
// bar with notches in its top edge. At a rectangular notch of width w the
// tool's corner positions stand 5 mm from one wall and the bottom, so
// 10 mm - w from the other wall: the program must cut 10 mm - w into it. The
// run goes 2 steps further: the corner arc about the notch's top left corner
// ends where the circle stepper's traced point meets its end point, 2 steps
// towards the far wall, before a short line takes the tool back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "gouge/before_run.h"
#include "gouge/notch_program.h"
#include "platform/raster/raster_canvas.h"
#include "run/headless_run.h"
#include "support/temp_dir.h"

namespace {

RunOutcome RunText(const std::string& program, const std::string& radius = "50",
                   CorrectionSide side = CorrectionSide::kOff) {
  TempDir dir;
  const std::string path = dir.Write("outline.CNC", program).string();
  RunOptions options;
  options.radiusTenthsText = radius;
  options.side = side;
  RasterCanvas canvas(options.width, options.height);
  return RunHeadless(path, options, canvas);
}

bool Covers(const Gouge& gouge, int32_t userLine) {
  return std::find(gouge.Lines.begin(), gouge.Lines.end(), userLine - 1) != gouge.Lines.end();
}

struct NotchCase {
  const char* name;
  Notch notch;
  std::string summary;                // the summary's gouge words
  std::vector<std::string> warnings;  // read before the run
};

void PrintTo(const NotchCase& c, std::ostream* os) {
  *os << c.name;
}

class NotchTest : public testing::TestWithParam<NotchCase> {};

TEST_P(NotchTest, ReportsWhatTheHandWorkedOut) {
  const NotchCase& c = GetParam();
  NotchOutline outline;
  outline.notches = {c.notch};
  const RunOutcome outcome = RunText(ProgramOf(outline));
  EXPECT_EQ(outcome.gougeSummary, c.summary);
  EXPECT_EQ(outcome.gougeWarnings, c.warnings);
}

// The deepest point of a rectangular notch is where the tool turns down into
// it: the end of the corner arc about the notch's top left corner, a move of
// the line before the notch (line 6).
INSTANTIATE_TEST_SUITE_P(
    Notches, NotchTest,
    testing::Values(
        NotchCase{"WiderThanTheTool", {10000, 1200, 1000}, "gouges: none", {}},
        // The tool comes within the radius less one step of the far wall: clean.
        NotchCase{"AtTheTolerance", {10000, 1001, 1000}, "gouges: none", {}},
        // The program can be cut, the stepper's end of the corner arc cuts in.
        NotchCase{"AsWideAsTheTool", {10000, 1000, 1000}, "1 gouge: line 6 (0.02 mm)", {}},
        NotchCase{"OneStepTooNarrow", {10000, 999, 1000}, "1 gouge: line 6 (0.03 mm)", {}},
        NotchCase{"TwoStepsTooNarrow",
                  {10000, 998, 1000},
                  // Down to the bottom the tool stays 2 steps into the far wall; in
                  // the middle of the bottom it is 499 steps from both walls.
                  "2 gouges: line 6 (0.04 mm), line 8 (0.02 mm)",
                  {"line 8: notch or step narrower than the tool: the tool must cut 0.02 mm "
                   "into the part"}},
        NotchCase{"EightMillimetres",
                  {10000, 800, 1000},
                  "1 gouge: line 6 (2.02 mm)",
                  {"line 8: notch or step narrower than the tool: the tool must cut 2.00 mm "
                   "into the part"}},
        // Narrower than the radius: going down the left wall (line 7) the
        // tool's centre stands 5 mm from it, 2 mm inside the right wall:
        // 7 mm deep, as the reading before the run says.
        NotchCase{"ThreeMillimetres",
                  {10000, 300, 1000},
                  "1 gouge: line 7 (7.00 mm)",
                  {"line 8: notch or step narrower than the tool: the tool must cut 7.00 mm "
                   "into the part"}}),
    [](const testing::TestParamInfo<NotchCase>& caseInfo) {
      return std::string(caseInfo.param.name);
    });

// A U-notch 6 mm wide: its round bottom of radius 3 mm is an inside arc
// smaller than the tool, and every centre inside the notch is within 3 mm of
// a wall.
TEST(GougeRunTest, AnInsideArcSmallerThanTheTool) {
  NotchOutline outline;
  outline.notches = {{10000, 600, 1000, true}};
  const RunOutcome outcome = RunText(ProgramOf(outline));
  EXPECT_EQ(outcome.gougeWarnings,
            std::vector<std::string>{"line 8: inside arc smaller than the tool radius: the tool "
                                     "must cut 2.00 mm into the part"});
  ASSERT_FALSE(outcome.gouges.empty());
  EXPECT_TRUE(Covers(outcome.gouges.front(), WallLine(0)));
  for (const Gouge& gouge : outcome.gouges) EXPECT_GE(gouge.Depth, 200);
}

TEST(GougeRunTest, ARunWithoutCorrectionHasNoGougeWords) {
  NotchOutline outline;
  outline.notches = {{10000, 300, 1000}};
  std::string program = ProgramOf(outline);
  program.replace(program.find("G41"), 3, "G90");
  const RunOutcome outcome = RunText(program);
  EXPECT_TRUE(outcome.gouges.empty());
  EXPECT_EQ(outcome.gougeSummary, "");
  EXPECT_TRUE(outcome.gougeWarnings.empty());
}

// A plunge onto the outline's start before correction is switched on leaves
// the tool in the part there by the program's own move; the approach that
// leaves that point is no gouge.
TEST(GougeRunTest, APlungeOntoTheStartIsNoGouge) {
  const std::string program =
      "G71\r\nG01 X0 Y0 Z5\r\nG01 X0 Y0 Z-1\r\nG41\r\nG01 X0 Y0 Z-1\r\nG01 X100 Y0 Z-1\r\n"
      "G01 X100 Y-40 Z-1\r\nG01 X0 Y-40 Z-1\r\nG01 X0 Y0 Z-1\r\nG40\r\nG01 X-20 Y0 Z-1\r\n"
      "G01 X-20 Y0 Z5\r\nM30\r\n";
  EXPECT_EQ(RunText(program).gougeSummary, "gouges: none");
}

// An entry that stands within the tool radius of the first line, on the
// part's side: the tool is in the part where correction begins.
TEST(GougeRunTest, AnEntryInsideTheToolRadiusIsNamed) {
  const std::string program =
      "G01 X300 Y30 Z-1\r\nG41\r\nG01 X0 Y0 Z-1\r\nG01 X1000 Y0 Z-1\r\nG01 X1000 Y-500 Z-1\r\n"
      "G40\r\nG01 X1000 Y-500 Z5\r\nM02\r\n";
  const RunOutcome outcome = RunText(program, "500");
  ASSERT_FALSE(outcome.gouges.empty()) << outcome.gougeSummary;
  EXPECT_GE(outcome.gouges.front().Depth, 20);
}

// Two round lobes meet in a cusp: outside the outline (G42 on this
// counter-clockwise outline) the tool cannot enter it, inside (G41) it goes
// round its point.
TEST(GougeRunTest, ACuspIsAReversalOnlyWhereTheToolCannotEnterIt) {
  const std::string program =
      "G71\r\nG01 X-10 Y0 Z2\r\nG01 X-10 Y0 Z-2\r\nG4?\r\nG01 X-10 Y0 Z-2\r\nG01 X0 Y0 Z-2\r\n"
      "G01 X80 Y0 Z-2\r\nG01 X80 Y20 Z-2\r\nG03 X40 Y20 I-20 J0 Z-2\r\nG03 X0 Y20 I-20 J0 Z-2\r\n"
      "G01 X0 Y0 Z-2\r\nG01 X20 Y0 Z-2\r\nG01 X20 Y0 Z2\r\nG40\r\nM30\r\n";
  EXPECT_EQ(RunText(program, "50", CorrectionSide::kRight).gougeWarnings,
            std::vector<std::string>{
                "line 10: the contour turns back on line 9: the tool must cut into the part"});
  EXPECT_TRUE(RunText(program, "50", CorrectionSide::kLeft).gougeWarnings.empty());
}

// A slot out and straight back: the tool goes round its far end.
TEST(GougeRunTest, ASlotOutAndBackIsClean) {
  const std::string program =
      "G71\r\nG01 X-10 Y0 Z5\r\nG01 X-10 Y0 Z-1\r\nG42\r\nG01 X-10 Y0 Z-1\r\nG01 X0 Y0 Z-1\r\n"
      "G01 X50 Y0 Z-1\r\nG01 X0 Y0 Z-1\r\nG01 X0 Y0 Z5\r\nG40\r\nM30\r\n";
  const RunOutcome outcome = RunText(program);
  EXPECT_EQ(outcome.gougeSummary, "gouges: none");
  EXPECT_TRUE(outcome.gougeWarnings.empty());
}

// What must gouge is said after the run from the contour it recorded: the
// same as a reading of the program before the run finds.
TEST(GougeRunTest, TheRunsRecordSaysWhatAReadingOfTheProgramSays) {
  const std::vector<std::pair<std::string, CorrectionSide>> programs = {
      {ProgramOf({30000, 8000, {{10000, 800, 1000}, {20000, 1200, 1000}}}), CorrectionSide::kLeft},
      {ProgramOf({30000, 8000, {{10000, 600, 1000, true}}}), CorrectionSide::kLeft},
      {ProgramOf({30000, 8000, {{5000, 300, 2000}, {15000, 999, 500}}}), CorrectionSide::kRight},
      // Two switches, the second after a G40.
      {"G71\r\nG01 X-10 Y0 Z2\r\nG01 X-10 Y0 Z-2\r\nG4?\r\nG01 X0 Y0 Z-2\r\n"
       "G01 X80 Y0 Z-2\r\nG01 X80 Y20 Z-2\r\nG03 X40 Y20 I-20 J0 Z-2\r\n"
       "G03 X0 Y20 I-20 J0 Z-2\r\nG01 X0 Y0 Z-2\r\nG01 X0 Y0 Z2\r\nG40\r\n"
       "G01 X100 Y0 Z2\r\nG4?\r\nG01 X100 Y0 Z-2\r\nG01 X110 Y0 Z-2\r\n"
       "G01 X110 Y3 Z-2\r\nG01 X113 Y3 Z-2\r\nG01 X113 Y0 Z-2\r\nG01 X130 Y0 Z-2\r\n"
       "G01 X130 Y0 Z2\r\nG40\r\nM30\r\n",
       CorrectionSide::kRight},
  };
  for (const auto& [text, side] : programs) {
    const std::string& program = text;  // a lambda cannot take a structured binding
    for (const char* radius : {"20", "50", "120"}) {
      TempDir dir;
      RunOptions options;
      options.radiusTenthsText = radius;
      options.side = side;
      RasterCanvas canvas(options.width, options.height);
      RunHeadless(dir.Write("outline.CNC", program).string(), options, canvas,
                  [&](const Machine& m, const RunOutcome& outcome) {
                    ASSERT_EQ(outcome.end, RunEnd::kCompleted);
                    EXPECT_EQ(MustGougeWarnings(m.Programmed),
                              MustGougeWarnings(ContourBeforeRun(ReadingOf(m))))
                        << program << "radius " << radius;
                  });
    }
  }
}

// A run the step limit ends read only the start of the program: what must
// gouge further on is still said, from a reading of the whole program.
TEST(GougeRunTest, ARunEndedEarlyStillSaysWhatMustGouge) {
  std::string program = "G71\r\n";
  for (int i = 0; i < 250; ++i) program += "G01 X21474836.47 Y0 Z-1\r\nG01 X0 Y0 Z-1\r\n";
  NotchOutline outline;
  outline.notches = {{10000, 800, 1000}};
  const RunOutcome outcome = RunText(program + ProgramOf(outline));
  EXPECT_EQ(outcome.end, RunEnd::kStepLimit);
  // The notch's bottom, line 8 of the outline, after the 501 lines before it.
  EXPECT_EQ(outcome.gougeWarnings,
            std::vector<std::string>{"line 509: notch or step narrower than the tool: the tool "
                                     "must cut 2.00 mm into the part"});
}

}  // namespace
