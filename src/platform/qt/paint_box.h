// The drawing surface of the window: a widget that is the machine's canvas.
// Everything is drawn into the raster image, which the widget shows, so a
// covered and re-exposed window shows the drawing again.
#pragma once

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/canvas.h"
#include "platform/raster/raster_canvas.h"

class PaintBox : public QWidget, public Canvas {
  Q_OBJECT

 public:
  explicit PaintBox(QWidget* parent = nullptr);

  // The surface is as large as the widget, read at every use; while the
  // size is held (during a run) it keeps its size and the widget shows it
  // scaled, so the rest of the run fits what it has drawn.
  int Width() const override { return held_ ? raster_.Width() : width(); }
  int Height() const override { return held_ ? raster_.Height() : height(); }
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void FillRect(int left, int top, int right, int bottom) override;
  void SetPenColor(Color color) override { raster_.SetPenColor(color); }
  Color PenColor() const override { return raster_.PenColor(); }
  void SetPenWidth(int width) override { raster_.SetPenWidth(width); }
  int PenWidth() const override { return raster_.PenWidth(); }

  // Schedules a repaint if anything was drawn since the last one.
  void ShowChanges();
  const RasterCanvas& Raster() const { return raster_; }
  // Gives the surface the widget's size now and holds it; or lets it follow
  // the widget again at the next drawing (it keeps its picture until then).
  void HoldSize(bool held);

  // Paints another picture instead of the surface; false: show the surface.
  std::function<bool(QPainter&)> view;
  // Paints over the picture, in the surface's pixels scaled by factor.
  std::function<void(QPainter&, double factor)> overlay;
  // The tool marker: a circle outline about center with the radius, in pixels.
  void SetMarker(std::optional<QPointF> center, double radius);
  // The gouges of the last run: a ring about each centre, in pixels, in the
  // colour kept for them alone.
  void SetGougeMarks(std::vector<QPointF> centers, double radius);
  static QColor GougeColor() { return QColor(255, 0, 255); }

 signals:
  // The pointer in the surface's pixels (also when the surface is scaled).
  void mouseMoved(int x, int y);
  void wheelTurned(QPointF at, int angleDelta);
  void dragged(QPointF delta);
  // A press and release of the left button without a drag between.
  void clicked(int x, int y);
  // The pointer has left the surface.
  void left();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  // How much smaller the widget shows the surface (1: as it is).
  double ShownFactor() const;
  // The surface's pixel under a point of the widget.
  QPoint SurfacePixel(QPointF at) const;
  // Follows a change of the widget's size before the next drawing operation.
  void FitRaster();

  RasterCanvas raster_;
  bool changed_ = false;
  bool held_ = false;
  std::optional<QPointF> markerCenter_;
  double markerRadius_ = 0;
  std::optional<QPointF> dragFrom_;
  std::vector<QPointF> gougeCenters_;
  double gougeRadius_ = 0;
  bool dragged_ = false;
  // The last paint showed the other picture, not the surface.
  bool otherShown_ = false;
  // A press moves this many pixels before it is a drag rather than a click.
  static constexpr int kDragDistance = 3;
};
