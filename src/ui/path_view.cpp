#include "ui/path_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/qt/raster_image.h"
#include "view/one_pixel_width.h"

namespace {

// The closest a view comes: a step is this many pixels wide.
constexpr double kMostPixelsPerStep = 64;
// The farthest: a quarter of the fitted view.
constexpr double kLeastOfFitted = 0.25;

}  // namespace

PathView::PathView(const Machine& machine)
    : machine_(machine), panel_(options_), canvas_(std::make_unique<RasterCanvas>(1, 1)) {
  scratch_ = std::make_unique<Machine>(*canvas_, panel_);
}

void PathView::StartRun(QSize runSize) {
  runSize_ = runSize;
  size_ = runSize;
  scratch_->ProgramLines = machine_.ProgramLines;
  Fit();
}

void PathView::Fit() {
  fitted_ = true;
  dirty_ = true;
}

void PathView::Resize(QSize size) {
  if (size == size_ || size.isEmpty()) return;
  size_ = size;
  Fit();
}

PathView::Transform PathView::Current() const {
  if (!fitted_) return zoomed_;
  // The run's own transform, as large as the surface takes it, centred.
  const double factor = std::min(double(size_.width()) / runSize_.width(),
                                 double(size_.height()) / runSize_.height());
  const double scale = machine_.Scale * factor;
  return {scale, machine_.OffSetX - (size_.width() - runSize_.width() * factor) / 2 / scale,
          machine_.OffSetY - (size_.height() - runSize_.height() * factor) / 2 / scale};
}

void PathView::ZoomAt(QPointF at, double factor) {
  const Transform now = Current();
  const double fitted = machine_.Scale * std::min(double(size_.width()) / runSize_.width(),
                                                  double(size_.height()) / runSize_.height());
  const double scale =
      std::clamp(now.scale * factor, fitted * kLeastOfFitted, std::max(fitted, kMostPixelsPerStep));
  const double x = now.originX + at.x() / now.scale;
  const double y = now.originY + (size_.height() - at.y()) / now.scale;
  zoomed_ = {scale, x - at.x() / scale, y - (size_.height() - at.y()) / scale};
  fitted_ = false;
  dirty_ = true;
}

void PathView::Pan(QPointF delta) {
  const Transform now = Current();
  zoomed_ = {now.scale, now.originX - delta.x() / now.scale, now.originY + delta.y() / now.scale};
  fitted_ = false;
  dirty_ = true;
}

void PathView::Apply() const {
  if (canvas_->Width() != size_.width() || canvas_->Height() != size_.height()) {
    canvas_->Resize(size_.width(), size_.height());
  }
  const Transform now = Current();
  Machine& m = *scratch_;
  m.Scale = Single(now.scale);
  m.OffSetX = static_cast<int32_t>(std::lround(std::clamp(now.originX, -2e9, 2e9)));
  m.OffSetY = static_cast<int32_t>(std::lround(std::clamp(now.originY, -2e9, 2e9)));
  m.DecimalSeparator = machine_.DecimalSeparator;
  m.StepsPerUnit = machine_.StepsPerUnit;
}

QPointF PathView::ToPixels(int32_t x, int32_t y) const {
  if (ShowsRunPicture()) return QPointF(machine_.PixelColumn(x), machine_.PixelRow(y));
  Apply();
  return QPointF(scratch_->PixelColumn(x), scratch_->PixelRow(y));
}

std::array<Extended, 2> PathView::MouseUnits(int x, int y) const {
  if (ShowsRunPicture()) return machine_.MouseUnits(x, y);
  Apply();
  return scratch_->MouseUnits(x, y);
}

std::string PathView::MouseReadout(int x, int y) const {
  if (ShowsRunPicture()) return machine_.MouseReadout(x, y);
  Apply();
  return scratch_->MouseReadout(x, y);
}

const QImage& PathView::Image() {
  if (dirty_ || image_.size() != size_) Render();
  return image_;
}

void PathView::Render() {
  dirty_ = false;
  Apply();
  Machine& m = *scratch_;
  m.ClearView();
  m.DrillRadius = machine_.DrillRadius;
  m.CutStart = machine_.CutStart;
  m.CutStartSeen = machine_.CutStartSeen;
  // As a run draws it: the contour under the tool path while the run is in
  // progress or was stopped; over it, with the approach line, once complete.
  const bool complete = machine_.Path.State() == PathState::kComplete;
  if (!complete) m.DrawContour(1);
  DrawMoves();
  if (complete) m.DrawContour(2);
  image_ = RasterImage(*canvas_).copy();
  Apply();  // the contour's blocks may have changed the units
}

void PathView::SetPen(const PathMove& move, bool cutting) {
  if (cutting) {
    scratch_->SetPen(kRed, Saturate32(int64_t{2} * move.ToolRadius));
  } else {
    canvas_->SetPenColor(kBlue);
    canvas_->SetPenWidth(1);
  }
}

void PathView::DrawMoves() {
  Machine& m = *scratch_;
  for (const PathMove& move : machine_.Path.Moves()) {
    SetPen(move, move.Cutting);
    canvas_->MoveTo(m.PixelColumn(move.Start.X), m.PixelRow(move.Start.Y));
    if (move.Kind != MoveKind::kLine && move.StartMet) {
      DrawArc(move);
      continue;
    }
    // A cutting line that leaves the work or enters it cuts only in part: the
    // cutting pen takes over at the step down to Z -1 and gives way at the
    // step up to Z 1 (it stays at Z 0 after a cut). Split the line there.
    const int32_t z0 = move.Start.Z, z1 = move.End.Z;
    if (move.Cutting && z0 != z1 && (z0 > 0 || z1 > 0)) {
      const double change = z1 > z0 ? 0.5 : -0.5;  // halfway through that step
      const double t = std::clamp((change - z0) / (z1 - z0), 0.0, 1.0);
      SetPen(move, z0 <= 0);
      canvas_->LineTo(m.PixelColumn(static_cast<int32_t>(
                          std::lround(move.Start.X + t * (double(move.End.X) - move.Start.X)))),
                      m.PixelRow(static_cast<int32_t>(
                          std::lround(move.Start.Y + t * (double(move.End.Y) - move.Start.Y)))));
      SetPen(move, z1 <= 0);
    }
    canvas_->LineTo(m.PixelColumn(move.End.X), m.PixelRow(move.End.Y));
  }
}

void PathView::DrawArc(const PathMove& move) {
  Machine& m = *scratch_;
  const double cx = move.Center.X, cy = move.Center.Y;
  const double a0 = std::atan2(move.Start.Y - cy, move.Start.X - cx);
  const double a1 = std::atan2(move.End.Y - cy, move.End.X - cx);
  const double r0 = std::hypot(move.Start.X - cx, move.Start.Y - cy);
  const double r1 = std::hypot(move.End.X - cx, move.End.Y - cy);
  constexpr double kTurn = 2 * std::numbers::pi;
  double sweep = a1 - a0;
  if (move.Clockwise) {
    while (sweep > 0) sweep -= kTurn;
  } else {
    while (sweep < 0) sweep += kTurn;
  }
  if (sweep == 0 || ExtraTurn(move)) sweep += move.Clockwise ? -kTurn : kTurn;
  // Segments of about two pixels, at most a few thousand.
  const double length = std::abs(sweep) * std::max(r0, r1) * m.Scale;
  const int segments = static_cast<int>(std::clamp(length / 2, 8.0, 4096.0));
  for (int i = 1; i <= segments; ++i) {
    const double t = double(i) / segments;
    const double angle = a0 + sweep * t;
    const double r = r0 + (r1 - r0) * t;
    const double x = i == segments ? move.End.X : cx + r * std::cos(angle);
    const double y = i == segments ? move.End.Y : cy + r * std::sin(angle);
    canvas_->LineTo(m.PixelColumn(static_cast<int32_t>(std::lround(x))),
                    m.PixelRow(static_cast<int32_t>(std::lround(y))));
  }
}
