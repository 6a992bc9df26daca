/*
 * Draws the path on a pool thread and keeps the zoom and pan of the view. Changes to the view go
 * through Request, which takes a snapshot of the machine's data, numbers the job and starts it;
 * the image returns by a queued call to Arrived. Until then Paint stretches the last picture to
 * the new view. The number in latest_ lets a running job see that it has been overtaken. While
 * ShowsRunPicture holds, nothing is drawn here and the run's own picture stands.
 */
#include "ui/path_view.h"

#include <QMetaObject>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "picture/picture_view.h"
#include "picture/run_picture.h"
#include "platform/qt/raster_image.h"

namespace {

// The farthest a view goes: a quarter of the fitted view. (The closest is
// kMostPixelsPerStep, where a step is that many pixels wide.)
constexpr double kLeastOfFitted = 0.25;

}  // namespace

PathView::PathView(const Machine& machine, std::function<void()> changed)
    : machine_(machine),
      changed_(std::move(changed)),
      panel_(options_),
      probeCanvas_(std::make_unique<RasterCanvas>(1, 1)) {
  // This second machine serves only the mouse readouts; Apply gives it the view's size and
  // transform before each use.
  probe_ = std::make_unique<Machine>(*probeCanvas_, panel_);
  // One picture at a time: a newer request cancels the one in hand.
  pool_.setMaxThreadCount(1);
}

PathView::~PathView() {
  // No job carries this number, so the running one sees itself cancelled. Waiting for it is needed
  // because it still uses members of this object.
  latest_->store(~uint64_t{0});
  pool_.clear();
  pool_.waitForDone();
}

void PathView::ShowProgram(CorrectionSide side) {
  side_ = side;
  // A copy that the scenes share, so a job can read it whatever happens to the machine's lines.
  lines_ = std::make_shared<const ProgramText>(machine_.ProgramLines);
  hasProgram_ = true;
  hasRun_ = false;
  fitted_ = true;
  // The new program's fit is unknown until its first fitted picture arrives.
  previewFit_.reset();
  shown_.image = QImage();
  sceneStale_ = true;
  Request();
  changed_();
}

void PathView::ShowNothing() {
  hasProgram_ = hasRun_ = false;
  lines_.reset();
  scene_.reset();
  previewFit_.reset();
  fitted_ = true;
  latest_->store(++requested_);
  // Taking the new number here makes Arrived turn away pictures from older requests.
  shown_ = {QImage(), {}, requested_};
  changed_();
}

void PathView::StartRun(QSize runSize) {
  runSize_ = runSize;
  size_ = runSize;
  hasRun_ = true;
  fitted_ = true;
  // A new record: the fit of the one before is no fit of this one.
  recordFitSize_ = QSize();
  sceneStale_ = true;
  // The run shows its own picture as it grows; nothing drawn before counts.
  latest_->store(++requested_);
  shown_ = {QImage(), {}, requested_};
}

void PathView::Fit() {
  fitted_ = true;
  Request();
  changed_();
}

void PathView::Resize(QSize size) {
  // Ignoring an empty size keeps the last usable one, since Fitted scales by these dimensions.
  if (size == size_ || size.isEmpty()) return;
  size_ = size;
  fitted_ = true;
  Request();
  changed_();
}

void PathView::Invalidate(const QImage& runPicture) {
  TakeRunPicture(runPicture);
  sceneStale_ = true;
  Request();
}

void PathView::ReadRecord(const QImage& runPicture) {
  TakeRunPicture(runPicture);
  sceneStale_ = true;
  // Done before Request, which then finds nothing stale and starts no drawing if the picture just
  // taken already has the wanted size and transform.
  TakeScene();
  Request();
}

void PathView::TakeRunPicture(const QImage& runPicture) {
  if (runPicture.size() != runSize_) return;
  // copy() gives the view its own pixels, independent of the buffer the run draws into.
  shown_.image = runPicture.copy();
  shown_.transform = {machine_.Scale, double(machine_.OffSetX), double(machine_.OffSetY)};
}

bool PathView::FitsRecord() const {
  return hasRun_ && RecordHoldsRun(machine_);
}

bool PathView::ShowsRunPicture() const {
  return hasRun_ && fitted_ && size_ == runSize_ && !FitsRecord();
}

std::optional<ViewTransform> PathView::Fitted() const {
  if (FitsRecord()) {
    // Fitting reads the whole record: once per run and size.
    if (recordFitSize_ != size_) {
      const PictureView fit = FitPicture(machine_.Path, size_.width(), size_.height());
      recordFit_ = {fit.Scale, double(fit.OffSetX), double(fit.OffSetY)};
      recordFitSize_ = size_;
    }
    return recordFit_;
  }
  const std::optional<ViewTransform> base =
      hasRun_ ? std::optional<ViewTransform>(
                    {machine_.Scale, double(machine_.OffSetX), double(machine_.OffSetY)})
              : previewFit_;
  if (!base) return std::nullopt;
  // The fitted view at its own size, as large as the surface takes it, centred.
  const QSize fit = hasRun_ ? runSize_ : previewSize_;
  const double factor =
      std::min(double(size_.width()) / fit.width(), double(size_.height()) / fit.height());
  const double scale = base->scale * factor;
  // For a 400 by 300 fit on an 800 by 450 surface the factor is 1.5. The picture is then 600 wide,
  // and the origin moves back by half the spare 200 pixels, turned into steps.
  return ViewTransform{scale, base->originX - (size_.width() - fit.width() * factor) / 2 / scale,
                       base->originY - (size_.height() - fit.height() * factor) / 2 / scale};
}

ViewTransform PathView::Wanted() const {
  if (!fitted_) return zoomed_;
  return Fitted().value_or(ViewTransform{});
}

// The view as drawn, with the origin on whole steps. ZoomAt and Pan start from Wanted instead, so
// this rounding does not add up over many small moves.
ViewTransform PathView::Current() const {
  const ViewTransform wanted = Wanted();
  return {double(Single(wanted.scale)), std::round(wanted.originX), std::round(wanted.originY)};
}

void PathView::ZoomAt(QPointF at, double factor) {
  if (!HasPicture()) return;
  const ViewTransform now = Wanted();
  const double fitted = Fitted()->scale;
  // The upper bound is at least the fitted scale, so a fit closer than kMostPixelsPerStep is not
  // pushed outwards.
  const double scale =
      std::clamp(now.scale * factor, fitted * kLeastOfFitted, std::max(fitted, kMostPixelsPerStep));
  const double x = now.originX + at.x() / now.scale;
  const double y = now.originY + (size_.height() - at.y()) / now.scale;
  // The step under the pointer stays there: with origin 100, scale 0.5 and the pointer at 50 it is
  // step 200, and at scale 1 the origin becomes 150.
  zoomed_ = {scale, x - at.x() / scale, y - (size_.height() - at.y()) / scale};
  fitted_ = false;
  Request();
  changed_();
}

void PathView::Pan(QPointF delta) {
  if (!HasPicture()) return;
  const ViewTransform now = Wanted();
  // The signs differ because pixels count downwards and steps upwards.
  zoomed_ = {now.scale, now.originX - delta.x() / now.scale, now.originY + delta.y() / now.scale};
  fitted_ = false;
  Request();
  changed_();
}

std::shared_ptr<const Scene> PathView::TakeScene() {
  if (scene_ != nullptr && !sceneStale_) return scene_;
  auto scene = std::make_shared<Scene>();
  scene->lines = lines_ != nullptr ? lines_ : std::make_shared<const ProgramText>();
  if (hasRun_) {
    // Path and origins are copied so that a job can read them while the machine goes on changing.
    scene->path = std::make_shared<const ToolPath>(machine_.Path);
    scene->origins = std::make_shared<const ProgramOrigins>(machine_.Origins);
  }
  scene->drillRadius = machine_.DrillRadius;
  scene->stepsPerUnit = machine_.StepsPerUnit;
  scene->side = side_;
  scene->decimalSeparator = machine_.DecimalSeparator;
  scene_ = std::move(scene);
  sceneStale_ = false;
  return scene_;
}

const std::vector<PathMove>& PathView::Moves() {
  static const std::vector<PathMove> kNone;
  const std::shared_ptr<const Scene> scene = TakeScene();
  // scene_ keeps the path alive after the local pointer goes, so use the reference only until the
  // scene is next replaced or dropped.
  return scene->path != nullptr ? scene->path->Moves() : kNone;
}

void PathView::Request() {
  if (!hasProgram_ || ShowsRunPicture() || size_.isEmpty()) return;
  // Read before TakeScene, which clears the flag.
  const bool stale = sceneStale_;
  const std::shared_ptr<const Scene> scene = TakeScene();
  // A fitted preview is sent without a transform; the one the renderer chose comes back to
  // Arrived, which keeps it as previewFit_.
  const bool fit = fitted_ && !hasRun_;
  const std::optional<ViewTransform> transform =
      fit ? std::nullopt : std::optional<ViewTransform>(Current());
  // The picture in hand, or on its way, is already this one.
  if (!stale && requested_ == shown_.generation && !shown_.image.isNull() &&
      shown_.image.size() == size_ && (fit || shown_.transform == *transform)) {
    return;
  }
  const uint64_t generation = ++requested_;
  latest_->store(generation);
  const QSize size = size_;
  pool_.start([this, scene, size, transform, generation, fit, latest = latest_,
               context = context_.get()] {
    const auto cancelled = [&] { return latest->load() != generation; };
    if (cancelled()) return;  // a newer request came before this one began
    RenderedScene picture = RenderScene(*scene, size.width(), size.height(), transform, cancelled);
    // A cancelled drawing may be incomplete, so it is dropped here.
    if (cancelled()) return;
    // The canvas ends with the job, so the image needs pixels of its own.
    QImage image = RasterImage(*picture.canvas).copy();
    // The object itself is changed only in this queued call, which runs in the thread of context.
    QMetaObject::invokeMethod(
        context,
        [this, generation, image = std::move(image), placed = picture.transform, fit,
         units = picture.stepsPerUnit] { Arrived(generation, image, placed, fit, units); },
        Qt::QueuedConnection);
  });
}

void PathView::Arrived(uint64_t generation, QImage image, ViewTransform transform, bool fitted,
                       int32_t stepsPerUnit) {
  if (generation < shown_.generation || !hasProgram_) return;
  if (fitted && !hasRun_) {
    previewFit_ = transform;
    previewSize_ = image.size();
    previewUnits_ = stepsPerUnit;
  }
  shown_ = {std::move(image), transform, generation};
  changed_();
}

bool PathView::Paint(QPainter& painter) {
  if (ShowsRunPicture()) return false;
  painter.fillRect(QRect(QPoint(0, 0), size_), Qt::white);
  if (shown_.image.isNull()) return true;
  const ViewTransform now = Current();
  const ViewTransform& was = shown_.transform;
  if (now == was && shown_.image.size() == size_) {
    painter.drawImage(0, 0, shown_.image);
    return true;
  }
  // The last picture moved and scaled to the view, until the exact one comes.
  const double k = now.scale / was.scale;
  // Doubling the scale from 1 to 2 while the origin goes from 0 to 10 gives dx = -20, so step 10,
  // once at pixel 10, lands at 0.
  const double dx = (was.originX - now.originX) * now.scale;
  const double dy =
      size_.height() - shown_.image.height() * k - (was.originY - now.originY) * now.scale;
  painter.save();
  painter.setTransform(QTransform(k, 0, 0, k, dx, dy));
  painter.drawImage(0, 0, shown_.image);
  painter.restore();
  return true;
}

void PathView::Apply() const {
  if (probeCanvas_->Width() != size_.width() || probeCanvas_->Height() != size_.height()) {
    probeCanvas_->Resize(size_.width(), size_.height());
  }
  ApplyTransform(*probe_, Current());
  probe_->DecimalSeparator = machine_.DecimalSeparator;
  // Before a run, the units the program's passes end with, as a run's readout
  // will show them.
  probe_->StepsPerUnit = hasRun_ ? machine_.StepsPerUnit : previewUnits_;
}

QPointF PathView::ToPixels(double x, double y) const {
  const ViewTransform now = Current();
  return QPointF((x - now.originX) * now.scale, size_.height() - (y - now.originY) * now.scale);
}

// The inverse of ToPixels, up to floating-point rounding.
QPointF PathView::ToSteps(QPointF pixel) const {
  const ViewTransform now = Current();
  return QPointF(now.originX + pixel.x() / now.scale,
                 now.originY + (size_.height() - pixel.y()) / now.scale);
}

std::array<Extended, 2> PathView::MouseUnits(int x, int y) const {
  // The run's picture lies under the machine's own transform, so the machine answers for it
  // directly.
  if (ShowsRunPicture() || !HasPicture()) return machine_.MouseUnits(x, y);
  Apply();
  return probe_->MouseUnits(x, y);
}

std::string PathView::MouseReadout(int x, int y) const {
  if (ShowsRunPicture() || !HasPicture()) return machine_.MouseReadout(x, y);
  Apply();
  return probe_->MouseReadout(x, y);
}
