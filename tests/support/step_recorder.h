// A canvas that keeps the tool position of every step drawn at cutting depth
// while correction is on: what a compensated run really cut, to be measured
// against its programmed contour.
#pragma once

#include <string>
#include <vector>

#include "core/canvas.h"
#include "core/machine.h"

class StepRecorder : public Canvas {
 public:
  int Width() const override { return 880; }
  int Height() const override { return 496; }
  void MoveTo(int, int) override {}
  void LineTo(int, int) override {
    if (machine != nullptr && machine->LivePass && machine->Korrektur != 0 &&
        machine->PenPos.Z < 0) {
      steps.push_back(machine->PenPos);
    }
  }
  void FillRect(int, int, int, int) override {}
  void SetPenColor(Color color) override { color_ = color; }
  Color PenColor() const override { return color_; }
  void SetPenWidth(int width) override { width_ = width; }
  int PenWidth() const override { return width_; }

  const Machine* machine = nullptr;
  std::vector<Point3> steps;

 private:
  Color color_ = kBlack;
  int width_ = 1;
};

// Runs the program file at path on machine, whose canvas is recorder, with
// every line and arc stepped one by one, so that the recorder sees every
// step.
inline void RunEveryStep(Machine& machine, StepRecorder& recorder, const std::string& path) {
  recorder.machine = &machine;
  machine.RunMode = true;
  machine.StepLinesOneByOne = true;
  machine.StepCirclesOneByOne = true;
  machine.LoadProgram(path);
  machine.Run();
}
