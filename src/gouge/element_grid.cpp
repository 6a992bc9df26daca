/*
 * Builds the index that ForNear later reads. The constructor groups the shapes, in the order
 * given, into runs, sizes a grid over the runs' widened boxes, and files each run's index under
 * its cells or in wide_. Because the boxes are widened here, a query no wider than the reach needs
 * only the one cell under its point. Filing and querying share Column and Row, so both place a
 * coordinate in the same cell.
 */
#include "gouge/element_grid.h"

#include <cmath>

namespace {

// A run that would be filed in more cells than this is visited by every
// query instead.
constexpr double kMaxCellsPerRun = 64;
// The most shapes one run holds.
constexpr uint32_t kMaxRun = 32;

Box Union(const Box& a, const Box& b) {
  return {std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX),
          std::max(a.maxY, b.maxY)};
}

}  // namespace

ElementGrid::ElementGrid(std::vector<Shape> shapes, double reach)
    : shapes_(std::move(shapes)), reach_(std::max(reach, 0.0)) {
  // With no shapes columns_ stays 0, which ForNear checks before it touches the cells.
  if (shapes_.empty()) return;
  boxes_.reserve(shapes_.size());
  for (const Shape& shape : shapes_) boxes_.push_back(shape.Bounds());

  // Runs no wider than half the reach: a query near one of their shapes
  // mostly comes near the others too.
  const double span = std::max(reach_ / 2, 1.0);
  for (uint32_t i = 0; i < boxes_.size(); ++i) {
    if (!runs_.empty()) {
      Run& run = runs_.back();
      const Box joined = Union(run.box, boxes_[i]);
      // Only the latest run can grow, so runs stay contiguous index ranges; a shape wider than
      // span still gets a run of its own.
      if (run.end - run.first < kMaxRun && joined.maxX - joined.minX <= span &&
          joined.maxY - joined.minY <= span) {
        run.box = joined;
        run.end = i + 1;
        continue;
      }
    }
    runs_.push_back({boxes_[i], i, i + 1});
  }
  stamp_.assign(runs_.size(), 0);

  const auto widened = [&](size_t run) {
    const Box& b = runs_[run].box;
    return Box{b.minX - reach_, b.minY - reach_, b.maxX + reach_, b.maxY + reach_};
  };
  area_ = widened(0);
  for (size_t i = 1; i < runs_.size(); ++i) area_ = Union(area_, widened(i));
  // About four cells a run, none smaller than the reach.
  const double width = area_.maxX - area_.minX, height = area_.maxY - area_.minY;
  const double n = static_cast<double>(runs_.size());
  cell_ = std::max({reach_, 1.0, std::sqrt(width * height / (4 * n))});
  // A long, thin area rounds up to too many cells: one run with an area of 1002 by 2 and reach 1
  // starts at cell size 22.4 with 45 columns, and two doublings bring that to 12, within the limit
  // of 20.
  while ((std::floor(width / cell_) + 1) * (std::floor(height / cell_) + 1) > 4 * n + 16) {
    cell_ *= 2;
  }
  columns_ = static_cast<size_t>(width / cell_) + 1;
  rows_ = static_cast<size_t>(height / cell_) + 1;

  // Two passes: count each cell's runs, then file them.
  starts_.assign(columns_ * rows_ + 1, 0);
  std::vector<bool> isWide(runs_.size(), false);
  const auto forCells = [&](const Box& b, auto action) {
    const size_t left = Column(b.minX), right = Column(b.maxX);
    const size_t bottom = Row(b.minY), top = Row(b.maxY);
    for (size_t row = bottom; row <= top; ++row) {
      for (size_t column = left; column <= right; ++column) action(row * columns_ + column);
    }
  };
  for (size_t i = 0; i < runs_.size(); ++i) {
    const Box b = widened(i);
    // Adding 2 bounds the count from above, since a box 1.5 cells wide can straddle 3.
    const double cells =
        (std::floor((b.maxX - b.minX) / cell_) + 2) * (std::floor((b.maxY - b.minY) / cell_) + 2);
    if (cells > kMaxCellsPerRun) {
      isWide[i] = true;
      wide_.push_back(static_cast<uint32_t>(i));
      continue;
    }
    // Counting one place ahead lets the running sum yield each cell's start: counts 2, 0, 3 become
    // 0, 2, 2, 5.
    forCells(b, [&](size_t cell) { ++starts_[cell + 1]; });
  }
  for (size_t c = 1; c < starts_.size(); ++c) starts_[c] += starts_[c - 1];
  filed_.resize(starts_.back());
  std::vector<uint32_t> next(starts_.begin(), starts_.end() - 1);
  for (size_t i = 0; i < runs_.size(); ++i) {
    if (isWide[i]) continue;
    forCells(widened(i), [&](size_t cell) { filed_[next[cell]++] = static_cast<uint32_t>(i); });
  }
}

// Points outside the area take the border cell; clamping comes before the cast because a negative
// double has no size_t value.
size_t ElementGrid::Column(double x) const {
  const double c = std::floor((x - area_.minX) / cell_);
  return static_cast<size_t>(std::clamp(c, 0.0, static_cast<double>(columns_ - 1)));
}

size_t ElementGrid::Row(double y) const {
  const double r = std::floor((y - area_.minY) / cell_);
  return static_cast<size_t>(std::clamp(r, 0.0, static_cast<double>(rows_ - 1)));
}
