/*
 * Checks the state a Machine has after construction and what ResetMachine puts back. The reset
 * test first gives the fields values that differ from the expected ones, so that a field the reset
 * misses shows up, and then also checks the settings that have to survive it.
 */
#include "core/machine.h"

#include <gtest/gtest.h>

#include "support/recording_canvas.h"
#include "support/scripted_panel.h"

namespace {

TEST(Machine, StartsAsTheWindowCreatesIt) {
  RecordingCanvas canvas;
  ScriptedPanel panel;
  Machine m(canvas, panel);
  EXPECT_EQ(m.Scale, 1.0f);
  EXPECT_EQ(m.StepsPerUnit, 1);
  EXPECT_FALSE(m.RunMode);
  EXPECT_FALSE(m.RelativeMode);
  EXPECT_TRUE(m.ProgramLines.empty());
}

TEST(Machine, ResetSetsWhatAPassStartsWithAndNothingElse) {
  RecordingCanvas canvas(880, 496);
  ScriptedPanel panel;
  Machine m(canvas, panel);
  m.StepsPerUnit = 100;
  m.Scale = 0.5f;
  m.DrillRadius = 500;
  m.CorrOffset = -7;
  m.Korrektur = 1;
  m.LineIndex = 5;
  m.CurrentLine = "G01X5";
  m.RelativeMode = true;
  m.PenPos = {1, 2, 3};
  m.AimAt({4, 5});
  m.LivePass = true;
  m.StopRequest = true;
  m.Data[2].Code = kG01;

  m.ResetMachine();

  for (int slot = 1; slot <= 3; ++slot) {
    EXPECT_EQ(m.Data[slot].Code, kDoneMark);
    EXPECT_EQ(m.Data[slot].Angle, 0.0f);
    EXPECT_EQ(m.Data[slot].X, 0);
  }
  // The last canvas operation moves the pen to x 0 and to y 496, the height given to the canvas
  // above.
  EXPECT_EQ(canvas.ops.back(), (CanvasOp{CanvasOp::kMoveTo, 0, 496}));
  EXPECT_EQ(m.Korrektur, 0);
  EXPECT_EQ(m.LineIndex, 0);
  EXPECT_TRUE(m.CurrentLine.empty());
  EXPECT_FALSE(m.RelativeMode);
  EXPECT_EQ(m.PenPos.Z, 10);
  EXPECT_EQ(m.Aim().X, 0);
  EXPECT_FALSE(m.LivePass);
  // Left alone:
  EXPECT_EQ(m.StepsPerUnit, 100);
  EXPECT_EQ(m.Scale, 0.5f);
  EXPECT_EQ(m.DrillRadius, 500);
  EXPECT_EQ(m.CorrOffset, -7);
  // A stop requested before the reset is still pending after it.
  EXPECT_TRUE(m.StopRequest);
}

}  // namespace
