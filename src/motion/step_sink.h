// What the steppers report as they step, and what they ask of the run, each
// through a small interface implemented outside motion/: the picture and the
// readout (view/), the trace log (log/), the tool path record (record/) and
// the operator (interp/). The steppers report per visit and per move; the
// per-step arithmetic stays inside them.
#pragma once

#include <cstdint>

#include "base/pixel_transform.h"
#include "base/point.h"
#include "base/real.h"
#include "motion/moves.h"

// The view transform as data: which pixel a step lands on, counted from the
// surface's left edge and from its bottom edge.
struct PixelGrid {
  Single Scale = 1.0f;
  int32_t OffSetX = 0;
  int32_t OffSetY = 0;

  int32_t Column(int32_t x) const { return ScaleSteps(WrapSub(x, OffSetX), Scale); }
  int32_t Rise(int32_t y) const { return ScaleSteps(WrapSub(y, OffSetY), Scale); }
};

// The drawing surface and the position readout.
class StepPicture {
 public:
  virtual ~StepPicture() = default;
  // The surface's height in pixels, read at every use.
  virtual int32_t SurfaceHeight() = 0;
  // The surface's width, and how far beyond an edge the pen in hand may stand
  // and still paint a pixel of it: a step beyond that shows nothing.
  virtual int32_t SurfaceWidth() = 0;
  virtual int32_t PenReach() = 0;
  // The drawing decision of every step that lands on the surface: the tool
  // at pixel (column, row), then the pen for its side of Z = 0. DrawStep
  // draws to the pixel, or only moves there while the pen draws nothing;
  // SetPenFor takes the pen for height z; TakePen does the same and returns
  // whether the pen changed (reading the pen back costs, so only the steppers
  // in jumps, which need the answer, ask it).
  virtual void DrawStep(int32_t column, int32_t row) = 0;
  virtual void SetPenFor(int32_t z) = 0;
  virtual bool TakePen(int32_t z) = 0;
  // The readout of the tool after one step: refreshed, and the operator's events let
  // run, when its whole units or Z change.
  virtual void ShowStep() = 0;
  // The whole units and Z the readout shows; ShowReadout shows at, whose
  // whole units and Z are shown.
  virtual Point3 ShownReadout() = 0;
  virtual void ShowReadout(const Point3& at, const Point3& shown) = 0;
  // The readout at the end of a move, live pass only.
  virtual void MoveEnds() = 0;
};

// The records of a move: the trace log and the tool path record take each.
class MoveRecords {
 public:
  virtual ~MoveRecords() = default;
  virtual void LineBegins(const Point3& /*from*/, const LineMove& /*move*/) {}
  virtual void LineEnds(const Point3& /*at*/) {}
  virtual void ArcBegins(const Point3& /*from*/, const ArcMove& /*move*/) {}
  // A helix's Z step; before is where the tool stood before it.
  virtual void ZStep(const Point3& /*before*/) {}
  // The radius lies outside the traced ones: no step is made.
  virtual void ArcNotTraced() {}
  virtual void ArcEnds(const ArcEnd& /*end*/) {}
  // The line that closes an arc whose tool did not reach its end point.
  virtual void ClosingLine() {}
};

// The run: the operator's events, the step budget's checkpoints and the
// step-mode wait.
class StepControl {
 public:
  virtual ~StepControl() = default;
  virtual void LetEventsRun() = 0;
  // Every 2^20 steps, and when the budget is spent.
  virtual void Checkpoint() = 0;
  virtual void StepModeWait() = 0;
};
