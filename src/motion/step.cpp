// The step application: every unit step of the tool made one at a time, in
// every pass, moves the tool position and is drawn here.
#include "motion/step_run.h"

void StepRun::MakeStep(StepBits bits) {
  if (bits & 1) pen.X = WrapAdd(pen.X, 1);
  if (bits & 2) pen.X = WrapSub(pen.X, 1);
  if (bits & 4) pen.Y = WrapAdd(pen.Y, 1);
  if (bits & 8) pen.Y = WrapSub(pen.Y, 1);
  if (bits & 16) pen.Z = WrapAdd(pen.Z, 1);
  if (bits & 32) pen.Z = WrapSub(pen.Z, 1);

  const int32_t column = grid.Column(pen.X);
  const int32_t rise = grid.Rise(pen.Y);
  // Left of or below the surface: the tool moves, but nothing is drawn and the
  // pen stays as it is.
  if (column < 0 || rise < 0) return;
  // A step that stays on its pixel (a plunge) still draws: a wide pen leaves
  // its disc there.
  picture.DrawStep(column, WrapSub(picture.SurfaceHeight(), rise));
  if (livePass) picture.ShowStep();
  picture.SetPenFor(pen.Z);
}
