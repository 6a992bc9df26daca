#include "platform/qt/paint_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/raster_image.h"

PaintBox::PaintBox(QWidget* parent) : QWidget(parent), raster_(1, 1) {
  setMouseTracking(true);  // the mouse readout follows the pointer without a button
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintBox::FitRaster() {
  if (raster_.Width() != width() || raster_.Height() != height()) {
    raster_.Resize(width(), height());
    changed_ = true;
  }
}

void PaintBox::MoveTo(int x, int y) {
  FitRaster();
  raster_.MoveTo(x, y);
}

void PaintBox::LineTo(int x, int y) {
  FitRaster();
  raster_.LineTo(x, y);
  changed_ = true;
}

void PaintBox::FillRect(int left, int top, int right, int bottom) {
  FitRaster();
  raster_.FillRect(left, top, right, bottom);
  changed_ = true;
}

void PaintBox::ShowChanges() {
  if (!changed_) return;
  changed_ = false;
  update();
}

void PaintBox::paintEvent(QPaintEvent* event) {
  FitRaster();
  QPainter painter(this);
  const QRect area = event->rect();
  painter.drawImage(area, RasterImage(raster_), area);
}

void PaintBox::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  emit mouseMoved(at.x(), at.y());
}
