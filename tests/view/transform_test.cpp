/*
 * Checks how a Machine turns step positions into canvas pixels and into the position texts on the
 * panel. Each test gets a fresh Machine wired to a recording canvas and a scripted panel, sets
 * scale, offsets or steps per unit, calls one drawing or readout method, and then compares what
 * the two doubles recorded. The pen readout tests are order dependent, because the last shown
 * position stays in the Machine and decides whether the next call refreshes.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/machine.h"
#include "support/recording_canvas.h"
#include "support/scripted_panel.h"

namespace {

// The canvas and panel are declared before the Machine because members are built in that order and
// its initializer uses both. The height 496 is the base from which the expected rows below are
// counted.
class ViewTest : public testing::Test {
 protected:
  RecordingCanvas canvas{880, 496};
  ScriptedPanel panel;
  Machine m{canvas, panel};
};

struct PixelCase {
  int32_t offset;
  Single scale;
  int32_t steps;
  int32_t expected;  // the rounded product (x - offset) x scale
};

class PixelTransformTest : public ViewTest, public testing::WithParamInterface<PixelCase> {};

// Both axes get the same offset, so one expected product serves column and row: offset -897 and
// step 10000 give 10897 x 0.0747, about 814.006, hence column 814 and row 496 - 814 = -318.
// WrapSub is needed because one case expects the lowest 32-bit value, and a plain signed
// subtraction from 496 would overflow.
TEST_P(PixelTransformTest, RoundsTheProductToEvenAndCountsRowsFromTheBottom) {
  const PixelCase& c = GetParam();
  m.Scale = c.scale;
  m.OffSetX = c.offset;
  m.OffSetY = c.offset;
  EXPECT_EQ(m.PixelColumn(c.steps), c.expected);
  EXPECT_EQ(m.PixelRow(c.steps), WrapSub(496, c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PixelTransformTest,
    testing::Values(PixelCase{0, 1.0f, 0, 0}, PixelCase{-897, 0.0746999979f, 10000, 814},
                    PixelCase{-897, 0.0746999979f, 0, 67},
                    // halfway products go to the even neighbour
                    PixelCase{0, 0.5f, 5, 2}, PixelCase{0, 0.5f, 7, 4}, PixelCase{0, 0.5f, -5, -2},
                    PixelCase{0, 0.5f, -7, -4}, PixelCase{10, 0.25f, 20, 2},
                    // the product is exact: a single just below 0.5 stays below
                    PixelCase{0, 0.49999997f, 5, 2}, PixelCase{0, 0.49999997f, 1000001, 500000},
                    // the difference wraps in 32 bits, the result keeps the low 32 bits
                    PixelCase{-2147483647 - 1, 1.0f, 0, -2147483647 - 1},
                    PixelCase{0, 4.0f, 1073741824, 0}));

TEST_F(ViewTest, MoveToStepsMovesThePenAndSetsPositionAndTarget) {
  m.Scale = 0.5f;
  m.OffSetX = -10;
  m.OffSetY = -20;
  // Z starts nonzero so that a move which cleared it would show up.
  m.PenPos = {1, 2, -3};
  m.MoveToSteps(30, 40);
  // Column: (30 + 10) x 0.5 = 20. Row: (40 + 20) x 0.5 = 30, counted up from the bottom.
  EXPECT_EQ(canvas.ops.back(), (CanvasOp{CanvasOp::kMoveTo, 20, 496 - 30}));
  EXPECT_TRUE(canvas.segments.empty());
  EXPECT_EQ(m.PenPos.X, 30);
  EXPECT_EQ(m.PenPos.Y, 40);
  EXPECT_EQ(m.PenPos.Z, -3);
  EXPECT_EQ(m.Aim().X, 30);
  EXPECT_EQ(m.Aim().Y, 40);
}

TEST_F(ViewTest, ClearViewFillsTheWholeSurfaceAndKeepsWidthAndPosition) {
  canvas.SetPenWidth(7);
  canvas.MoveTo(3, 4);
  // The new size differs from the fixture's 880 x 496, so the fill must use the current canvas
  // size.
  canvas.Resize(300, 200);
  // Drops the operations recorded by the setup, since the whole list is compared below.
  canvas.ops.clear();
  m.ClearView();
  const std::vector<CanvasOp> expected{{CanvasOp::kPenColor, static_cast<int>(kWindowColor)},
                                       {CanvasOp::kFillRect, 0, 0, 300, 200}};
  EXPECT_EQ(canvas.ops, expected);
  EXPECT_EQ(canvas.PenWidth(), 7);
  EXPECT_EQ(canvas.X(), 3);
}

TEST_F(ViewTest, SetPenScalesTheWidthToPixelsTiesToEven) {
  struct Case {
    Single scale;
    int32_t width;
    int pixels;
  };
  // 0.5 x 5 = 2.5 goes to 2 and 0.5 x 7 = 3.5 goes to 4. A thin pen may come out as width 0, with
  // no minimum of 1.
  for (const Case c : {Case{1.0f, 1, 1}, Case{0.5f, 5, 2}, Case{0.5f, 7, 4}, Case{0.0747f, 1, 0},
                       Case{0.0747f, 1000, 75}, Case{2.0f, 0, 0}}) {
    m.Scale = c.scale;
    m.SetPen(kRed, c.width);
    EXPECT_EQ(canvas.PenColor(), kRed);
    EXPECT_EQ(canvas.PenWidth(), c.pixels) << c.scale << " x " << c.width;
  }
}

// One position after another through the readout: whether it refreshed, and
// the text it shows afterwards.
struct ReadoutStep {
  Point3 pen;
  bool refreshes;
  const char* text;
  Point3 shown;
};

// Steps share one Machine, so each starts from the ShownPos and text its predecessors left. A step
// without refresh must therefore repeat the previous text and shown values.
void ExpectReadouts(Machine& m, ScriptedPanel& panel, std::initializer_list<ReadoutStep> steps) {
  for (const ReadoutStep& s : steps) {
    // The panel's counter is cumulative, so only its growth across this one call tells whether a
    // refresh happened.
    const int before = panel.processCount;
    m.PenPos = s.pen;
    m.ShowPenPos();
    SCOPED_TRACE(testing::Message() << "at " << s.pen.X << ", " << s.pen.Y << ", " << s.pen.Z);
    EXPECT_EQ(panel.processCount - before, s.refreshes ? 1 : 0);
    EXPECT_EQ(panel.positionText, s.text);
    EXPECT_EQ(m.ShownPos.X, s.shown.X);
    EXPECT_EQ(m.ShownPos.Y, s.shown.Y);
    EXPECT_EQ(m.ShownPos.Z, s.shown.Z);
  }
}

TEST_F(ViewTest, PositionReadoutChangesOnlyWithWholeUnitsOrZ) {
  m.StepsPerUnit = 100;
  // X and Y are compared as rounded whole units, but the text carries hundredths, so it can lag
  // behind the pen: 1249 / 100 rounds to 12 as before and the text stays at 12.34, while 1251
  // rounds to 13 and brings up 12.51.
  ExpectReadouts(m, panel,
                 {{{1234, -567, 10}, true, " 12.34  -5.67 10", {12, -6, 10}},
                  {{1235, -567, 10}, false, " 12.34  -5.67 10", {12, -6, 10}},
                  {{1249, -567, 10}, false, " 12.34  -5.67 10", {12, -6, 10}},
                  // 12.5 rounds to the even 12
                  {{1250, -567, 10}, false, " 12.34  -5.67 10", {12, -6, 10}},
                  {{1251, -567, 10}, true, " 12.51  -5.67 10", {13, -6, 10}},
                  {{1350, -567, 10}, true, " 13.50  -5.67 10", {14, -6, 10}},
                  // Z alone refreshes
                  {{1350, -567, 9}, true, " 13.50  -5.67  9", {14, -6, 9}},
                  // -6.5 rounds to the even -6
                  {{1350, -650, 9}, false, " 13.50  -5.67  9", {14, -6, 9}},
                  {{1350, -651, -123}, true, " 13.50  -6.51-123", {14, -7, -123}}});
}

TEST_F(ViewTest, PositionReadoutKeepsTheLastShownValueAcrossRuns) {
  // The start-up value (0, 0, 0) is never reset: a first position that rounds
  // to it does not refresh.
  m.StepsPerUnit = 39;
  // With 39 steps per unit, 19 / 39 is about 0.49 and rounds to the initial 0, leaving the text
  // empty; 20 / 39 is about 0.51, rounds to 1 and refreshes.
  ExpectReadouts(m, panel,
                 {{{19, -19, 0}, false, "", {0, 0, 0}},
                  {{20, 0, 0}, true, "  0.51   0.00  0", {1, 0, 0}},
                  {{-78, 3900, 0}, true, " -2.00 100.00  0", {-2, 100, 0}}});
}

TEST_F(ViewTest, PositionReadoutUsesTheRegionalSeparator) {
  m.DecimalSeparator = ',';
  m.StepsPerUnit = 100;
  ExpectReadouts(m, panel, {{{1234, -567, 10}, true, " 12,34  -5,67 10", {12, -6, 10}}});
}

TEST_F(ViewTest, MouseReadoutShowsYThenXInProgramUnits) {
  // Row 20 lies 496 - 20 = 476 above the bottom and reads 477, column 10 reads 11: the readout is
  // one step higher than the converted pixel.
  EXPECT_EQ(m.MouseReadout(10, 20), "477.00  11.00        ");

  m.Scale = 0.0746999979f;
  m.OffSetX = -897;
  m.OffSetY = -830;
  m.StepsPerUnit = 100;
  // Column 67 is X 0 (the pixel's first step), row 434 is Y 0.
  EXPECT_EQ(m.MouseReadout(67, 434), "  0.01   0.01        ");
  // For Y, (496 - 60) / 0.0747 - 830 is about 5006.7, nearest step 5007, plus one gives 5008 or
  // 50.08. For X, 814 / 0.0747 - 897 is about 9999.9, so 10000 plus one gives 100.01.
  EXPECT_EQ(m.MouseReadout(814, 60), " 50.08 100.01        ");
}

}  // namespace
