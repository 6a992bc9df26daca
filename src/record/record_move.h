// The tool path record as a sink of the steppers: one entry per line move and
// arc of the simulation pass.
#pragma once

#include "core/machine.h"
#include "motion/step_sink.h"

class ToolPathSteps final : public MoveRecords {
 public:
  explicit ToolPathSteps(Machine& m) : m_(m) {}
  void LineEnds(const Point3& at) override;
  void ArcEnds(const ArcEnd& end) override;

 private:
  // The entry's common part for a move of kind that ended at at.
  PathMove MoveOf(MoveKind kind, const Point3& at) const;
  void Add(const PathMove& move);

  Machine& m_;
};
