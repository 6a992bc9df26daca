// A thin dashed line on a canvas with the canvas's pen: the style of rapid
// moves. The dashes run on from one segment to the next, so a polyline (an
// arc drawn in short pieces) is dashed evenly.
#pragma once

#include "core/canvas.h"

class DashedLine {
 public:
  explicit DashedLine(Canvas& canvas) : canvas_(canvas) {}

  // Starts a new line at the pixel (x, y), with a whole dash.
  void MoveTo(int x, int y);
  // Dashes the segment from the current point to (x, y).
  void LineTo(int x, int y);

 private:
  Canvas& canvas_;
  int x_ = 0;
  int y_ = 0;
  double phase_ = 0;  // how far into the pattern the current point lies
};
