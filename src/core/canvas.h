// The drawing surface as the simulator core sees it. The window implements it
// on Qt; headless runs draw into a raster image; tests record the calls.
#pragma once

#include <cstdint>

// Toolkit colour values: red in the low byte, then green, then blue.
using Color = uint32_t;
inline constexpr Color kBlack = 0x000000;
inline constexpr Color kRed = 0x0000FF;
inline constexpr Color kBlue = 0xFF0000;
inline constexpr Color kWhite = 0xFFFFFF;
// The system's window background colour (white on every desktop we target).
inline constexpr Color kWindowColor = kWhite;

class Canvas {
 public:
  virtual ~Canvas() = default;
  // The surface follows the window: read the size at every use.
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void MoveTo(int x, int y) = 0;
  // A straight segment from the current position with the current pen; the
  // position becomes (x, y). Pens wider than one pixel have round ends and joins.
  virtual void LineTo(int x, int y) = 0;
  // Fills the rectangle [left, right) x [top, bottom) with the white brush.
  virtual void FillRect(int left, int top, int right, int bottom) = 0;
  virtual void SetPenColor(Color color) = 0;
  virtual Color PenColor() const = 0;
  // Width in pixels; 0 draws like 1.
  virtual void SetPenWidth(int width) = 0;
  virtual int PenWidth() const = 0;
};
