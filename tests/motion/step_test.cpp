#include <gtest/gtest.h>

#include <vector>

#include "motion/motion_fixture.h"

namespace {

using Segment = RecordingCanvas::Segment;

TEST_F(MotionTest, StepFlagsMoveOneStepPerAxis) {
  struct Case {
    StepBits bits;
    Point3 move;
  };
  for (const Case c : {Case{1, {1, 0, 0}}, Case{2, {-1, 0, 0}}, Case{4, {0, 1, 0}},
                       Case{8, {0, -1, 0}}, Case{16, {0, 0, 1}}, Case{32, {0, 0, -1}},
                       Case{1 | 8 | 16, {1, -1, 1}}, Case{2 | 4 | 32, {-1, 1, -1}},
                       // both flags of one axis: forward and back
                       Case{1 | 2, {0, 0, 0}}, Case{4 | 8 | 16 | 32, {0, 0, 0}}}) {
    m.PenPos = {100, 200, 3};
    MakeStep(c.bits);
    EXPECT_EQ(m.PenPos.X, 100 + c.move.X) << int{c.bits};
    EXPECT_EQ(m.PenPos.Y, 200 + c.move.Y) << int{c.bits};
    EXPECT_EQ(m.PenPos.Z, 3 + c.move.Z) << int{c.bits};
  }
}

class StepViewTest : public MotionTest {
 protected:
  StepViewTest() {
    m.OffSetX = 0;
    m.OffSetY = 0;
    m.CutColor = kRed;
    m.CutWidth = 10;
  }
};

TEST_F(StepViewTest, StepsOffTheLeftOrBottomMoveButDrawNothingAndKeepThePen) {
  canvas.MoveTo(0, 495);
  canvas.SetPenColor(kRed);
  canvas.SetPenWidth(9);
  m.PenPos = {0, 1, -1};
  MakeStep(2);      // column -1
  MakeStep(1 | 8);  // row 496, the bottom edge: drawn
  MakeStep(1 | 8);  // below the surface
  MakeStep(1);
  MakeStep(1 | 4);  // back on the bottom edge
  const std::vector<Segment> expected{{0, 495, 0, 496, kRed, 9}, {0, 496, 3, 496, kRed, 10}};
  EXPECT_EQ(canvas.segments, expected);
  EXPECT_EQ(m.PenPos.X, 3);
  EXPECT_EQ(m.PenPos.Y, 0);
}

TEST_F(StepViewTest, StepsRightOfOrAboveTheSurfaceAreDrawnForTheCanvasToClip) {
  m.Scale = 2.0f;
  m.PenPos = {440, 248, 1};
  canvas.MoveTo(880, 0);
  MakeStep(1 | 4);
  ASSERT_EQ(canvas.segments.size(), 1u);
  EXPECT_EQ(canvas.segments[0].x1, 882);
  EXPECT_EQ(canvas.segments[0].y1, -2);
}

TEST_F(StepViewTest, PenFollowsTheSignOfZAfterEachStep) {
  m.CutColor = kBlack;
  m.CutWidth = 3;
  m.Scale = 2.0f;
  canvas.SetPenColor(kRed);
  canvas.SetPenWidth(9);
  m.PenPos = {10, 10, 2};
  canvas.MoveTo(20, 476);
  for (int i = 0; i < 5; ++i) MakeStep(1 | 32);  // Z 1, 0, -1, -2, -3
  MakeStep(1 | 16 | 16);                         // Z stays -3
  const std::vector<Segment> expected{
      {20, 476, 22, 476, kRed, 9},   // to Z 1, then the travel pen
      {22, 476, 24, 476, kBlue, 2},  // to Z 0: the pen stays
      {24, 476, 26, 476, kBlue, 2},  // to Z -1, then the cutting pen
      {26, 476, 28, 476, kBlack, 6}, {28, 476, 30, 476, kBlack, 6}, {30, 476, 32, 476, kBlack, 6}};
  EXPECT_EQ(canvas.segments, expected);
}

TEST_F(StepViewTest, TravelPenIsSetAfterEveryStepAboveTheWork) {
  m.PenPos = {10, 10, 5};
  canvas.ops.clear();
  MakeStep(1);
  MakeStep(1);
  const std::vector<CanvasOp> expected{{CanvasOp::kLineTo, 11, 486},
                                       {CanvasOp::kPenColor, static_cast<int>(kBlue)},
                                       {CanvasOp::kPenWidth, 1},
                                       {CanvasOp::kLineTo, 12, 486},
                                       {CanvasOp::kPenColor, static_cast<int>(kBlue)},
                                       {CanvasOp::kPenWidth, 1}};
  EXPECT_EQ(canvas.ops, expected);
}

// A plunge moves Z alone: every step stays on its pixel and is drawn there
// all the same, so the cutting pen leaves its disc on a raster canvas.
TEST_F(StepViewTest, StepsInPlaceAreDrawnWithThePenInHand) {
  canvas.SetPenColor(kBlue);
  canvas.SetPenWidth(1);
  m.PenPos = {30, 40, 1};
  canvas.MoveTo(30, 456);
  for (int i = 0; i < 3; ++i) MakeStep(32);  // Z 0, -1, -2
  MakeStep(16);                              // back to Z -1
  const std::vector<Segment> expected{{30, 456, 30, 456, kBlue, 1},
                                      {30, 456, 30, 456, kBlue, 1},
                                      {30, 456, 30, 456, kRed, 10},
                                      {30, 456, 30, 456, kRed, 10}};
  EXPECT_EQ(canvas.segments, expected);
}

TEST_F(StepViewTest, ReadoutFollowsTheStepsOnlyInTheSimulationPass) {
  m.PenPos = {0, 0, 10};
  MakeStep(1);
  EXPECT_EQ(panel.positionText, "");
  m.LivePass = true;
  MakeStep(1);
  EXPECT_EQ(panel.positionText, "  2.00   0.00 10");
  EXPECT_EQ(panel.calls, "P");
}

}  // namespace
