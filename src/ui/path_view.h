// The drawing as the window shows it between runs and while a run waits:
// the preview of a program just opened, and zoom and pan of a run's picture,
// drawn from the program and the run's tool path record (scene_render.h), so
// a detail can be looked at closely without running the program again.
// Pictures are drawn on a worker thread: a zoom or a pan shows the last
// picture moved and scaled at once, and the exact one when it is ready, so
// the window answers at once even for a program of a million moves. The view
// has its own transform: the window's machine is only read, so the scale and
// offsets that its runs log are never touched. At the fitted view of the
// run's own surface the window shows the run's picture itself.
#pragma once

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QSize>
#include <QThreadPool>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/machine.h"
#include "platform/raster/raster_canvas.h"
#include "run/headless_panel.h"
#include "ui/scene_render.h"

class QPainter;

class PathView {
 public:
  // machine is the window's machine, only read; changed is called when the
  // picture to show has changed (a picture arrived, the view moved).
  PathView(const Machine& machine, std::function<void()> changed);
  ~PathView();

  // A program was opened (its preview is drawn), or none is (an empty view).
  void ShowProgram(CorrectionSide side);
  void ShowNothing();
  // A new run is drawn on a surface of this size: the fitted view.
  void StartRun(QSize runSize);
  // Back to the run's own picture, or the whole preview: the fitted view.
  void Fit();
  // Whether the view is the run's own drawing at the surface size the run
  // drew on (the window then shows the surface itself): while a run is in
  // progress, or when its record could not hold it. After a run the fitted
  // view is the batch mode's picture, drawn from the record.
  bool ShowsRunPicture() const;
  // The surface now has this size; a view other than the run's own is fitted
  // again (the whole picture, as large as it fits).
  void Resize(QSize size);
  // Zoom by factor about the pixel at (the point under it stays put).
  void ZoomAt(QPointF at, double factor);
  // Moves the picture by delta pixels.
  void Pan(QPointF delta);
  // The record has grown (a run waits): read it again when a picture or its
  // moves are needed. runPicture is what the run has drawn, the picture a
  // zoom or pan starts from until its own is drawn.
  void Invalidate(const QImage& runPicture);
  // The run has ended: read its record now, so that the views after it
  // start at once.
  void ReadRecord(const QImage& runPicture);

  // Paints the view into a surface of the view's size; false when the
  // surface shows the run's own picture instead.
  bool Paint(QPainter& painter);
  // No picture is being drawn: what is shown is exact.
  bool Settled() const { return shown_.generation == requested_; }
  // A picture is being drawn.
  bool Busy() const { return !Settled(); }

  // The moves of the run's record, as last read (none before a run).
  const std::vector<PathMove>& Moves();
  // The pixel of a step position, and the pixels per step, in this view.
  QPointF ToPixels(double x, double y) const;
  double PixelsPerStep() const { return Current().scale; }
  // The step position under a pixel.
  QPointF ToSteps(QPointF pixel) const;
  // The program coordinates under a pixel, and the mouse readout's text.
  std::array<Extended, 2> MouseUnits(int x, int y) const;
  std::string MouseReadout(int x, int y) const;
  // Whether the view can tell positions (a picture is known).
  bool HasPicture() const { return hasRun_ || previewFit_.has_value(); }

 private:
  // Whether the fitted view is drawn from the record of a run that ended.
  bool FitsRecord() const;
  // The fitted view: the record's after a run, otherwise the run's own or
  // the preview's at the size they were drawn, as large as the surface takes
  // it; none before the preview is known.
  std::optional<ViewTransform> Fitted() const;
  // The view as asked for, and as drawn: whole steps at the corner and a
  // single-precision scale, as a machine's transform holds them.
  ViewTransform Wanted() const;
  ViewTransform Current() const;
  // The probe machine's surface and transform from the view's state.
  void Apply() const;
  // Asks for the picture of the current view.
  void Request();
  void Arrived(uint64_t generation, QImage image, ViewTransform transform, bool fitted,
               int32_t stepsPerUnit);
  // The run's own picture stands for the view until the next one is drawn.
  void TakeRunPicture(const QImage& runPicture);
  std::shared_ptr<const Scene> TakeScene();

  const Machine& machine_;
  std::function<void()> changed_;
  // The transforms of the view, on the window's thread (no program).
  RunOptions options_;
  HeadlessPanel panel_;
  std::unique_ptr<RasterCanvas> probeCanvas_;
  std::unique_ptr<Machine> probe_;

  std::shared_ptr<const ProgramText> lines_;
  std::shared_ptr<const Scene> scene_;
  bool sceneStale_ = true;
  CorrectionSide side_ = CorrectionSide::kOff;
  bool hasProgram_ = false;
  bool hasRun_ = false;
  QSize runSize_{880, 496};
  QSize size_{880, 496};
  bool fitted_ = true;
  ViewTransform zoomed_;
  // The preview's fit, found by the extents pass at previewSize_.
  std::optional<ViewTransform> previewFit_;
  QSize previewSize_;
  int32_t previewUnits_ = 1;  // the steps per unit the preview's passes ended with
  // The record's fitted view and the size it was fitted to.
  mutable ViewTransform recordFit_;
  mutable QSize recordFitSize_;

  struct Shown {
    QImage image;
    ViewTransform transform;
    uint64_t generation = 0;
  };
  Shown shown_;
  uint64_t requested_ = 0;
  std::shared_ptr<std::atomic<uint64_t>> latest_ = std::make_shared<std::atomic<uint64_t>>(0);
  QThreadPool pool_;
  // Receives the pictures on the window's thread while the view exists.
  std::unique_ptr<QObject> context_ = std::make_unique<QObject>();
};
