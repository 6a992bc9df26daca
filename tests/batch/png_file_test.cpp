// The batch picture: the PNG read back by Qt holds every pixel of the canvas.
#include "batch/png_file.h"

#include <QImage>
#include <QtTest/QtTest>

#include "support/temp_dir.h"

namespace {

class PngFileTest : public QObject {
  Q_OBJECT

 private slots:
  void holdsEveryPixelOfTheCanvas() {
    // Sizes with a single row and a single column, and a drawing in every
    // colour the runs use, wide and one pixel thin.
    for (const QSize size : {QSize(97, 61), QSize(1, 40), QSize(40, 1)}) {
      RasterCanvas canvas(size.width(), size.height());
      canvas.SetPenColor(kRed);
      canvas.SetPenWidth(9);
      canvas.MoveTo(3, 5);
      canvas.LineTo(80, 50);
      canvas.SetPenColor(kBlue);
      canvas.SetPenWidth(1);
      canvas.LineTo(0, 0);
      canvas.SetPenColor(0x123456);
      canvas.LineTo(96, 3);
      TempDir dir;
      const std::string path = (dir.Path() / "picture.png").string();
      QVERIFY(WritePng(canvas, path));
      const QImage picture(QString::fromStdString(path));
      QCOMPARE(picture.size(), size);
      for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
          const QRgb pixel = picture.pixel(x, y);
          const Color color =
              static_cast<Color>(qRed(pixel) | qGreen(pixel) << 8 | qBlue(pixel) << 16);
          QCOMPARE(color, canvas.PixelAt(x, y));
        }
      }
    }
  }

  void reportsAFileThatCannotBeWritten() {
    const RasterCanvas canvas(4, 4);
    TempDir dir;
    QVERIFY(!WritePng(canvas, (dir.Path() / "no" / "folder.png").string()));
  }
};

}  // namespace

QTEST_GUILESS_MAIN(PngFileTest)
#include "png_file_test.moc"
