// The views of the drawing after a run, and zoom and pan: the run's picture
// drawn from its tool path record (picture/run_picture.h) at the true tool
// width of each scale, so a detail can be looked at closely without running
// the program again. The fitted view after a run is the batch mode's picture.
// The view has its own transform (a scratch machine's Scale and offsets): the
// window's machine is only read, so the scale and offsets that its runs log
// are never touched. While a run is in progress (or when the record could not
// hold it) the fitted view of the run's own surface is the run's drawing
// itself.
#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <array>
#include <memory>
#include <string>

#include "core/machine.h"
#include "platform/raster/raster_canvas.h"
#include "run/headless_run.h"

class PathView {
 public:
  // machine is the window's machine, only read.
  explicit PathView(const Machine& machine);

  // Back to the run's own picture: the fitted view.
  void Fit();
  // Whether the view is the run's own drawing at the surface size the run
  // drew on (otherwise the picture comes from the record).
  bool ShowsRunPicture() const;
  // A new run is drawn on a surface of this size: the fitted view.
  void StartRun(QSize runSize);
  // The surface now has this size; a view other than the run's own is fitted
  // again (the whole picture, as large as it fits).
  void Resize(QSize size);
  // Zoom by factor about the pixel at (the point under it stays put).
  void ZoomAt(QPointF at, double factor);
  // Moves the picture by delta pixels.
  void Pan(QPointF delta);
  // The record has grown (a run waits, or ended): draw again when shown.
  void Invalidate() { dirty_ = true; }

  // The picture of a view other than the run's own, drawn when needed.
  const QImage& Image();
  // The pixel of a step position, and the pixels per step, in this view.
  QPointF ToPixels(int32_t x, int32_t y) const;
  double PixelsPerStep() const { return Current().scale; }
  // The program coordinates under a pixel, and the mouse readout's text.
  std::array<Extended, 2> MouseUnits(int x, int y) const;
  std::string MouseReadout(int x, int y) const;

 private:
  struct Transform {
    double scale;    // pixels per step
    double originX;  // the step position at column 0 and row H
    double originY;
  };
  // Whether the fitted view shows the whole run from its record.
  bool FitsRecord() const;
  // The whole part: the run's own transform while it runs, afterwards the
  // view that fits the record.
  Transform Fitted() const;
  Transform Current() const { return fitted_ ? Fitted() : zoomed_; }
  // The scratch machine's surface and transform from the view's state.
  void Apply() const;
  void Render();

  const Machine& machine_;
  RunOptions options_;
  HeadlessPanel panel_;
  std::unique_ptr<RasterCanvas> canvas_;
  std::unique_ptr<Machine> scratch_;
  QImage image_;
  QSize runSize_{880, 496};
  QSize size_{880, 496};
  bool fitted_ = true;
  bool dirty_ = true;
  // The view once zoomed or panned.
  Transform zoomed_{1, 0, 0};
  // The fitted view of the record, and the surface size it was fitted to.
  mutable Transform recordFit_{1, 0, 0};
  mutable QSize fitSize_;
};
