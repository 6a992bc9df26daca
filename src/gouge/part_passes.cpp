#include "gouge/part_passes.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "gouge/move_shape.h"

namespace {

// An outline closes where it comes back within this many steps of where it
// began: an arc's end lies within rounding of its circle, and a circle cut
// whole may run a little past its start.
constexpr double kClosing = 2;

Vec ToVec(Point2 p) {
  return {static_cast<double>(p.X), static_cast<double>(p.Y)};
}

bool Apart(const Box& a, const Box& b) {
  return a.maxX < b.minX || b.maxX < a.minX || a.maxY < b.minY || b.maxY < a.minY;
}

Box Around(const Box& a, const Box& b) {
  return {std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX),
          std::max(a.maxY, b.maxY)};
}

// Twice the area a shape adds to a closed chain's (the triangle with the
// origin, and an arc's cap beyond its chord), counter-clockwise positive.
double TwiceArea(const Shape& s) {
  double twice = Cross(s.A, s.B);
  if (s.IsArc) twice += s.R * s.R * (s.Sweep - std::sin(s.Sweep));
  return twice;
}

// The start points of the elements not yet in a pass, filed in square cells.
class StartCells {
 public:
  explicit StartCells(double cell) : cell_(cell) {}

  void Add(size_t k, Vec start) {
    cells_[Key(Cell(start.x), Cell(start.y))].push_back(k);
    open_.push_back(k);
  }
  void Clear() {
    cells_.clear();
    open_.clear();
  }

  // Calls visit(k) for every start filed that may lie within kClosing of box.
  template <class Visit>
  void ForNear(const Box& box, Visit visit) const {
    const int64_t left = Cell(box.minX - kClosing), right = Cell(box.maxX + kClosing);
    const int64_t bottom = Cell(box.minY - kClosing), top = Cell(box.maxY + kClosing);
    if ((right - left + 1) * (top - bottom + 1) > static_cast<int64_t>(open_.size())) {
      for (const size_t k : open_) visit(k);
      return;
    }
    for (int64_t x = left; x <= right; ++x) {
      for (int64_t y = bottom; y <= top; ++y) {
        const auto found = cells_.find(Key(x, y));
        if (found == cells_.end()) continue;
        for (const size_t k : found->second) visit(k);
      }
    }
  }

 private:
  int64_t Cell(double v) const { return static_cast<int64_t>(std::floor(v / cell_)); }
  static uint64_t Key(int64_t x, int64_t y) {
    return (static_cast<uint64_t>(x) << 32) ^ static_cast<uint64_t>(static_cast<uint32_t>(y));
  }

  double cell_;
  std::unordered_map<uint64_t, std::vector<size_t>> cells_;
  std::vector<size_t> open_;
};

}  // namespace

bool IsCutElement(const ProgrammedElement& element) {
  if (element.Z > 0) return false;
  return element.IsArc ? element.Radius > 0 : !(element.Start == element.End);
}

bool PartPasses::Measures(size_t element, int32_t pass) const {
  const int32_t home = homePass[element];
  return pass == home || home == kLead ||
         Apart(boxes[static_cast<size_t>(home)], boxes[static_cast<size_t>(pass)]);
}

PartPasses FindPartPasses(const CompensatedSpan& span,
                          const std::vector<ProgrammedElement>& elements) {
  PartPasses passes;
  const size_t count = span.EndElement - span.FirstElement;
  passes.passOf.assign(count, PartPasses::kLead);
  // The cut elements in order, their shapes, and the running sums of twice
  // their area and of their length: a chain's area and length at once.
  std::vector<size_t> cut;
  std::vector<Shape> shapes;
  std::vector<double> areaSum{0}, lengthSum{0};
  for (size_t k = 0; k < count; ++k) {
    const ProgrammedElement& e = elements[span.FirstElement + k];
    if (!IsCutElement(e)) continue;
    cut.push_back(k);
    shapes.push_back(ElementShape(e));
    areaSum.push_back(areaSum.back() + TwiceArea(shapes.back()));
    lengthSum.push_back(lengthSum.back() + shapes.back().Length());
  }
  const auto startOf = [&](size_t c) { return ToVec(elements[span.FirstElement + cut[c]].Start); };
  // Whether the chain from c0 to c1 comes back to c0's start round an area
  // of at least a step times its length, so a line out and back is no loop.
  const auto encloses = [&](size_t c0, size_t c1) {
    const double twice = areaSum[c1 + 1] - areaSum[c0] + Cross(shapes[c1].B, shapes[c0].A);
    return std::fabs(twice) >= 2 * (lengthSum[c1 + 1] - lengthSum[c0]);
  };

  // Cells about as large as the elements: an element's query meets a few.
  const double meanLength = cut.empty() ? 0 : lengthSum.back() / static_cast<double>(cut.size());
  StartCells starts(std::max(meanLength, 64.0));
  int32_t passCount = 0;
  for (size_t c = 0; c < cut.size(); ++c) {
    const ProgrammedElement& e = elements[span.FirstElement + cut[c]];
    starts.Add(c, startOf(c));
    // The earliest open element whose start this one comes back to.
    size_t closes = c + 1;
    starts.ForNear(shapes[c].Bounds(), [&](size_t k) {
      if (k >= closes) return;
      const bool loop = k == c ? e.IsArc && e.Start == e.End
                               : Distance(startOf(k), shapes[c]) <= kClosing && encloses(k, c);
      if (loop) closes = k;
    });
    if (closes > c) continue;
    Box box = shapes[closes].Bounds();
    for (size_t k = closes; k <= c; ++k) {
      passes.passOf[cut[k]] = passCount;
      box = Around(box, shapes[k].Bounds());
    }
    passes.boxes.push_back(box);
    ++passCount;
    starts.Clear();
  }
  // A contour that never closes is the part as a whole.
  if (passCount == 0 && !cut.empty()) {
    Box box = shapes.front().Bounds();
    for (size_t c = 0; c < cut.size(); ++c) {
      passes.passOf[cut[c]] = 0;
      box = Around(box, shapes[c].Bounds());
    }
    passes.boxes.push_back(box);
  }

  // Each lead at the pass it leads into, the last ones at the last pass.
  passes.homePass.assign(count, PartPasses::kLead);
  int32_t next = static_cast<int32_t>(passes.boxes.size()) - 1;  // kLead without a pass
  for (size_t k = count; k-- > 0;) {
    if (passes.passOf[k] != PartPasses::kLead) next = passes.passOf[k];
    passes.homePass[k] = next;
  }
  return passes;
}
