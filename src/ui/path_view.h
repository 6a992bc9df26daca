// Zoom and pan of the drawing, drawn from the run's tool path record: the
// recorded moves at the true tool width of the new scale, the travel moves,
// and the programmed contour, so a detail can be looked at closely without
// running the program again. The view has its own transform (a scratch
// machine's Scale and offsets): the window's machine is only read, so the
// scale and offsets that its runs log are never touched. At the fitted view
// of the run's own surface the window shows the run's picture itself.
#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <array>
#include <memory>
#include <string>

#include "run/headless_run.h"
#include "core/machine.h"
#include "platform/raster/raster_canvas.h"

class PathView {
 public:
  // machine is the window's machine, only read.
  explicit PathView(const Machine& machine);

  // Back to the run's own picture: the fitted view.
  void Fit();
  // Whether the view is the run's own picture at the surface size the run
  // drew on (otherwise the picture comes from the record).
  bool ShowsRunPicture() const { return fitted_ && size_ == runSize_; }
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
  // The fitted view follows the run's scale, which the run sets.
  Transform Current() const;
  // The scratch machine's surface and transform from the view's state.
  void Apply() const;
  void Render();
  void DrawMoves();
  // The cutting pen at the tool's width, or the thin travel pen.
  void SetPen(const PathMove& move, bool cutting);
  void DrawArc(const PathMove& move);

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
};
