#include "gouge/element_grid.h"

#include <algorithm>
#include <cmath>

namespace {

// A shape that would be filed in more cells than this is visited by every
// query instead.
constexpr double kMaxCellsPerShape = 64;

}  // namespace

ElementGrid::ElementGrid(std::vector<Shape> shapes, double reach)
    : shapes_(std::move(shapes)), stamp_(shapes_.size(), 0) {
  if (shapes_.empty()) return;
  reach = std::max(reach, 0.0);
  widened_.reserve(shapes_.size());
  for (const Shape& shape : shapes_) {
    const Box b = shape.Bounds();
    widened_.push_back({b.minX - reach, b.minY - reach, b.maxX + reach, b.maxY + reach});
  }
  area_ = widened_.front();
  for (const Box& b : widened_) {
    area_ = {std::min(area_.minX, b.minX), std::min(area_.minY, b.minY),
             std::max(area_.maxX, b.maxX), std::max(area_.maxY, b.maxY)};
  }
  // About four cells a shape, none smaller than the reach.
  const double width = area_.maxX - area_.minX, height = area_.maxY - area_.minY;
  const double n = static_cast<double>(shapes_.size());
  cell_ = std::max({reach, 1.0, std::sqrt(width * height / (4 * n))});
  while ((std::floor(width / cell_) + 1) * (std::floor(height / cell_) + 1) > 4 * n + 16) {
    cell_ *= 2;
  }
  columns_ = static_cast<size_t>(width / cell_) + 1;
  rows_ = static_cast<size_t>(height / cell_) + 1;

  // Two passes: count each cell's shapes, then file them.
  starts_.assign(columns_ * rows_ + 1, 0);
  std::vector<bool> isWide(shapes_.size(), false);
  const auto forCells = [&](const Box& b, auto action) {
    for (size_t row = Row(b.minY); row <= Row(b.maxY); ++row) {
      for (size_t column = Column(b.minX); column <= Column(b.maxX); ++column) {
        action(row * columns_ + column);
      }
    }
  };
  for (size_t i = 0; i < shapes_.size(); ++i) {
    const Box& b = widened_[i];
    const double cells =
        (std::floor((b.maxX - b.minX) / cell_) + 2) * (std::floor((b.maxY - b.minY) / cell_) + 2);
    if (cells > kMaxCellsPerShape) {
      isWide[i] = true;
      wide_.push_back(static_cast<uint32_t>(i));
      continue;
    }
    forCells(b, [&](size_t cell) { ++starts_[cell + 1]; });
  }
  for (size_t c = 1; c < starts_.size(); ++c) starts_[c] += starts_[c - 1];
  filed_.resize(starts_.back());
  std::vector<uint32_t> next(starts_.begin(), starts_.end() - 1);
  for (size_t i = 0; i < shapes_.size(); ++i) {
    if (isWide[i]) continue;
    forCells(widened_[i], [&](size_t cell) { filed_[next[cell]++] = static_cast<uint32_t>(i); });
  }
}

size_t ElementGrid::Column(double x) const {
  const double c = std::floor((x - area_.minX) / cell_);
  return static_cast<size_t>(std::clamp(c, 0.0, static_cast<double>(columns_ - 1)));
}

size_t ElementGrid::Row(double y) const {
  const double r = std::floor((y - area_.minY) / cell_);
  return static_cast<size_t>(std::clamp(r, 0.0, static_cast<double>(rows_ - 1)));
}
