// The drawing surface of the window: a widget that is the machine's canvas.
// Everything is drawn into the raster image, which the widget shows, so a
// covered and re-exposed window shows the drawing again.
#pragma once

#include <QWidget>

#include "app/canvas.h"
#include "platform/raster/raster_canvas.h"

class PaintBox : public QWidget, public Canvas {
  Q_OBJECT

 public:
  explicit PaintBox(QWidget* parent = nullptr);

  // The surface is as large as the widget, read at every use.
  int Width() const override { return width(); }
  int Height() const override { return height(); }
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

 signals:
  void mouseMoved(int x, int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  // Follows a change of the widget's size before the next drawing operation.
  void FitRaster();

  RasterCanvas raster_;
  bool changed_ = false;
};
