// A machine wired to a recording canvas, a scripted panel and a trace log in a
// temporary folder, for the stepper tests.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "core/machine.h"
#include "drive/machine_run.h"
#include "motion/circle_stepper.h"
#include "motion/line_stepper.h"
#include "support/recording_canvas.h"
#include "support/scripted_panel.h"
#include "support/temp_dir.h"

// Records the tool position at every drawn step.
class StepTraceCanvas : public RecordingCanvas {
 public:
  using RecordingCanvas::RecordingCanvas;
  void LineTo(int x, int y) override {
    RecordingCanvas::LineTo(x, y);
    if (machine != nullptr) positions.push_back(machine->PenPos);
  }
  const Machine* machine = nullptr;
  std::vector<Point3> positions;
};

// Records which kind of event processing the run asked for: 'P' for
// ProcessMessages, 'W' for WaitMessages.
class WaitingPanel : public ScriptedPanel {
 public:
  void ProcessMessages() override {
    calls += 'P';
    ScriptedPanel::ProcessMessages();
  }
  void WaitMessages() override {
    calls += 'W';
    ScriptedPanel::ProcessMessages();
  }
  std::string calls;
};

class MotionTest : public testing::Test {
 protected:
  MotionTest() {
    canvas.machine = &m;
    // Every step of the tests lands on the surface (or right of and above it).
    m.OffSetX = -100000;
    m.OffSetY = -100000;
    m.RunMode = true;
    m.Log.Create((logDir.Path() / "T.LOG").string());
  }

  // The log written so far.
  std::string Log() {
    m.Log.Flush();
    return ReadFileBytes(logDir.Path() / "T.LOG");
  }

  // The step flags of every drawn step, from the positions the tool passed.
  std::vector<int> StepFlags(Point3 from) const {
    std::vector<int> flags;
    for (const Point3& p : canvas.positions) {
      int bits = 0;
      bits |= p.X > from.X ? 1 : p.X < from.X ? 2 : 0;
      bits |= p.Y > from.Y ? 4 : p.Y < from.Y ? 8 : 0;
      bits |= p.Z > from.Z ? 16 : p.Z < from.Z ? 32 : 0;
      flags.push_back(bits);
      from = p;
    }
    return flags;
  }

  // One step of the tool, drawn as the machine draws it.
  void MakeStep(StepBits bits) { MachineRun(m).run.MakeStep(bits); }
  // The line to the machine's aim, and the arc about center of
  // circleRadius in circleDir to it, through the test's own steppers; the
  // arc spreads its Z steps over arcSteps, or else over the machine's count.
  void StepLine(int32_t zEnd) { m.StepLine(lineStepper, {m.Aim(), zEnd}); }
  void StepCircle(int32_t zEnd) { m.StepCircle(circleStepper, closingStepper, Arc(zEnd)); }
  ArcMove Arc(int32_t zEnd = 0) const {
    return {center, circleRadius, circleDir, m.Aim(), zEnd, arcSteps.value_or(m.ArcSteps())};
  }

  TempDir logDir;
  StepTraceCanvas canvas{880, 496};
  WaitingPanel panel;
  Machine m{canvas, panel};
  LineStepper lineStepper;
  CircleStepper circleStepper;
  LineStepper closingStepper;
  Point2 center;
  int32_t circleRadius = 0;
  int32_t circleDir = 0;  // 1 clockwise, 0 counter-clockwise
  std::optional<uint32_t> arcSteps;
};

// Log lines joined with CR LF, each line ended.
inline std::string LogLines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}
