// The drawing surface and the position readout as a sink of the steppers.
#pragma once

#include "core/machine.h"
#include "motion/step_sink.h"

class CanvasStepPicture final : public StepPicture {
 public:
  explicit CanvasStepPicture(Machine& m) : m_(m) {}
  int32_t SurfaceHeight() override;
  int32_t SurfaceWidth() override;
  int32_t PenReach() override;
  void DrawStep(int32_t column, int32_t row) override;
  void SetPenFor(int32_t z) override;
  bool TakePen(int32_t z) override;
  void ShowStep() override;
  Point3 ShownReadout() override;
  void ShowReadout(const Point3& at, const Point3& shown) override;
  void MoveEnds() override;

 private:
  Machine& m_;
};
