// The programmed shapes of one correction switch filed in a grid of square
// cells, so that a move is measured only against the shapes that can come
// within reach of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gouge/shape.h"

class ElementGrid {
 public:
  ElementGrid() = default;
  // Files each shape in every cell that its box, widened by reach, meets.
  ElementGrid(std::vector<Shape> shapes, double reach);

  const std::vector<Shape>& Shapes() const { return shapes_; }

  // Calls visit(index) once for each shape whose widened box meets box.
  template <class Visit>
  void ForNear(const Box& box, Visit visit) {
    ++query_;
    const auto take = [&](uint32_t index) {
      if (stamp_[index] == query_) return;
      stamp_[index] = query_;
      if (Meets(widened_[index], box)) visit(index);
    };
    for (const uint32_t index : wide_) take(index);
    if (columns_ == 0) return;
    const size_t left = Column(box.minX), right = Column(box.maxX);
    const size_t bottom = Row(box.minY), top = Row(box.maxY);
    for (size_t row = bottom; row <= top; ++row) {
      for (size_t column = left; column <= right; ++column) {
        const size_t cell = row * columns_ + column;
        for (uint32_t i = starts_[cell]; i < starts_[cell + 1]; ++i) take(filed_[i]);
      }
    }
  }

 private:
  static bool Meets(const Box& a, const Box& b) {
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
  }
  size_t Column(double x) const;
  size_t Row(double y) const;

  std::vector<Shape> shapes_;
  std::vector<Box> widened_;
  // Shapes too large for the cells, visited by every query.
  std::vector<uint32_t> wide_;
  Box area_;
  double cell_ = 1;
  size_t columns_ = 0;
  size_t rows_ = 0;
  // The shapes of cell c are filed_[starts_[c]] to filed_[starts_[c + 1] - 1].
  std::vector<uint32_t> starts_;
  std::vector<uint32_t> filed_;
  std::vector<uint32_t> stamp_;
  uint32_t query_ = 0;
};
