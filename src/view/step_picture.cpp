// What every step of the tool shows: the one drawing decision of the
// steppers, and the readout.
#include "view/step_picture.h"

#include "base/pixel_transform.h"

int32_t CanvasStepPicture::SurfaceHeight() {
  return m_.PaintBox1.Height();
}

int32_t CanvasStepPicture::SurfaceWidth() {
  return m_.PaintBox1.Width();
}

int32_t CanvasStepPicture::PenReach() {
  // A wide pen paints a disc of half its width about the tool; one pixel
  // more covers the rounding of its edge.
  return m_.PaintBox1.PenWidth() / 2 + 1;
}

void CanvasStepPicture::DrawStep(int32_t column, int32_t row) {
  Canvas& canvas = m_.PaintBox1;
  // The outline's pen for moving without drawing: its steps must not paint
  // over what the run drew.
  if (canvas.PenWidth() == 0 && canvas.PenColor() == kWindowColor) {
    canvas.MoveTo(column, row);
  } else {
    canvas.LineTo(column, row);
  }
}

void CanvasStepPicture::SetPenFor(int32_t z) {
  // Travel above the work in blue, cuts in the cutting pen.
  if (z > 0) {
    m_.SetPen(kBlue, 1);
  } else if (z < 0) {
    m_.SetPen(m_.CutColor, m_.CutWidth);
  }
}

bool CanvasStepPicture::TakePen(int32_t z) {
  if (z == 0) return false;
  const Canvas& canvas = m_.PaintBox1;
  const Color colorBefore = canvas.PenColor();
  const int widthBefore = canvas.PenWidth();
  SetPenFor(z);
  return canvas.PenColor() != colorBefore || canvas.PenWidth() != widthBefore;
}

void CanvasStepPicture::ShowStep() {
  m_.ShowPenPos();
}

Point3 CanvasStepPicture::ShownReadout() {
  return m_.ShownPos;
}

void CanvasStepPicture::ShowReadout(const Point3& at, const Point3& shown) {
  m_.Controls.SetPositionReadout(
      {UnitsOf(at.X, m_.StepsPerUnit), UnitsOf(at.Y, m_.StepsPerUnit), at.Z, m_.DecimalSeparator});
  m_.ShownPos = shown;
}

void CanvasStepPicture::MoveEnds() {
  m_.ShowPenPos();
}
