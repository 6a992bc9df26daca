#include "ui/path_view.h"

#include <algorithm>
#include <cmath>

#include "picture/run_picture.h"
#include "platform/qt/raster_image.h"

namespace {

// The farthest a view goes: a quarter of the fitted view. (The closest is
// kMostPixelsPerStep, where a step is that many pixels wide.)
constexpr double kLeastOfFitted = 0.25;

}  // namespace

PathView::PathView(const Machine& machine)
    : machine_(machine), panel_(options_), canvas_(std::make_unique<RasterCanvas>(1, 1)) {
  scratch_ = std::make_unique<Machine>(*canvas_, panel_);
}

void PathView::StartRun(QSize runSize) {
  runSize_ = runSize;
  size_ = runSize;
  fitSize_ = QSize();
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

bool PathView::FitsRecord() const {
  return RecordHoldsRun(machine_);
}

bool PathView::ShowsRunPicture() const {
  return fitted_ && size_ == runSize_ && !FitsRecord();
}

PathView::Transform PathView::Fitted() const {
  if (FitsRecord()) {
    // Fitting reads the whole record: once per run and size.
    if (fitSize_ != size_) {
      const PictureView fit = FitPicture(machine_.Path, size_.width(), size_.height());
      recordFit_ = {fit.Scale, double(fit.OffSetX), double(fit.OffSetY)};
      fitSize_ = size_;
    }
    return recordFit_;
  }
  // The run's own transform, as large as the surface takes it, centred.
  const double factor = std::min(double(size_.width()) / runSize_.width(),
                                 double(size_.height()) / runSize_.height());
  const double scale = machine_.Scale * factor;
  return {scale, machine_.OffSetX - (size_.width() - runSize_.width() * factor) / 2 / scale,
          machine_.OffSetY - (size_.height() - runSize_.height() * factor) / 2 / scale};
}

void PathView::ZoomAt(QPointF at, double factor) {
  const Transform now = Current();
  const double fitted = Fitted().scale;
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
  constexpr double kLowest = INT32_MIN, kHighest = INT32_MAX;
  m.OffSetX = static_cast<int32_t>(std::lround(std::clamp(now.originX, kLowest, kHighest)));
  m.OffSetY = static_cast<int32_t>(std::lround(std::clamp(now.originY, kLowest, kHighest)));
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
  const Machine& m = *scratch_;
  DrawRunPicture(machine_, *canvas_, {m.Scale, m.OffSetX, m.OffSetY});
  image_ = RasterImage(*canvas_).copy();
}
