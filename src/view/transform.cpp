// The view transform from steps to pixels, the drawing primitives built on it,
// and the position and mouse readouts.
#include <string>

#include "base/format.h"
#include "base/pixel_transform.h"
#include "core/machine.h"
#include "core/readout_text.h"

int32_t Machine::PixelColumn(int32_t x) const {
  return ScaleSteps(WrapSub(x, OffSetX), Scale);
}

int32_t Machine::PixelRow(int32_t y) const {
  return WrapSub(PaintBox1.Height(), ScaleSteps(WrapSub(y, OffSetY), Scale));
}

void Machine::MoveToSteps(int32_t x, int32_t y) {
  PaintBox1.MoveTo(PixelColumn(x), PixelRow(y));
  PenPos.X = x;
  PenPos.Y = y;
  aim_ = {x, y};
}

void Machine::ClearView() {
  PaintBox1.SetPenColor(kWindowColor);
  PaintBox1.FillRect(0, 0, PaintBox1.Width(), PaintBox1.Height());
}

void Machine::SetPen(Color color, int32_t width) {
  PaintBox1.SetPenColor(color);
  PaintBox1.SetPenWidth(ScaleSteps(width, Scale));
}

void Machine::ShowPenPos() {
  const Single x = UnitsOf(PenPos.X, StepsPerUnit);
  const Single y = UnitsOf(PenPos.Y, StepsPerUnit);
  const int32_t shownX = RoundUnits(x);
  const int32_t shownY = RoundUnits(y);
  // The readout changes only with the whole units or Z: between such changes
  // a step costs two divisions and three comparisons.
  if (shownX == ShownPos.X && shownY == ShownPos.Y && PenPos.Z == ShownPos.Z) return;
  // The panel makes the text when it shows it.
  Controls.SetPositionReadout({x, y, PenPos.Z, DecimalSeparator, ZStepsPerUnit()});
  ShownPos = {shownX, shownY, PenPos.Z};
  LetEventsRun();
}

std::string Machine::PenPosText() const {
  std::string text;
  AppendUnits(text, UnitsOf(PenPos.X, StepsPerUnit), 6, DecimalSeparator);
  AppendUnits(text, UnitsOf(PenPos.Y, StepsPerUnit), 7, DecimalSeparator);
  AppendZ(text, PenPos.Z, ZStepsPerUnit(), DecimalSeparator);
  return text;
}

std::array<Extended, 2> Machine::MouseUnits(int x, int y) const {
  const int height = PaintBox1.Height();
  const Extended yValue =
      (Extended(int64_t{height} - y) / Extended(Scale) + Extended(OffSetY) + 1) /
      Extended(StepsPerUnit);
  const Extended xValue =
      (Extended(x) / Extended(Scale) + Extended(OffSetX) + 1) / Extended(StepsPerUnit);
  return {xValue, yValue};
}

std::string Machine::MouseReadout(int x, int y) const {
  const auto [xValue, yValue] = MouseUnits(x, y);
  return FormatFixed(yValue, 2, 6, DecimalSeparator) + FormatFixed(xValue, 2, 7, DecimalSeparator) +
         "        ";
}
