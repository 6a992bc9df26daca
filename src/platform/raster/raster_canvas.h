// The one rasteriser: a canvas over an RGB pixel buffer. Headless runs draw
// into it and the window shows the same buffer, so both show the same pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "core/canvas.h"

class RasterCanvas : public Canvas {
 public:
  // A white surface; a black pen one pixel wide at (0, 0).
  RasterCanvas(int width, int height);

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void MoveTo(int x, int y) override;
  // One-pixel pens draw a Bresenham line including both ends; wider pens a
  // capsule: every pixel whose centre lies within half the pen width of the
  // segment (so the width drawn is the pen width rounded up to odd). A
  // segment of length 0 draws a wide pen's disc, and nothing with a
  // one-pixel pen.
  void LineTo(int x, int y) override;
  void FillRect(int left, int top, int right, int bottom) override;
  void SetPenColor(Color color) override { penColor_ = color; }
  Color PenColor() const override { return penColor_; }
  void SetPenWidth(int width) override { penWidth_ = width; }
  int PenWidth() const override { return penWidth_; }

  // A new size; the pixels that fit stay where they are, new ones are white.
  void Resize(int width, int height);

  // The buffer: rows from the top, each pixel 0xFFRRGGBB in a 32-bit word
  // (the layout of QImage::Format_RGB32), Width() pixels per row.
  const uint32_t* Pixels() const { return pixels_.data(); }
  // The toolkit colour value (red in the low byte) of the pixel (x, y), which
  // must lie on the surface.
  Color PixelAt(int x, int y) const;

  // A wide pen that moves one pixel from where it last ended with the same
  // colour and width writes only what the new segment adds to the disc
  // already drawn there. Off draws every segment whole; the pixels are the
  // same either way.
  void SetIncremental(bool on) { incremental_ = on; }

 private:
  struct Point {
    int64_t x;
    int64_t y;
  };
  void ThinLine(Point a, Point b);
  void Capsule(Point a, Point b, bool startDiscDrawn);
  void NeighbourStep(Point a, Point b);
  void PreparePen();
  // Half the width of the pen's disc on the row k rows from its centre: the
  // largest h with 4 h^2 <= w^2 - 4 k^2, for 0 <= k <= w / 2.
  int64_t HalfChord(int64_t k) const {
    return penWidth_ == tableWidth_ ? halfChords_[k] : ComputeHalfChord(k);
  }
  int64_t ComputeHalfChord(int64_t k) const;
  // Fills the pixels x0..x1 of row y that lie on the surface.
  void FillSpan(int64_t y, int64_t x0, int64_t x1, uint32_t value) {
    if (y < 0 || y >= height_) return;
    if (x0 < 0) x0 = 0;
    if (x1 > width_ - 1) x1 = width_ - 1;
    uint32_t* const row = pixels_.data() + y * width_;
    for (int64_t x = x0; x <= x1; ++x) row[x] = value;
  }

  int width_;
  int height_;
  std::vector<uint32_t> pixels_;
  Point pos_{0, 0};
  Color penColor_ = kBlack;
  int penWidth_ = 1;
  bool incremental_ = true;

  // The pen the half-chord table was made for, and the table: the half width
  // of the pen's disc at each row offset from its centre.
  int tableWidth_ = -1;
  std::vector<int32_t> halfChords_;

  // The disc at the end of the last wide segment, while nothing else has
  // been drawn since.
  bool discValid_ = false;
  Point discAt_{0, 0};
  Color discColor_ = 0;
  int discWidth_ = 0;
};
