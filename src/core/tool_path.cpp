#include "core/tool_path.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

// The memory bound of the record rests on the size of a move.
static_assert(sizeof(PathMove) <= 60);

namespace {

void Take(PathBounds& bounds, int64_t x, int64_t y, int32_t z) {
  const auto clamp = [](int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
  };
  if (bounds.Empty) {
    bounds = {false, clamp(x), clamp(y), z, clamp(x), clamp(y), z};
    return;
  }
  bounds.MinX = std::min(bounds.MinX, clamp(x));
  bounds.MinY = std::min(bounds.MinY, clamp(y));
  bounds.MinZ = std::min(bounds.MinZ, z);
  bounds.MaxX = std::max(bounds.MaxX, clamp(x));
  bounds.MaxY = std::max(bounds.MaxY, clamp(y));
  bounds.MaxZ = std::max(bounds.MaxZ, z);
}

// The angle from the centre to p, in [0, 2 pi).
double AngleOf(const Point3& p, const Point2& center) {
  const double a =
      std::atan2(static_cast<double>(p.Y) - center.Y, static_cast<double>(p.X) - center.X);
  return a < 0 ? a + 2 * std::numbers::pi : a;
}

// The circle's points on its axes (right, top, left, bottom) that the arc
// passes.
void TakeArcExtremes(PathBounds& bounds, const PathMove& arc) {
  constexpr double kTurn = 2 * std::numbers::pi;
  const bool wholeCircle = ExtraTurn(arc) || arc.Start == arc.End;
  const double from = AngleOf(arc.Start, arc.Center);
  const double to = AngleOf(arc.End, arc.Center);
  // Angles counted along the direction of travel from the start.
  const auto along = [&](double angle) {
    const double d = arc.Clockwise ? from - angle : angle - from;
    return std::fmod(d + 2 * kTurn, kTurn);
  };
  const double sweep = along(to);
  const int64_t r = arc.Radius;
  const int64_t cx = arc.Center.X, cy = arc.Center.Y;
  const int64_t axisX[4] = {cx + r, cx, cx - r, cx};
  const int64_t axisY[4] = {cy, cy + r, cy, cy - r};
  for (int i = 0; i < 4; ++i) {
    if (wholeCircle || along(i * kTurn / 4) <= sweep) Take(bounds, axisX[i], axisY[i], arc.End.Z);
  }
}

}  // namespace

PathBounds BoundsOf(const PathMove& move) {
  PathBounds bounds;
  Take(bounds, move.Start.X, move.Start.Y, move.Start.Z);
  Take(bounds, move.End.X, move.End.Y, move.End.Z);
  if (move.Kind != MoveKind::kLine && move.StartMet) TakeArcExtremes(bounds, move);
  return bounds;
}

bool MakesMotion(const PathMove& move) {
  if (move.Kind == MoveKind::kLine) return !(move.Start == move.End);
  return move.StartMet;
}

void ToolPath::Start(Point3 rest, int32_t zStepsPerUnit, bool zInInches) {
  Clear();
  state_ = PathState::kRecording;
  position_ = rest;
  zStepsPerUnit_ = zStepsPerUnit;
  zInInches_ = zInInches;
}

bool ToolPath::Add(PathMove move, int32_t stepsPerUnit) {
  move.Start = position_;
  position_ = move.End;
  // The pen is chosen after every step by the height reached: the cutting pen
  // below Z 0, the travel pen above it, and at Z 0 the pen stays as it was.
  // Z runs one way within a move, so the pen in force over the move follows
  // from its two heights.
  const bool cutInside = std::min(move.Start.Z, move.End.Z) < 0;
  move.Cutting = cutPen_ || cutInside;
  if (move.End.Z != 0) {
    cutPen_ = move.End.Z < 0;
  } else if (move.Start.Z != 0) {
    cutPen_ = move.Start.Z < 0;
  }
  if (moves_.size() >= Limit) {
    full_ = true;
    return false;
  }
  try {
    moves_.push_back(move);
  } catch (const std::bad_alloc&) {
    // Memory ran out before the limit: the record ends here, the run goes on.
    full_ = true;
    return false;
  }
  NoteUnits(stepsPerUnit);
  const PathBounds box = BoundsOf(move);
  Take(bounds_, box.MinX, box.MinY, box.MinZ);
  Take(bounds_, box.MaxX, box.MaxY, box.MaxZ);
  return true;
}

void ToolPath::NoteUnits(int32_t stepsPerUnit) {
  if (stepsPerUnit_ == 0) {
    stepsPerUnit_ = stepsPerUnit;
  } else if (stepsPerUnit != stepsPerUnit_) {
    unitsChanged_ = true;
  }
}

void ToolPath::Finish(bool stopped, bool toRest) {
  state_ = stopped ? PathState::kStopped : PathState::kComplete;
  if (toRest && !full_ && !moves_.empty()) {
    PathMove& rest = moves_.back();
    rest.Rest = true;
    rest.Rapid = false;
    rest.Feed = 0;
    rest.ExactZ = Saturate32(int64_t{rest.End.Z} * stepsPerUnit_);
  }
}

void ToolPath::Clear() {
  const size_t limit = Limit;
  *this = ToolPath();
  Limit = limit;
}
