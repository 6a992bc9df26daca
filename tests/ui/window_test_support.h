// What the window tests share: the programs they run, and how they look at
// the window (its fields, its picture, its readout).
#pragma once

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <string>

#include "picture/run_picture.h"
#include "platform/qt/paint_box.h"
#include "platform/qt/raster_image.h"
#include "platform/raster/raster_canvas.h"
#include "run/headless_run.h"
#include "ui/path_view.h"
#include "ui/view_main.h"

namespace window_test {

namespace fs = std::filesystem;

inline const fs::path kGoldenDir = fs::path(TARNIVO_TEST_DATA) / "golden";
inline const fs::path kBenchDir = fs::path(TARNIVO_TEST_DATA) / ".." / "bench";

// A program of the golden runs: travel at Z 5, a plunge, a cut square, back
// to the origin. It spans X 0 to 100 and Y 0 to 50 units at 100 steps a unit.
inline const char* const kProgram = "lines";

inline int Count(const std::string& text, const std::string& what) {
  int count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

// Three moves after a line that makes none, then the end.
inline const char* const kThreeMoves =
    "G90\r\nG01 X10 Y0 Z-1\r\nG01 X10 Y10 Z-1\r\nG01 X0 Y0 Z-1\r\nM30\r\n";

inline QString FieldText(const QWidget& form, const char* name) {
  const QLabel* field = form.findChild<QLabel*>(name);
  return field == nullptr ? QString("(no field %1)").arg(name) : field->text();
}

// What the drawing widget shows, as an image.
inline QImage Shown(TForm1& form) {
  return form.PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The picture the batch mode draws of a run of the program.
inline QImage BatchPicture(const fs::path& program) {
  RasterCanvas batch(880, 496);
  RunHeadless(
      program.string(), RunOptions{}, batch,
      [&](const Machine& machine, const RunOutcome&) { DrawFittedPicture(machine, batch); });
  return RasterImage(batch).copy();
}

// The pixel of a step position in the fitted picture of the run.
inline QPoint PicturePixel(const Machine& m, double x, double y) {
  const PictureView view = FitPicture(m.Path, 880, 496);
  return QPoint(static_cast<int>(std::lround((x - view.OffSetX) * view.Scale)),
                496 - static_cast<int>(std::lround((y - view.OffSetY) * view.Scale)));
}

inline int Count(const QImage& image, QColor color) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == color;
  }
  return count;
}

// How many pixels of the color the row through at has left of at.
inline int RunLength(const QImage& image, QPoint at, QColor color) {
  int left = at.x();
  while (left > 0 && image.pixelColor(left - 1, at.y()) == color) --left;
  return at.x() - left;
}

inline QRect Bounds(const QImage& image, QColor color) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) == color) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

inline QString PointerReadout(TForm1& form, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, form.PaintBox1->mapToGlobal(at), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(form.PaintBox1, &move);
  return form.StaticText1->text();
}

// The log without its first line, which names the program's full path.
inline std::string WithoutFirstLine(const std::string& log) {
  const size_t end = log.find('\n');
  return end == std::string::npos ? "" : log.substr(end + 1);
}

// The window's picture once the view has drawn what it shows exactly.
inline QImage Settled(TForm1& form) {
  if (!QTest::qWaitFor([&] { return form.View().Settled(); }, 10000)) return QImage();
  QApplication::processEvents();
  return Shown(form);
}

}  // namespace window_test
