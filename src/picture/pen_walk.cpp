#include "picture/pen_walk.h"

#include <algorithm>

void PenWalk::Add(double from, double to) {
  if (!pieces_.empty() && pieces_.back().layer == layer_) {
    pieces_.back().to = to;
  } else {
    pieces_.push_back({from, to, layer_});
  }
}

const std::vector<PenPiece>& PenWalk::Pieces(const PathMove& move) {
  pieces_.clear();
  const int64_t z0 = move.Start.Z;
  const int64_t z1 = move.End.Z;
  const int64_t n = z1 > z0 ? z1 - z0 : z0 - z1;
  const int64_t sign = z1 > z0 ? 1 : -1;
  // The k-th of the n height steps falls about halfway through its stretch.
  const auto at = [&](int64_t k) { return k > n ? 1.0 : (double(k) - 0.5) / double(n); };
  Add(0, at(1));
  // The height steps in runs that leave the pen the same: above Z 0, at it,
  // and within one band of depths.
  for (int64_t k = 1; k <= n;) {
    const int64_t z = z0 + sign * k;
    int64_t last = k;
    if (z > 0) {
      layer_ = PenPiece::kTravel;
      last = sign > 0 ? n : std::min(n, z0 - 1);
    } else if (z < 0) {
      const size_t band = shades_.BandOf(static_cast<int32_t>(z));
      const DepthShades::Reach depths = shades_.ReachOf(band);
      layer_ = static_cast<int>(band);
      last = sign > 0 ? std::min(n, depths.top - z0) : std::min(n, z0 - depths.bottom);
    }
    Add(at(k), at(last + 1));
    k = last + 1;
  }
  return pieces_;
}
