// The trace log as a sink of the steppers: the records around every line and
// arc, and a helix's Z steps.
#pragma once

#include "core/machine.h"
#include "motion/step_sink.h"

class TraceLogSteps final : public MoveRecords {
 public:
  explicit TraceLogSteps(Machine& m) : m_(m) {}
  void LineBegins(const Point3& from, const LineMove& move) override;
  void LineEnds(const Point3& at) override;
  void ArcBegins(const Point3& from, const ArcMove& move) override;
  void ZStep(const Point3& before) override;
  void ArcNotTraced() override;
  void ArcEnds(const ArcEnd& end) override;
  void ClosingLine() override;

 private:
  Machine& m_;
};
