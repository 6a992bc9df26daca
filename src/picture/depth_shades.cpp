#include "picture/depth_shades.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The bands' lightness, from the shallowest band's to the deepest's: red
// from a light rose through full red to a dark maroon, each band a step of
// lightness apart from the next, so that neighbouring depths are told apart
// at a glance.
constexpr double kShallowestLightness = 0.78;
constexpr double kDeepestLightness = 0.2;

Color ShadeOf(size_t band, size_t bands) {
  if (bands <= 1) return kRed;
  const double t = double(band) / double(bands - 1);
  const double lightness = kShallowestLightness + (kDeepestLightness - kShallowestLightness) * t;
  // Red at full saturation: the red channel carries the lightness up to
  // one half, green and blue the rest.
  const auto channel = [](double v) { return static_cast<Color>(std::lround(v * 255)); };
  const Color red = channel(std::min(1.0, 2 * lightness));
  const Color rest = channel(std::max(0.0, 2 * lightness - 1));
  return red | rest << 8 | rest << 16;  // red is the low byte
}

}  // namespace

DepthShades::DepthShades(const ToolPath& path)
    : zStepsPerUnit_(path.ZStepsPerUnit()), inches_(path.ZInInches()) {
  // The depths each move shows below Z 0, as ranges.
  std::vector<Run> ranges;
  for (const PathMove& move : path.Moves()) {
    const bool across = move.Kind == MoveKind::kLine
                            ? move.Start.X != move.End.X || move.Start.Y != move.End.Y
                            : move.StartMet;
    const int64_t low = across ? std::min(move.Start.Z, move.End.Z) : move.End.Z;
    const int64_t high = across ? std::min<int64_t>(std::max(move.Start.Z, move.End.Z), -1) : low;
    if (low > -1) continue;
    if (!ranges.empty() && ranges.back().top == high && ranges.back().bottom == low) continue;
    ranges.push_back({high, low, 0});
  }
  std::sort(ranges.begin(), ranges.end(), [](const Run& a, const Run& b) { return a.top > b.top; });
  for (const Run& range : ranges) {
    if (!runs_.empty() && range.top >= runs_.back().bottom - 1) {
      runs_.back().bottom = std::min(runs_.back().bottom, range.bottom);
    } else {
      runs_.push_back(range);
    }
  }
  for (Run& run : runs_) {
    run.above = count_;
    count_ += run.top - run.bottom + 1;
  }
  const size_t bands = static_cast<size_t>(std::min<int64_t>(count_, kMostBands));
  const auto n = static_cast<int64_t>(bands);
  for (size_t b = 0; b < bands; ++b) {
    // The depths whose index i has i * bands / count == b.
    const int64_t first = (static_cast<int64_t>(b) * count_ + n - 1) / n;
    const int64_t last = ((static_cast<int64_t>(b) + 1) * count_ + n - 1) / n - 1;
    bands_.push_back({DepthAt(first), DepthAt(last), ShadeOf(b, bands)});
  }
}

int64_t DepthShades::IndexOf(int32_t depth) const {
  // The runs go deeper one after the other: the first whose bottom lies at
  // or below the depth holds it.
  const auto run = std::lower_bound(runs_.begin(), runs_.end(), int64_t{depth},
                                    [](const Run& r, int64_t d) { return r.bottom > d; });
  if (run == runs_.end()) return count_ - 1;
  return run->above + std::max<int64_t>(run->top - depth, 0);
}

int32_t DepthShades::DepthAt(int64_t index) const {
  const auto run = std::upper_bound(runs_.begin(), runs_.end(), index,
                                    [](int64_t i, const Run& r) { return i < r.above; });
  return static_cast<int32_t>(std::prev(run)->top - (index - std::prev(run)->above));
}

DepthShades::Reach DepthShades::ReachOf(size_t band) const {
  const int64_t top = band == 0 ? -1 : int64_t{bands_[band - 1].bottom} - 1;
  const int64_t bottom = band + 1 == bands_.size() ? INT64_MIN / 2 : bands_[band].bottom;
  return {top, bottom};
}

size_t DepthShades::BandOf(int32_t depth) const {
  if (count_ == 0) return 0;
  return static_cast<size_t>(IndexOf(depth) * static_cast<int64_t>(bands_.size()) / count_);
}

std::string DepthShades::DepthText(int32_t depth) const {
  if (zStepsPerUnit_ <= 1) return std::to_string(depth);
  // At the machine's resolution: in millimetres to the step, the trailing
  // zeros dropped; in inches to four decimals.
  const double units =
      inches_ ? double(depth) / (zStepsPerUnit_ * 25.4) : double(depth) / zStepsPerUnit_;
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", inches_ ? 4 : 2, units);
  std::string result = text;
  if (!inches_) {
    while (result.back() == '0') result.pop_back();
    if (result.back() == '.') result.pop_back();
  }
  return result;
}

std::string DepthShades::Label(const Band& band) const {
  std::string label = "Z " + DepthText(band.top);
  if (band.bottom != band.top) label += ".." + DepthText(band.bottom);
  return label;
}
