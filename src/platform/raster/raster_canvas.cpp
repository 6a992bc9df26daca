#include "platform/raster/raster_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace {

__extension__ using Int128 = __int128;
__extension__ using UInt128 = unsigned __int128;

// Pens up to this width keep a table of their disc's half widths.
constexpr int kTabledPenWidth = 8192;

// Coordinates and distances below this bound keep every product of the band
// test inside 64 bits.
constexpr int64_t kSmall = int64_t{1} << 20;

// Lines shorter than this keep 2 * minor * t inside 64 bits.
constexpr int64_t kShortLine = int64_t{1} << 30;

uint32_t PixelValue(Color color) {
  return 0xFF000000u | (color & 0xFFu) << 16 | (color & 0xFF00u) | (color >> 16 & 0xFFu);
}

// The largest s with s * s <= v, for v below 2^127.
uint64_t ISqrt(UInt128 v) {
  uint64_t s = static_cast<uint64_t>(std::sqrt(static_cast<long double>(v)));
  while (UInt128{s} * s > v) --s;
  while (UInt128{s + 1} * (s + 1) <= v) ++s;
  return s;
}

template <typename Int>
Int FloorDiv(Int a, Int b) {  // b > 0
  const Int q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

template <typename Int>
Int CeilDiv(Int a, Int b) {  // b > 0
  const Int q = a / b;
  return (a % b != 0 && a > 0) ? q + 1 : q;
}

// Narrows [uLo, uHi] to the integers u with lo <= a * u + b <= hi.
template <typename Int>
void Constrain(Int a, Int b, Int lo, Int hi, Int& uLo, Int& uHi) {
  if (a == 0) {
    if (b < lo || b > hi) uHi = uLo - 1;
    return;
  }
  if (a < 0) {
    a = -a;
    b = -b;
    std::swap(lo, hi);
    lo = -lo;
    hi = -hi;
  }
  uLo = std::max(uLo, CeilDiv<Int>(lo - b, a));
  uHi = std::min(uHi, FloorDiv<Int>(hi - b, a));
}

// The columns u (from the segment's start) on row offset k where a pixel lies
// beside the segment (d = (dx, dy)) rather than nearer its ends: 0 < u.d <
// d.d, and its distance from the line at most the limit (|cross| <= limit),
// within [uLo, uHi].
template <typename Int>
bool BandColumns(Int dx, Int dy, Int k, Int limit, Int& uLo, Int& uHi) {
  const Int dd = dx * dx + dy * dy;
  Constrain<Int>(dx, k * dy, 1, dd - 1, uLo, uHi);
  Constrain<Int>(dy, -k * dx, -limit, limit, uLo, uHi);
  return uLo <= uHi;
}

// The offset across the major axis at step t of a line that moves minor over
// major steps: the nearest whole step, halfway cases away from the start.
template <typename Int>
int64_t MinorOffset(Int t, Int minor, Int major) {
  return static_cast<int64_t>((2 * minor * t + major) / (2 * major));
}

}  // namespace

RasterCanvas::RasterCanvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_, PixelValue(kWhite)) {}

Color RasterCanvas::PixelAt(int x, int y) const {
  const uint32_t v = pixels_[static_cast<size_t>(y) * width_ + x];
  return (v >> 16 & 0xFFu) | (v & 0xFF00u) | (v & 0xFFu) << 16;
}

void RasterCanvas::MoveTo(int x, int y) {
  pos_ = {x, y};
}

void RasterCanvas::LineTo(int x, int y) {
  const Point from = pos_;
  const Point to{x, y};
  pos_ = to;
  const bool inPlace = from.x == to.x && from.y == to.y;
  if (penWidth_ <= 1) {
    if (inPlace) return;
    discValid_ = false;
    ThinLine(from, to);
    return;
  }
  const bool startDiscDrawn = incremental_ && discValid_ && discAt_.x == from.x &&
                              discAt_.y == from.y && discColor_ == penColor_ &&
                              discWidth_ == penWidth_;
  if (inPlace) {
    // A wide pen that does not move leaves its disc: a plunge makes a mark.
    if (!startDiscDrawn) Capsule(from, to, false);
  } else if (startDiscDrawn && std::abs(to.x - from.x) <= 1 && std::abs(to.y - from.y) <= 1) {
    NeighbourStep(from, to);
  } else {
    Capsule(from, to, startDiscDrawn);
  }
  discValid_ = true;
  discAt_ = to;
  discColor_ = penColor_;
  discWidth_ = penWidth_;
}

void RasterCanvas::FillRect(int left, int top, int right, int bottom) {
  discValid_ = false;
  const uint32_t white = PixelValue(kWhite);
  for (int64_t y = std::max(top, 0); y < std::min(bottom, height_); ++y) {
    FillSpan(y, left, int64_t{right} - 1, white);
  }
}

void RasterCanvas::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  std::vector<uint32_t> resized(static_cast<size_t>(width) * height, PixelValue(kWhite));
  const int keepWidth = std::min(width, width_);
  for (int y = 0; y < std::min(height, height_); ++y) {
    std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_, keepWidth,
                resized.begin() + static_cast<std::ptrdiff_t>(y) * width);
  }
  pixels_.swap(resized);
  width_ = width;
  height_ = height;
  discValid_ = false;
}

void RasterCanvas::ThinLine(Point a, Point b) {
  const uint32_t value = PixelValue(penColor_);
  const int64_t dx = b.x - a.x;
  const int64_t dy = b.y - a.y;
  const int64_t adx = std::abs(dx);
  const int64_t ady = std::abs(dy);
  if (adx <= 1 && ady <= 1) {
    FillSpan(a.y, a.x, a.x, value);
    FillSpan(b.y, b.x, b.x, value);
    return;
  }
  // One pixel per step of the major axis, only over the visible part of it.
  const bool xMajor = adx >= ady;
  const int64_t major = xMajor ? adx : ady;
  const int64_t minor = xMajor ? ady : adx;
  const int64_t start = xMajor ? a.x : a.y;
  const int64_t end = xMajor ? b.x : b.y;
  const int64_t limit = (xMajor ? width_ : height_) - 1;
  const int64_t first = std::max<int64_t>(std::min(start, end), 0);
  const int64_t last = std::min<int64_t>(std::max(start, end), limit);
  const int64_t minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
  for (int64_t m = first; m <= last; ++m) {
    const int64_t t = std::abs(m - start);
    const int64_t offset = major < kShortLine ? MinorOffset<int64_t>(t, minor, major)
                                              : MinorOffset<Int128>(t, minor, major);
    if (xMajor) {
      FillSpan(a.y + minorSign * offset, m, m, value);
    } else {
      FillSpan(m, a.x + minorSign * offset, a.x + minorSign * offset, value);
    }
  }
}

void RasterCanvas::PreparePen() {
  if (penWidth_ == tableWidth_ || penWidth_ > kTabledPenWidth) return;
  const int64_t w2 = int64_t{penWidth_} * penWidth_;
  halfChords_.resize(penWidth_ / 2 + 1);
  for (int64_t k = 0; k < static_cast<int64_t>(halfChords_.size()); ++k) {
    halfChords_[k] = static_cast<int32_t>(ISqrt(UInt128(w2 - 4 * k * k)) / 2);
  }
  tableWidth_ = penWidth_;
}

int64_t RasterCanvas::ComputeHalfChord(int64_t k) const {
  const int64_t w2 = int64_t{penWidth_} * penWidth_;
  return static_cast<int64_t>(ISqrt(UInt128(w2 - 4 * k * k)) / 2);
}

void RasterCanvas::Capsule(Point a, Point b, bool startDiscDrawn) {
  PreparePen();
  const int64_t w = penWidth_;
  const int64_t reach = w / 2;  // no pixel of a disc lies farther from its centre
  if (std::min(a.x, b.x) - reach > width_ - 1 || std::max(a.x, b.x) + reach < 0) return;
  const int64_t yFirst = std::max<int64_t>(std::min(a.y, b.y) - reach, 0);
  const int64_t yLast = std::min<int64_t>(std::max(a.y, b.y) + reach, height_ - 1);

  const int64_t dx = b.x - a.x;
  const int64_t dy = b.y - a.y;
  const bool small =
      std::max({std::abs(a.x), std::abs(a.y), std::abs(b.x), std::abs(b.y), w}) < kSmall;
  const Int128 crossLimit =
      Int128{ISqrt(UInt128(w * w) * UInt128(Int128{dx} * dx + Int128{dy} * dy)) / 2};

  const uint32_t value = PixelValue(penColor_);
  for (int64_t y = yFirst; y <= yLast; ++y) {
    int64_t lo = std::numeric_limits<int64_t>::max();
    int64_t hi = std::numeric_limits<int64_t>::min();
    int64_t startLo = 1;
    int64_t startHi = 0;
    const int64_t ka = y - a.y;
    if (ka >= -reach && ka <= reach) {
      const int64_t h = HalfChord(std::abs(ka));
      startLo = a.x - h;
      startHi = a.x + h;
      lo = startLo;
      hi = startHi;
    }
    const int64_t kb = y - b.y;
    if (kb >= -reach && kb <= reach) {
      const int64_t h = HalfChord(std::abs(kb));
      lo = std::min(lo, b.x - h);
      hi = std::max(hi, b.x + h);
    }
    // The columns beside the segment, within the surface.
    if (small) {
      int64_t uLo = -a.x;
      int64_t uHi = width_ - 1 - a.x;
      if (BandColumns<int64_t>(dx, dy, ka, static_cast<int64_t>(crossLimit), uLo, uHi)) {
        lo = std::min(lo, a.x + uLo);
        hi = std::max(hi, a.x + uHi);
      }
    } else {
      Int128 uLo = -a.x;
      Int128 uHi = width_ - 1 - a.x;
      if (BandColumns<Int128>(dx, dy, ka, crossLimit, uLo, uHi)) {
        lo = std::min(lo, a.x + static_cast<int64_t>(uLo));
        hi = std::max(hi, a.x + static_cast<int64_t>(uHi));
      }
    }
    if (lo > hi) continue;
    if (startDiscDrawn && startLo <= startHi) {
      FillSpan(y, lo, startLo - 1, value);
      FillSpan(y, startHi + 1, hi, value);
    } else {
      FillSpan(y, lo, hi, value);
    }
  }
}

// A step to a neighbouring pixel after a disc drawn at its start: the capsule
// is the two discs, so only what the end disc adds is written. (Beside an
// axis step no whole u has 0 < u.d < 1; beside a diagonal step the one
// candidate per row, at squared distances 2s^2 - 2s + 1 from both ends, lies
// in the band when 8s^2 - 8s + 2 <= w^2 and in the discs when 8s^2 - 8s + 4
// <= w^2, and no square lies between: squares are 0, 1 or 4 modulo 8.)
void RasterCanvas::NeighbourStep(Point a, Point b) {
  PreparePen();
  const int64_t reach = penWidth_ / 2;
  const uint32_t value = PixelValue(penColor_);
  if (penWidth_ == tableWidth_ && b.x - reach >= 0 && b.x + reach < width_ && b.y - reach >= 0 &&
      b.y + reach < height_) {
    // The end disc lies on the surface: no clipping.
    const int32_t* const half = halfChords_.data();
    const int64_t dx = b.x - a.x;
    const int64_t dy = b.y - a.y;
    if (dx == 0) {
      // Up or down: the disc being symmetric, one pixel per column.
      uint32_t* const centre = pixels_.data() + b.y * width_ + b.x;
      for (int64_t j = -reach; j <= reach; ++j) centre[dy * half[std::abs(j)] * width_ + j] = value;
      return;
    }
    // Sideways or diagonally, row by row of the end disc (half width hb) over
    // the start disc's row (ha): the leading edge from ha to hb on the side
    // the step goes to, and, where the end disc is wider by 2 or more, the
    // trailing edge from ha + 2 to hb.
    uint32_t* row = pixels_.data() + (b.y - reach) * width_ + b.x;
    for (int64_t k = -reach; k <= reach; ++k, row += width_) {
      const int64_t hb = half[std::abs(k)];
      const int64_t ka = k + dy;
      if (ka < -reach || ka > reach) {
        for (int64_t x = -hb; x <= hb; ++x) row[x] = value;
        continue;
      }
      const int64_t ha = half[std::abs(ka)];
      for (int64_t x = ha; x <= hb; ++x) row[dx * x] = value;
      for (int64_t x = ha + 2; x <= hb; ++x) row[-dx * x] = value;
    }
    return;
  }
  if (b.x - reach > width_ - 1 || b.x + reach < 0) return;
  const int64_t yFirst = std::max<int64_t>(b.y - reach, 0);
  const int64_t yLast = std::min<int64_t>(b.y + reach, height_ - 1);
  for (int64_t y = yFirst; y <= yLast; ++y) {
    const int64_t hb = HalfChord(std::abs(y - b.y));
    const int64_t bLo = b.x - hb;
    const int64_t bHi = b.x + hb;
    const int64_t ka = y - a.y;
    if (ka < -reach || ka > reach) {
      FillSpan(y, bLo, bHi, value);
      continue;
    }
    const int64_t ha = HalfChord(std::abs(ka));
    FillSpan(y, bLo, std::min(bHi, a.x - ha - 1), value);
    FillSpan(y, std::max(bLo, a.x + ha + 1), bHi, value);
  }
}
