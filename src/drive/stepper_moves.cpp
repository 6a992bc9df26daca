#include "drive/stepper_moves.h"

#include "core/machine.h"

void StepperMoves::Line(const OffsetLineMove& move) {
  m_.Target = move.to;
  m_.StepLine(move.z);
}

void StepperMoves::Arc(const OffsetArcMove& move) {
  m_.Center = move.center;
  m_.CircleRadius = move.radius;
  m_.CircleDir = move.dir;
  m_.Target = move.to;
  if (move.stepTotal) m_.ArcSteps = *move.stepTotal;
  m_.StepCircle(move.z);
}

Point3 StepperMoves::Position() const {
  return m_.PenPos;
}

Point2 StepperMoves::Aim() const {
  return m_.Target;
}

OffsetMoveSink& MovesOf(Machine& m, StepperMoves& steppers) {
  return m.OffsetMoves != nullptr ? *m.OffsetMoves : steppers;
}
