/*
 * Passes the constructions' moves straight to the machine and reads position and aim back from it,
 * keeping no copy of either.
 */
#include "drive/stepper_moves.h"

#include "core/machine.h"

void StepperMoves::Line(const OffsetLineMove& move) {
  m_.StepLine(move);
}

void StepperMoves::Arc(const OffsetArcMove& move) {
  m_.StepCircle(move);
}

Point3 StepperMoves::Position() const {
  return m_.PenPos;
}

Point2 StepperMoves::Aim() const {
  return m_.Aim();
}

OffsetMoveSink& MovesOf(Machine& m, StepperMoves& steppers) {
  return m.OffsetMoves != nullptr ? *m.OffsetMoves : steppers;
}
