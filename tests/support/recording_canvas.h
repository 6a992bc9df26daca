// A canvas that records every operation, for tests of what the core draws.
#pragma once

#include <string>
#include <vector>

#include "core/canvas.h"

struct CanvasOp {
  enum Kind { kMoveTo, kLineTo, kFillRect, kPenColor, kPenWidth } kind;
  int a = 0;  // x, left, colour or width
  int b = 0;  // y or top
  int c = 0;  // right
  int d = 0;  // bottom
  bool operator==(const CanvasOp&) const = default;
};

class RecordingCanvas : public Canvas {
 public:
  RecordingCanvas(int width = 880, int height = 496) : width_(width), height_(height) {}

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void FillRect(int left, int top, int right, int bottom) override;
  void SetPenColor(Color color) override;
  Color PenColor() const override { return color_; }
  void SetPenWidth(int width) override;
  int PenWidth() const override { return penWidth_; }

  void Resize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  int X() const { return x_; }
  int Y() const { return y_; }
  // Only the segments drawn: (from x, from y, to x, to y, colour, width).
  struct Segment {
    int x0, y0, x1, y1;
    Color color;
    int width;
    bool operator==(const Segment&) const = default;
  };
  std::vector<CanvasOp> ops;
  std::vector<Segment> segments;

 private:
  int width_;
  int height_;
  int x_ = 0;
  int y_ = 0;
  Color color_ = kBlack;
  int penWidth_ = 1;
};

// A canvas that draws nothing, for benchmarks and tests that only look at state.
class NullCanvas : public Canvas {
 public:
  NullCanvas(int width = 880, int height = 496) : width_(width), height_(height) {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void MoveTo(int, int) override {}
  void LineTo(int, int) override {}
  void FillRect(int, int, int, int) override {}
  void SetPenColor(Color color) override { color_ = color; }
  Color PenColor() const override { return color_; }
  void SetPenWidth(int width) override { penWidth_ = width; }
  int PenWidth() const override { return penWidth_; }

 private:
  int width_;
  int height_;
  Color color_ = kBlack;
  int penWidth_ = 1;
};
