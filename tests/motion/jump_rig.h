// Two machines that differ only in the stepper, for the differential tests of
// the steppers in jumps: one steps every move one by one, the other jumps.
// After the same moves they must leave the same pixels, positions, first red
// step, readout, registers, budget and log.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "core/machine.h"
#include "motion/circle_stepper.h"
#include "motion/line_stepper.h"
#include "motion/moves.h"
#include "platform/raster/raster_canvas.h"
#include "support/scripted_panel.h"
#include "support/temp_dir.h"

// One machine with its surface, panel and log.
struct Rig {
  Rig(const TempDir& dir, const std::string& name, int width, int height, bool oneByOne)
      : canvas(width, height) {
    m.StepLinesOneByOne = oneByOne;
    m.StepCirclesOneByOne = oneByOne;
    m.Log.Create((dir.Path() / name).string());
    m.LivePass = true;
    m.RunMode = true;
  }
  // The line to the machine's aim, and the arc about center of
  // circleRadius in circleDir to it, its Z steps spread over arcSteps,
  // through the rig's own steppers.
  void StepLine(int32_t zEnd) { m.StepLine(line, {m.Aim(), zEnd}); }
  void StepCircle(int32_t zEnd) {
    m.StepCircle(circle, closing, {center, circleRadius, circleDir, m.Aim(), zEnd, arcSteps});
  }
  std::string Log() {
    m.Log.Flush();
    return ReadFileBytes(m.Log.Path());
  }

  RasterCanvas canvas;
  ScriptedPanel panel;
  Machine m{canvas, panel};
  LineStepper line;
  CircleStepper circle;
  LineStepper closing;
  Point2 center;
  int32_t circleRadius = 0;
  int32_t circleDir = 0;  // 1 clockwise, 0 counter-clockwise
  uint32_t arcSteps = 0;
};

// The view, pens and starting state of one random case, set alike on both.
struct MoveSetup {
  Single scale;
  int32_t offsetX, offsetY;
  int32_t stepsPerUnit;
  int32_t cutWidth;
  Color startColor;
  int32_t startWidth;
  Point3 start;
  Point3 shown;
  uint64_t budget;
  uint64_t spent;

  void Apply(Machine& m) const {
    m.Scale = scale;
    m.OffSetX = offsetX;
    m.OffSetY = offsetY;
    m.StepsPerUnit = stepsPerUnit;
    m.CutColor = kRed;
    m.CutWidth = cutWidth;
    m.SetPen(startColor, startWidth);
    m.MoveToSteps(start.X, start.Y);
    m.PenPos.Z = start.Z;
    m.ShownPos = shown;
    m.StepBudget = budget;
    m.StepsSpent = spent;
  }
};

// The logs are compared unless the caller compares them its own way.
inline void ExpectSameOutcome(Rig& jumps, Rig& reference, bool compareLogs = true) {
  const Machine& a = jumps.m;
  const Machine& b = reference.m;
  EXPECT_EQ(a.PenPos.X, b.PenPos.X);
  EXPECT_EQ(a.PenPos.Y, b.PenPos.Y);
  EXPECT_EQ(a.PenPos.Z, b.PenPos.Z);
  EXPECT_EQ(a.ShownPos.X, b.ShownPos.X);
  EXPECT_EQ(a.ShownPos.Y, b.ShownPos.Y);
  EXPECT_EQ(a.ShownPos.Z, b.ShownPos.Z);
  EXPECT_EQ(jumps.panel.positionText, reference.panel.positionText);
  EXPECT_EQ(jumps.panel.statusText, reference.panel.statusText);
  EXPECT_EQ(a.StepsSpent, b.StepsSpent);
  for (const auto& [j, r] :
       {std::pair{&jumps.line, &reference.line}, std::pair{&jumps.closing, &reference.closing}}) {
    EXPECT_EQ(j->StepsLeft, r->StepsLeft);
    EXPECT_EQ(j->AccuX, r->AccuX);
    EXPECT_EQ(j->AccuY, r->AccuY);
    EXPECT_EQ(j->AccuZ, r->AccuZ);
  }
  const CircleStepper& ca = jumps.circle;
  const CircleStepper& cb = reference.circle;
  EXPECT_EQ(ca.Traced.X, cb.Traced.X);
  EXPECT_EQ(ca.Traced.Y, cb.Traced.Y);
  EXPECT_EQ(ca.Decision, cb.Decision);
  EXPECT_EQ(ca.AccuX, cb.AccuX);
  EXPECT_EQ(ca.AccuY, cb.AccuY);
  EXPECT_EQ(ca.AccuZ, cb.AccuZ);
  EXPECT_EQ(ca.ZStepsLeft, cb.ZStepsLeft);
  EXPECT_EQ(ca.CircSteps, cb.CircSteps);
  EXPECT_EQ(ca.StartFound, cb.StartFound);
  EXPECT_EQ(ca.StopFound, cb.StopFound);
  EXPECT_EQ(a.StopRequest, b.StopRequest);
  EXPECT_EQ(jumps.canvas.PenColor(), reference.canvas.PenColor());
  EXPECT_EQ(jumps.canvas.PenWidth(), reference.canvas.PenWidth());
  if (compareLogs) {
    EXPECT_EQ(jumps.Log(), reference.Log());
  }
  const size_t pixels = static_cast<size_t>(jumps.canvas.Width()) * jumps.canvas.Height();
  size_t differing = 0;
  for (size_t i = 0; i < pixels; ++i) {
    differing += jumps.canvas.Pixels()[i] != reference.canvas.Pixels()[i];
  }
  EXPECT_EQ(differing, 0u);
}
