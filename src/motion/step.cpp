// The step application: every unit step of the tool, straight or circular,
// in every pass, moves the tool position and is drawn here.
#include "core/machine.h"
#include "view/pixel_transform.h"

void Machine::MakeStep(StepBits bits) {
  if (bits & 1) PenPos.X = WrapAdd(PenPos.X, 1);
  if (bits & 2) PenPos.X = WrapSub(PenPos.X, 1);
  if (bits & 4) PenPos.Y = WrapAdd(PenPos.Y, 1);
  if (bits & 8) PenPos.Y = WrapSub(PenPos.Y, 1);
  if (bits & 16) PenPos.Z = WrapAdd(PenPos.Z, 1);
  if (bits & 32) PenPos.Z = WrapSub(PenPos.Z, 1);

  const int32_t column = ScaleSteps(WrapSub(PenPos.X, OffSetX), Scale);
  const int32_t rise = ScaleSteps(WrapSub(PenPos.Y, OffSetY), Scale);
  // Left of or below the surface: the tool moves, but nothing is drawn and the
  // pen stays as it is.
  if (column < 0 || rise < 0) return;

  const int32_t row = WrapSub(PaintBox1.Height(), rise);
  // The outline's pen for moving without drawing: its steps must not paint
  // over what the run drew.
  // A step that stays on its pixel (a plunge) still draws: a wide pen leaves
  // its disc there.
  if (PaintBox1.PenWidth() == 0 && PaintBox1.PenColor() == kWindowColor) {
    PaintBox1.MoveTo(column, row);
  } else {
    PaintBox1.LineTo(column, row);
  }
  if (LivePass) ShowPenPos();

  if (PenPos.Z > 0) {
    SetPen(kBlue, 1);
  } else if (PenPos.Z < 0) {
    SetPen(CutColor, CutWidth);
  }
}
