/*
 * Checks the pass that measures a program before it is drawn and picks the scale and origin that
 * fit it on an 880 by 496 canvas. The cases put program lines and the text of the radius field
 * straight into the machine, call FindExtents, flush the log and compare the record byte for byte.
 * A second test repeats the pass on one machine with leftovers of an earlier run in place, to tell
 * what the pass sets anew from what it leaves alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/machine.h"
#include "support/recording_canvas.h"
#include "support/scripted_panel.h"
#include "support/temp_dir.h"

namespace {

// One program with the scale record it must give. In the plain cases the scale is the smaller of
// (880 - margin) * 0.9 / width and (496 - margin) * 0.9 / height. For 10000 by 5000 steps and a
// margin of 50 that is the smaller of 0.0747 and 0.08028.
struct ExtentsCase {
  const char* name;
  // An arc counts with its whole circle, even where the path covers a quarter of it. In R form the
  // circle follows from chord and radius: a chord of 600 with R500 puts the centre 400 from its
  // middle, at (300, 400), for G02 on the way out and for G03 with R-500 on the way back, so Y
  // spans -100 to 900.
  std::vector<std::string> program;
  // Taken as a margin in pixels, not converted to steps. A margin equal to one side is dropped for
  // that side alone: "496" still leaves 384 columns, and 384 * 0.9 / 10000 = 0.03456.
  const char* radiusText;
  const char* log;  // the three lines of the scale record
};

class ExtentsTest : public testing::TestWithParam<ExtentsCase> {
 protected:
  // Creates the log directly and not through OpenLog, so the file has no "Log of:" line and the
  // expected text starts at OffSetX.
  ExtentsTest() { m.Log.Create((dir.Path() / "T.LOG").string()); }

  // Declaration order matters: m works on canvas and panel, so they come before it and outlive it,
  // and the folder outlives the log.
  TempDir dir;
  RecordingCanvas canvas{880, 496};
  ScriptedPanel panel;
  Machine m{canvas, panel};
};

TEST_P(ExtentsTest, ChoosesScaleAndOriginAndLogsThem) {
  const ExtentsCase& c = GetParam();
  m.ProgramLines = c.program;
  panel.radiusTenthsText = c.radiusText;
  m.FindExtents();
  // Writes out what the log still holds, since the file is read without closing the log.
  m.Log.Flush();
  EXPECT_EQ(ReadFileBytes(dir.Path() / "T.LOG"), c.log);
  // The pass measures without drawing, and its record is written although LivePass is off.
  EXPECT_TRUE(canvas.segments.empty());
  EXPECT_FALSE(m.LivePass);
}

// The expected values show extents that start inverted, with 65535 as minimum and 0 as maximum. A
// path below zero is therefore measured up to 0: Y from -200 gives 401.4 / 200 = 2.007. A path
// beyond 65535 is measured from there: 401.4 / (100000 - 65535) = 0.011647. Without a cutting move
// the width stays -65535, and 747 / -65535 = -0.011398.
INSTANTIATE_TEST_SUITE_P(
    Programs, ExtentsTest,
    testing::Values(ExtentsCase{"WorkedExample",
                                {"G01X0Y0", "G01X10000Y5000", "M02"},
                                "50",
                                "OffSetX:-897\r\nOffSetY:-830\r\nScale  :0.074700\r\n"},
                    ExtentsCase{"QuarterArcCountsItsWholeCircle",
                                {"G01X1000Y0", "G03X0Y1000I-1000J0", "M02"},
                                "0",
                                "OffSetX:-1972\r\nOffSetY:-1112\r\nScale  :0.223200\r\n"},
                    // The end sentinel follows the arc: its words are still its own.
                    ExtentsCase{"LastArcWithoutProgramEnd",
                                {"G01X1000Y0", "G03X0Y1000I-1000J0"},
                                "0",
                                "OffSetX:-1972\r\nOffSetY:-1112\r\nScale  :0.223200\r\n"},
                    ExtentsCase{"FullCircleByRadiusHasItsCentreAbove",
                                {"G01X0Y0", "G02X0Y0R500", "M30"},
                                "50",
                                "OffSetX:-1098\r\nOffSetY:-120\r\nScale  :0.401400\r\n"},
                    ExtentsCase{"RadiusFormCentreLeftOfTheChord",
                                {"G01X0Y0", "G02X600Y0R500", "G03X0Y0R-500", "M02"},
                                "50",
                                "OffSetX:-798\r\nOffSetY:-220\r\nScale  :0.401400\r\n"},
                    ExtentsCase{"NegativePathReachesZero",
                                {"G01X-100Y-200", "G01X-50Y-20", "M02"},
                                "50",
                                "OffSetX:-269\r\nOffSetY:-224\r\nScale  :2.007000\r\n"},
                    ExtentsCase{"FarPathReaches65535",
                                {"G01X70000Y80000", "G01X90000Y100000", "M02"},
                                "50",
                                "OffSetX:39948\r\nOffSetY:61414\r\nScale  :0.011647\r\n"},
                    ExtentsCase{"NoMovesGiveANegativeScale",
                                {"G00X500Y500", "M02"},
                                "50",
                                "OffSetX:71413\r\nOffSetY:54569\r\nScale  :-0.011398\r\n"},
                    ExtentsCase{"RapidMovesDoNotCount",
                                {"G01X0Y0", "G00X99999Y-99999", "G01X10000Y5000", "M02"},
                                "50",
                                "OffSetX:-897\r\nOffSetY:-830\r\nScale  :0.074700\r\n"},
                    ExtentsCase{"UnitsApplyFromTheirBlockOn",
                                {"G01X0Y0", "G71", "G01X100Y50", "M02"},
                                "50",
                                "OffSetX:-897\r\nOffSetY:-830\r\nScale  :0.074700\r\n"},
                    ExtentsCase{"ProgramEndStopsTheReading",
                                {"G01X0Y0", "G01X10000Y5000", "M30", "G01X-99999Y99999"},
                                "50",
                                "OffSetX:-897\r\nOffSetY:-830\r\nScale  :0.074700\r\n"},
                    // Left open: zero extents, a margin without room, impossible arcs.
                    ExtentsCase{"ZeroHeightFitsTheWidth",
                                {"G01X0Y0", "G01X10000Y0", "M02"},
                                "50",
                                "OffSetX:-897\r\nOffSetY:-3320\r\nScale  :0.074700\r\n"},
                    ExtentsCase{"ZeroWidthFitsTheHeight",
                                {"G01X0Y0", "G01X0Y5000", "M02"},
                                "50",
                                "OffSetX:-5481\r\nOffSetY:-598\r\nScale  :0.080280\r\n"},
                    ExtentsCase{"SinglePointGetsUnitScale",
                                {"G01X0Y0Z-5", "M02"},
                                "50",
                                "OffSetX:-440\r\nOffSetY:-248\r\nScale  :1.000000\r\n"},
                    ExtentsCase{"MarginEqualToTheWidthIsDropped",
                                {"G01X0Y0", "G01X10000Y5000", "M02"},
                                "880",
                                "OffSetX:-556\r\nOffSetY:-631\r\nScale  :0.079200\r\n"},
                    ExtentsCase{"MarginEqualToTheHeightIsDropped",
                                {"G01X0Y0", "G01X10000Y5000", "M02"},
                                "496",
                                "OffSetX:-7726\r\nOffSetY:-4687\r\nScale  :0.034560\r\n"},
                    ExtentsCase{"ChordLongerThanTheDiameterTakesTheCircleOverIt",
                                {"G01X0Y0", "G02X1000Y0R100", "M02"},
                                "50",
                                "OffSetX:-598\r\nOffSetY:-620\r\nScale  :0.401400\r\n"},
                    ExtentsCase{"ChordBeyond32BitSquares",
                                {"G01X0Y0", "G02X100000Y0R50000", "M02"},
                                "50",
                                "OffSetX:-59791\r\nOffSetY:-61958\r\nScale  :0.004014\r\n"}),
    [](const testing::TestParamInfo<ExtentsCase>& caseInfo) { return caseInfo.param.name; });

}  // namespace

namespace {

TEST(Extents, TheOffsetTheRunBeforeLeftDoesNotCount) {
  TempDir dir;
  RecordingCanvas canvas{880, 496};
  ScriptedPanel panel;
  Machine m{canvas, panel};
  m.Log.Create((dir.Path() / "T.LOG").string());
  // The quarter arc of the cases above, written in units: G71 makes 10 units 1000 steps, so the
  // same record is due.
  m.ProgramLines = {"G71", "G01X10Y0", "G03X0Y10I-10J0", "M02"};
  panel.radiusTenthsText = "0";
  m.FindExtents();
  m.Log.Flush();
  const std::string fresh = ReadFileBytes(dir.Path() / "T.LOG");

  // Replaces the file, so that the second record alone is compared with the first.
  m.Log.Create((dir.Path() / "T.LOG").string());
  m.CorrOffset = 100;  // as a run that ended under G41 leaves it
  m.StepsPerUnit = 39;
  m.Scale = 3.0f;
  // Has to take the offset from the field, 0 here, and the factor 100 from G71, whatever the three
  // lines above left.
  m.FindExtents();
  m.Log.Flush();
  EXPECT_EQ(ReadFileBytes(dir.Path() / "T.LOG"), fresh);
  EXPECT_EQ(fresh, "OffSetX:-1972\r\nOffSetY:-1112\r\nScale  :0.223200\r\n");
  EXPECT_EQ(m.CorrOffset, 0);
  EXPECT_EQ(m.StepsPerUnit, 100);

  // The field's tenths are the margin; the run's radius in steps is the
  // run's own.
  panel.radiusTenthsText = "75";
  m.DrillRadius = 500;
  m.FindExtents();
  // The 75 is taken over as it stands; as a radius in steps under G71 it would be 750.
  EXPECT_EQ(m.CorrOffset, 75);
  EXPECT_EQ(m.DrillRadius, 500);
}

}  // namespace
