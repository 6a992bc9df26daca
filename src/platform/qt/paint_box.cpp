/*
 * Drawing calls write into an off-screen raster, and paintEvent later copies it to the widget, so
 * new strokes appear once ShowChanges or another repaint comes. MoveTo, LineTo and FillRect first
 * let the raster catch up with the widget's size unless it is held; while the two differ,
 * ShownFactor scales the painting and SurfacePixel undoes that scale for the mouse. Press, move
 * and release share dragFrom_ and dragged_ to tell a click from a drag.
 */
#include "platform/qt/paint_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "platform/qt/raster_image.h"

PaintBox::PaintBox(QWidget* parent) : QWidget(parent), raster_(1, 1) {
  setMouseTracking(true);  // the mouse readout follows the pointer without a button
  // Qt does not erase the background first, so paintEvent has to cover the whole exposed area
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // A click on the drawing takes the keys back from the panel's controls.
  setFocusPolicy(Qt::ClickFocus);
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
    // Releasing first makes FitRaster act even when the size was already held.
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
  // Never enlarges: an 800 x 600 surface in a 400 x 450 widget gives min(1, 0.5, 0.75) = 0.5.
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
  const bool other = view && view(painter);
  // Kept for SurfacePixel, which runs between paints and must know which picture the pointer is
  // over.
  otherShown_ = other;
  if (!other && raster_.Width() == width() && raster_.Height() == height()) {
    painter.drawImage(area, RasterImage(raster_), area);
  } else if (!other) {
    // The surface kept its size during a run (or no run has drawn yet).
    painter.fillRect(rect(), Qt::white);
    const double factor = ShownFactor();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, raster_.Width() * factor, raster_.Height() * factor),
                      RasterImage(raster_));
  }
  const double shown = other ? 1 : ShownFactor();
  if (!gougeCenters_.empty()) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(GougeColor(), 2));
    painter.setBrush(Qt::NoBrush);
    for (const QPointF& center : gougeCenters_) {
      painter.drawEllipse(center * shown, gougeRadius_ * shown, gougeRadius_ * shown);
    }
  }
  if (overlay) overlay(painter, shown);
  if (markerCenter_) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 140, 0), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(*markerCenter_ * shown, markerRadius_ * shown, markerRadius_ * shown);
  }
}

void PaintBox::mouseMoveEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  // Once the threshold is passed, even small moves count; the first delta covers the whole way
  // from the press, later ones only the way since the last event.
  if (dragFrom_ && (dragged_ || (at - *dragFrom_).manhattanLength() >= kDragDistance)) {
    dragged_ = true;
    emit dragged(at - *dragFrom_);
    dragFrom_ = at;
  }
  const QPoint surface = SurfacePixel(at);
  emit mouseMoved(surface.x(), surface.y());
}

QPoint PaintBox::SurfacePixel(QPointF at) const {
  // At factor 0.5 the widget point (100, 40) is surface pixel (200, 80).
  const bool scaled = !otherShown_ && ShownFactor() < 1;
  return (scaled ? at / ShownFactor() : at).toPoint();
}

void PaintBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragFrom_ = event->position();
  dragged_ = false;
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event) {
  // An empty dragFrom_ means no left press came before, so such a release is no click.
  if (event->button() != Qt::LeftButton || !dragFrom_) return;
  dragFrom_.reset();
  if (dragged_) return;
  const QPoint surface = SurfacePixel(event->position());
  emit clicked(surface.x(), surface.y());
}

void PaintBox::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  emit left();
}

void PaintBox::wheelEvent(QWheelEvent* event) {
  emit wheelTurned(event->position(), event->angleDelta().y());
  event->accept();
}
