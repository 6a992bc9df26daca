#include "platform/qt/paint_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "platform/qt/raster_image.h"

PaintBox::PaintBox(QWidget* parent) : QWidget(parent), raster_(1, 1) {
  setMouseTracking(true);  // the mouse readout follows the pointer without a button
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintBox::FitRaster() {
  if (held_) return;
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

void PaintBox::HoldSize(bool held) {
  if (held) {
    held_ = false;
    FitRaster();
  }
  held_ = held;
}

void PaintBox::SetMarker(std::optional<QPointF> center, double radius) {
  markerCenter_ = center;
  markerRadius_ = radius;
  update();
}

double PaintBox::ShownFactor() const {
  if (raster_.Width() <= 1 || raster_.Height() <= 1) return 1;
  return std::min({1.0, double(width()) / raster_.Width(), double(height()) / raster_.Height()});
}

void PaintBox::SetGougeMarks(std::vector<QPointF> centers, double radius) {
  gougeCenters_ = std::move(centers);
  gougeRadius_ = radius;
  update();
}

void PaintBox::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect area = event->rect();
  const QImage* other = view ? view() : nullptr;
  if (other != nullptr) {
    painter.drawImage(area, *other, area);
  } else if (raster_.Width() == width() && raster_.Height() == height()) {
    painter.drawImage(area, RasterImage(raster_), area);
  } else {
    // The surface kept its size during a run (or no run has drawn yet).
    painter.fillRect(rect(), Qt::white);
    const double factor = ShownFactor();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, raster_.Width() * factor, raster_.Height() * factor),
                      RasterImage(raster_));
  }
  if (!gougeCenters_.empty()) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(GougeColor(), 2));
    painter.setBrush(Qt::NoBrush);
    const double factor = other != nullptr ? 1 : ShownFactor();
    for (const QPointF& center : gougeCenters_) {
      painter.drawEllipse(center * factor, gougeRadius_ * factor, gougeRadius_ * factor);
    }
  }
  if (markerCenter_) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 140, 0), 2));
    painter.setBrush(Qt::NoBrush);
    const double factor = other != nullptr ? 1 : ShownFactor();
    painter.drawEllipse(*markerCenter_ * factor, markerRadius_ * factor, markerRadius_ * factor);
  }
}

void PaintBox::mouseMoveEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  if (dragFrom_) {
    emit dragged(at - *dragFrom_);
    dragFrom_ = at;
  }
  const bool scaled = (view == nullptr || view() == nullptr) && ShownFactor() < 1;
  const QPoint surface = (scaled ? at / ShownFactor() : at).toPoint();
  emit mouseMoved(surface.x(), surface.y());
}

void PaintBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragFrom_ = event->position();
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragFrom_.reset();
}

void PaintBox::wheelEvent(QWheelEvent* event) {
  emit wheelTurned(event->position(), event->angleDelta().y());
  event->accept();
}
