// The programmed shapes of one correction switch filed in a grid of square
// cells, so that a move is measured only against the shapes that can come
// within reach of it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gouge/shape.h"

class ElementGrid {
 public:
  ElementGrid() = default;
  // Files the shapes, in runs of neighbours, in every cell that the run's
  // box, widened by reach, meets.
  ElementGrid(std::vector<Shape> shapes, double reach);

  const std::vector<Shape>& Shapes() const { return shapes_; }

  // Calls visit(index) once for each shape whose box comes within `within`
  // of p; quickest when `within` is about the reach.
  template <class Visit>
  void ForNear(Vec p, double within, Visit visit) {
    const double within2 = within * within;
    const double x = p.x, y = p.y;
    const auto near = [x, y, within2](const Box& b) {
      const double dx = std::max(0.0, std::max(b.minX - x, x - b.maxX));
      const double dy = std::max(0.0, std::max(b.minY - y, y - b.maxY));
      return dx * dx + dy * dy <= within2;
    };
    const auto take = [&](uint32_t run) {
      const Run& r = runs_[run];
      if (!near(r.box)) return;
      for (uint32_t i = r.first; i < r.end; ++i) {
        if (near(boxes_[i])) visit(size_t{i});
      }
    };
    for (const uint32_t run : wide_) take(run);
    if (columns_ == 0) return;
    // A shape within `within` of p is filed in a cell of this box.
    const double spread = std::max(within - reach_, 0.0);
    const size_t left = Column(p.x - spread), right = Column(p.x + spread);
    const size_t bottom = Row(p.y - spread), top = Row(p.y + spread);
    if (left == right && bottom == top) {
      const size_t cell = bottom * columns_ + left;
      for (uint32_t i = starts_[cell]; i < starts_[cell + 1]; ++i) take(filed_[i]);
      return;
    }
    // Over several cells a run can be met more than once.
    ++query_;
    for (size_t row = bottom; row <= top; ++row) {
      for (size_t column = left; column <= right; ++column) {
        const size_t cell = row * columns_ + column;
        for (uint32_t i = starts_[cell]; i < starts_[cell + 1]; ++i) {
          const uint32_t run = filed_[i];
          if (stamp_[run] == query_) continue;
          stamp_[run] = query_;
          take(run);
        }
      }
    }
  }

 private:
  // Consecutive shapes that lie close together: a query tests their common
  // box first, and each shape's own box only when that comes near.
  struct Run {
    Box box;
    uint32_t first = 0;
    uint32_t end = 0;
  };

  size_t Column(double x) const;
  size_t Row(double y) const;

  std::vector<Shape> shapes_;
  std::vector<Box> boxes_;
  std::vector<Run> runs_;
  double reach_ = 0;
  // Runs too large for the cells, visited by every query.
  std::vector<uint32_t> wide_;
  Box area_;
  double cell_ = 1;
  size_t columns_ = 0;
  size_t rows_ = 0;
  // The runs of cell c are filed_[starts_[c]] to filed_[starts_[c + 1] - 1].
  std::vector<uint32_t> starts_;
  std::vector<uint32_t> filed_;
  std::vector<uint32_t> stamp_;
  uint32_t query_ = 0;
};
