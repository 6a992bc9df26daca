// Where a run's picture puts its steps (a scale and the step coordinates at
// the bottom left corner, as the machine's view transform takes them), and
// the view that shows the whole run. Reads only the tool path record.
#pragma once

#include <cstdint>

#include "base/real.h"
#include "core/tool_path.h"

struct PictureView {
  Single Scale = 1.0f;  // pixels per step
  int32_t OffSetX = 0;  // the step coordinates at column 0 and row H
  int32_t OffSetY = 0;

  bool operator==(const PictureView&) const = default;
};

// The free pixels at least between what the fitted view shows and each edge.
inline constexpr int kPictureMargin = 4;
// The fitted view of a tiny run comes no closer than this.
inline constexpr double kMostPixelsPerStep = 64;

// The view of a width x height picture that shows, centred and as large as
// fits within the margin, every cut at its tool's width, every travel move
// and the rest position; the legend of the depths, when there is one, keeps
// its strip at the right edge.
PictureView FitPicture(const ToolPath& path, int width, int height);
