// The compensation's moves applied through the machine's steppers: each move
// is stepped at once, with its log records, its record and the step-mode
// wait.
#pragma once

#include "drive/offset_move.h"

class Machine;

class StepperMoves final : public OffsetMoveSink {
 public:
  explicit StepperMoves(Machine& m) : m_(m) {}

  void Line(const OffsetLineMove& move) override;
  void Arc(const OffsetArcMove& move) override;
  Point3 Position() const override;
  Point2 Aim() const override;

 private:
  Machine& m_;
};

// The sink m's constructions hand their moves to: the one in
// Machine::OffsetMoves, or else steppers, the machine's own.
OffsetMoveSink& MovesOf(Machine& m, StepperMoves& steppers);
