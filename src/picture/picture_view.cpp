#include "picture/picture_view.h"

#include <algorithm>
#include <cmath>

#include "core/machine.h"
#include "picture/depth_legend.h"

namespace {

struct Box {
  int64_t minX, minY, maxX, maxY;

  void Take(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    minX = std::min(minX, x0);
    minY = std::min(minY, y0);
    maxX = std::max(maxX, x1);
    maxY = std::max(maxY, y1);
  }
};

// The step coordinate at the low edge that centres the box's extent within
// the given pixels.
int32_t Origin(int64_t minimum, int64_t extent, int pixels, Single scale) {
  const Extended free = (Extended(pixels) - Extended(extent) * Extended(scale)) / 2;
  return Saturate32(minimum - RoundEven(free / Extended(scale)));
}

}  // namespace

PictureView FitPicture(const ToolPath& path, int width, int height) {
  // A standard program's tool starts where the machine stands, at the
  // origin, and never returns there: the picture takes in where the program
  // moved it from its first move away, not the heights it set before that.
  const std::vector<PathMove>& moves = path.Moves();
  size_t first = 0;
  if (path.ZStepsPerUnit() != 1) {
    while (first < moves.size() && moves[first].End.X == kRestPos.X &&
           moves[first].End.Y == kRestPos.Y && !moves[first].Cutting) {
      ++first;
    }
  }
  const bool fromRest = path.ZStepsPerUnit() == 1 || first == moves.size();
  Box box = fromRest ? Box{kRestPos.X, kRestPos.Y, kRestPos.X, kRestPos.Y}
                     : Box{moves[first].End.X, moves[first].End.Y, moves[first].End.X,
                           moves[first].End.Y};
  for (size_t i = fromRest ? 0 : first + 1; i < moves.size(); ++i) {
    const PathMove& move = moves[i];
    const PathBounds b = BoundsOf(move);
    // A cut reaches the tool's radius beyond the centre's path.
    const int64_t reach = move.Cutting ? std::abs(int64_t{move.ToolRadius}) : 0;
    box.Take(b.MinX - reach, b.MinY - reach, b.MaxX + reach, b.MaxY + reach);
  }
  const int drawingWidth = std::max(1, width - DepthLegendWidth(DepthShades(path)));
  const int64_t w = box.maxX - box.minX;
  const int64_t h = box.maxY - box.minY;
  // One step more than the box: the offsets are whole steps, and their
  // rounding may shift the drawing by half a step either way.
  const double roomX = std::max(1, drawingWidth - 2 * kPictureMargin);
  const double roomY = std::max(1, height - 2 * kPictureMargin);
  const double fit = std::min(roomX / double(w + 1), roomY / double(h + 1));
  const Single scale = Single(std::min(fit, kMostPixelsPerStep));
  return {scale, Origin(box.minX, w, drawingWidth, scale), Origin(box.minY, h, height, scale)};
}
