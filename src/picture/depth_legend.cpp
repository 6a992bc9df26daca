/*
 * Lays out and paints a framed key of the depth bands, and tells the picture's layout how much
 * width to keep free for it. Both entry points size the box through BoxWidth, so the reserved and
 * the drawn widths agree, and both treat a plain cut as having no legend. Drawing leaves the
 * canvas with a black one-pixel pen.
 */
#include "picture/depth_legend.h"

#include <algorithm>

#include "picture/stroke_text.h"

namespace {

constexpr int kOuterGap = 3;  // from the picture's edges
constexpr int kPad = 4;       // inside the frame
constexpr int kSwatchWidth = 12;
constexpr int kSwatchHeight = 9;
constexpr int kSwatchGap = 5;
constexpr int kRowHeight = 14;

int TextWidth(const DepthShades& shades) {
  int width = 0;
  for (const DepthShades::Band& band : shades.Bands()) {
    width = std::max(width, StrokeTextWidth(shades.Label(band)));
  }
  return width;
}

int BoxWidth(const DepthShades& shades) {
  // The leading 2 counts the frame's left and right lines.
  return 2 + 2 * kPad + kSwatchWidth + kSwatchGap + TextWidth(shades);
}

}  // namespace

int DepthLegendWidth(const DepthShades& shades) {
  return shades.Plain() ? 0 : kOuterGap + BoxWidth(shades);
}

void DrawDepthLegend(Canvas& canvas, const DepthShades& shades) {
  if (shades.Plain()) return;
  const int right = canvas.Width() - 1 - kOuterGap;
  const int left = right - BoxWidth(shades) + 1;
  const int top = kOuterGap;
  // The last row needs no gap below its swatch, so those 5 pixels come off: three bands give 3 + 1
  // + 8 + 42 - 5 = 49.
  const int bottom = top + 1 + 2 * kPad + static_cast<int>(shades.Bands().size()) * kRowHeight -
                     (kRowHeight - kSwatchHeight);
  canvas.SetPenWidth(1);
  canvas.FillRect(left, top, right + 1, bottom + 1);
  canvas.SetPenColor(kBlack);
  canvas.MoveTo(left, top);
  canvas.LineTo(right, top);
  canvas.LineTo(right, bottom);
  canvas.LineTo(left, bottom);
  canvas.LineTo(left, top);
  int y = top + 1 + kPad;
  for (const DepthShades::Band& band : shades.Bands()) {
    const int x = left + 1 + kPad;
    canvas.SetPenColor(band.color);
    for (int row = 0; row < kSwatchHeight; ++row) {
      canvas.MoveTo(x, y + row);
      // A one-pixel line includes both ends, hence the -1 for 12 pixels.
      canvas.LineTo(x + kSwatchWidth - 1, y + row);
    }
    canvas.SetPenColor(kBlack);
    DrawStrokeText(canvas, x + kSwatchWidth + kSwatchGap, y, shades.Label(band));
    y += kRowHeight;
  }
}
