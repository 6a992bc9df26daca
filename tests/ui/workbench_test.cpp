// The window as a workbench: the preview of a program just opened, keys that
// do what they say, the dialogs, the layout at its smallest, what DrillRadius
// means, the readout's captions, the listing and the drawing linked, the
// numbers of the status lines, the recent files, and the speed on a program
// of 200,000 lines.
#include <QAbstractItemView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <utility>
#include <vector>

#include "core/program_text.h"
#include "platform/qt/raster_image.h"
#include "platform/qt/up_down.h"
#include "support/temp_dir.h"
#include "ui/move_pick.h"
#include "ui/program_list_model.h"
#include "ui/readout_caption.h"
#include "ui/run_status_bar.h"
#include "ui/window_settings.h"
#include "ui/window_test_support.h"

using namespace window_test;

namespace {

const QColor kHighlight(0, 230, 255);

// A standard program of lines lines: a spiral of short cuts with a small
// half circle every 50 lines, as CAM output of a pocket looks.
fs::path WriteLargeProgram(const TempDir& dir, int lines) {
  const fs::path path = dir.Path() / "large.ngc";
  std::ofstream out(path, std::ios::binary);
  out << "G21 G90 G17\nG0 X0 Y0 Z5\nG1 Z-1 F600\n";
  double x = 0, y = 0;
  char text[64];
  for (int i = 0; i < lines - 5; ++i) {
    if (i % 50 == 25) {
      std::snprintf(text, sizeof text, "G2 X%.3f Y%.3f I1 J0\n", x + 2, y);
      x += 2;
    } else {
      const double angle = i * 0.01, radius = 10 + i * 0.0004;
      x = std::round((50 + radius * std::cos(angle)) * 1000) / 1000;
      y = std::round((50 + radius * std::sin(angle)) * 1000) / 1000;
      std::snprintf(text, sizeof text, "G1 X%.3f Y%.3f\n", x, y);
    }
    out << text;
  }
  out << "G0 Z5\nM30\n";
  return path;
}

QString Path(const fs::path& path) {
  return QString::fromStdString(path.string());
}

// The pixels of a colour, as a set of points.
QList<QPoint> PixelsOf(const QImage& image, QColor color) {
  QList<QPoint> points;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) == color) points << QPoint(x, y);
    }
  }
  return points;
}

// Whether some pixel of the picture is near the highlight's colour.
bool ShowsHighlight(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() < 60 && c.green() > 200 && c.blue() > 230) return true;
    }
  }
  return false;
}

void RunToTheEnd(TForm1& form) {
  if (!form.actStepRun->isChecked()) form.Step_Run->click();  // RUN
  form.LineButton->click();
}

}  // namespace

class WorkbenchTest : public QObject {
  Q_OBJECT

 private slots:
  // The run's state lives in the STEP/RUN action and the run itself, never
  // in the captions: a changed caption changes nothing.
  void runStateIsKeptOutsideTheCaptions() {
    TempDir dir;
    TForm1 form;
    form.actStepRun->setChecked(true);
    QCOMPARE(form.Step_Run->text(), QString("RUN"));
    QVERIFY(form.Simulator().RunMode);
    form.Step_Run->setText("something else");
    form.Step_Run->click();
    QVERIFY(!form.actStepRun->isChecked());
    QVERIFY(!form.Simulator().RunMode);
    QCOMPARE(form.Step_Run->text(), QString("STEP"));

    int asked = 0;
    form.ChooseProgramFile = [&] {
      ++asked;
      return QString();
    };
    form.FileButton->setText("NextPos");  // idle all the same: File opens
    form.FileButton->click();
    QCOMPARE(asked, 1);
    QVERIFY(!form.Simulator().NextPosRequest);
  }

  // The outline is drawn as soon as a program is opened, as the run will
  // draw it first; another program replaces the picture and the numbers.
  void aProgramIsDrawnWhenOpened() {
    TempDir dir;
    const fs::path golden = dir.Path() / "lines.CNC";
    fs::copy_file(kGoldenDir / "lines.CNC", golden);
    TForm1 form;
    QVERIFY(form.LoadProgramFile(Path(golden)));
    const QImage preview = Settled(form);
    const QList<QPoint> outline = PixelsOf(preview, Qt::black);
    QVERIFY(outline.size() > 100);
    QCOMPARE(PixelsOf(preview, Qt::red).size(), 0);
    // The run starts from the same picture: at its first wait the outline is
    // there as the preview drew it, where the first move did not cover it.
    QImage atFirstWait;
    QTimer operatorHand;
    QObject::connect(&operatorHand, &QTimer::timeout, [&] {
      if (FieldText(form, "statusState") != "waiting for NextPos") return;
      if (atFirstWait.isNull()) atFirstWait = RasterImage(form.PaintBox1->Raster()).copy();
      form.Stop1->click();
    });
    operatorHand.start(1);
    form.LineButton->click();
    operatorHand.stop();
    QCOMPARE(atFirstWait.size(), preview.size());
    for (const QPoint& at : PixelsOf(atFirstWait, Qt::black)) QVERIFY(outline.contains(at));
    for (const QPoint& at : outline) QVERIFY(atFirstWait.pixelColor(at) != Qt::white);
    RunToTheEnd(form);
    QVERIFY(!FieldText(form, "statusSteps").isEmpty());
    PointerReadout(form, QPoint(100, 100));

    const fs::path other =
        dir.Write("other.CNC", "G71\r\nG01 X5 Y5 Z-1\r\nG01 X9 Y5 Z-1\r\nM30\r\n");
    QVERIFY(form.LoadProgramFile(Path(other)));
    QCOMPARE(FieldText(form, "statusSteps"), QString());
    QCOMPARE(FieldText(form, "statusTool"), QString());
    QCOMPARE(form.StaticText1->text(), QString());
    QCOMPARE(FieldText(form, "statusState"), QString("ready"));
    const QImage next = Settled(form);
    QCOMPARE(Count(next, Qt::red), 0);
    QVERIFY(Count(next, Qt::black) > 0);
    QVERIFY(!form.actSaveToolPath->isEnabled());

    // A file that cannot be read leaves nothing of the program before.
    QVERIFY(!form.LoadProgramFile(Path(dir.Path() / "missing.CNC")));
    QCOMPARE(Count(Settled(form), Qt::black), 0);
    QCOMPARE(form.windowTitle(), QString());
    QVERIFY(!form.LineButton->isEnabled());
    QVERIFY(form.StatusBar->currentMessage().contains("missing.CNC: no such file"));
  }

  // T, + and - never type into DrillRadius: they are the drawing's keys
  // there too. A click on the drawing takes the keys; Space after a run
  // presses no button; the Quit key closes the window.
  void keysDoWhatTheySay() {
    TempDir dir;
    TForm1 form;
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(form.LoadProgramFile(Path(dir.Write("three.CNC", kThreeMoves))));
    Settled(form);
    form.DR_Edit->setFocus();
    const bool marker = form.actToolMarker->isChecked();
    for (Qt::Key key : {Qt::Key_T, Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Minus}) {
      QTest::keyClick(form.DR_Edit, key);
    }
    QCOMPARE(form.DR_Edit->text(), QString("50"));
    QVERIFY(form.actToolMarker->isChecked() != marker);
    QTest::keyClick(form.DR_Edit, Qt::Key_4);  // digits are typed as ever
    QCOMPARE(form.DR_Edit->text(), QString("504"));
    form.DR_Edit->setText("50");

    QTest::mouseClick(form.PaintBox1, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QVERIFY(form.PaintBox1->hasFocus());

    int asked = 0;
    form.ChooseProgramFile = [&] {
      ++asked;
      return QString();
    };
    form.Step_Run->click();  // RUN
    QTest::mouseClick(form.LineButton, Qt::LeftButton);
    QVERIFY(!form.LineButton->hasFocus());               // a click leaves the keys where they were
    QTest::mouseClick(form.FileButton, Qt::LeftButton);  // NextPos while idle: opens
    QCOMPARE(asked, 1);
    QTest::keyClick(&form, Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(asked, 1);

    QVERIFY(form.actQuit->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Q)));
    QTest::keyClick(&form, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!form.isVisible());
  }

  // The File dialog opens on the kind of program opened last; the tool path
  // can be saved only when the export would take it.
  void dialogsRememberAndRefuseAhead() {
    TempDir dir;
    const QString settings = Path(dir.Path() / "window.ini");
    {
      TForm1 form(settings);
      QVERIFY(form.LoadProgramFile(Path(dir.Write("part.ngc", "G21 G1 X5 Z-1 F100\nM30\n"))));
      form.close();
    }
    const WindowSettings kept = ReadSettings(settings);
    QFileDialog dialog;
    ConfigureOpenDialog(dialog, kept.lastFolder, kept.openFilter);
    QCOMPARE(dialog.selectedNameFilter(), QString("G-Code (*.ngc *.nc *.gcode *.tap)"));

    TForm1 form;
    QVERIFY(form.LoadProgramFile(Path(dir.Write("part.CNC", kThreeMoves))));
    QVERIFY(!form.actSaveToolPath->isEnabled());
    form.Step_Run->click();  // RUN
    QTimer::singleShot(0, form.Stop1, &QPushButton::click);
    form.LineButton->click();
    QCOMPARE(FieldText(form, "statusState"), QString("stopped"));
    QVERIFY(!form.actSaveToolPath->isEnabled());
    form.LineButton->click();
    QVERIFY(form.actSaveToolPath->isEnabled());
    QVERIFY(form.LoadProgramFile(Path(dir.Write("still.CNC", "G90\r\nG00 X5\r\nM30\r\n"))));
    form.findChild<QMessageBox*>()->close();
    form.LineButton->click();
    QCOMPARE(FieldText(form, "statusState"), QString("ended"));
    QVERIFY(!form.actSaveToolPath->isEnabled());
  }

  // At the smallest size every control and field lies wholly in the window
  // and no two overlap; a passing message has a place of its own.
  void theSmallestWindowShowsEveryControl() {
    TForm1 form;
    form.show();
    form.resize(200, 100);
    QTRY_COMPARE(form.size(), form.minimumSize());
    form.StatusBar->showMessage("a passing message that is rather long, about a refused file");
    QList<QWidget*> controls = form.Panel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QLabel* field : form.StatusBar->findChildren<QLabel*>()) {
      if (field->objectName().startsWith("status")) controls << field;
    }
    for (QToolButton* button : form.StatusBar->findChildren<QToolButton*>()) controls << button;
    const QRect window = form.rect();
    QList<QRect> places;
    for (QWidget* control : controls) {
      if (control->isHidden() || control->parentWidget()->isHidden()) continue;
      const QRect place(control->mapTo(&form, QPoint(0, 0)), control->size());
      QVERIFY2(window.contains(place), qPrintable(control->objectName()));
      QVERIFY2(control->isVisible(), qPrintable(control->objectName()));
      for (const QRect& other : places)
        QVERIFY2(!other.intersects(place), qPrintable(control->objectName()));
      if (control->parentWidget() != form.Panel1) places << place;
    }
    QVERIFY(form.PaintBox1->height() >= 200);
  }

  void listingRowsKeepTheirHeight() {
    TempDir dir;
    TForm1 form;
    form.show();
    QVERIFY(form.LoadProgramFile(Path(dir.Write("three.CNC", kThreeMoves))));
    const int before = form.Listing->visualRect(form.ListingModel->index(0)).height();
    RunToTheEnd(form);
    QApplication::processEvents();
    for (int row = 0; row < form.ListingModel->rowCount(); ++row) {
      QCOMPARE(form.Listing->visualRect(form.ListingModel->index(row)).height(), before);
    }
  }

  // Next to DrillRadius: the tool diameter it means in the program's units,
  // and what 0 does.
  void drillRadiusSaysWhatItMeans_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QString>("radius");
    QTest::addColumn<QString>("meaning");
    QTest::newRow("mm") << QByteArray("G71\r\nG01 X1 Z-1\r\n") << "50"
                        << QString("= tool \u00d8 10 mm");
    QTest::newRow("inch") << QByteArray("G70\r\nG01 X1 Z-1\r\n") << "5"
                          << QString("= tool \u00d8 0.974359 in");
    QTest::newRow("no units") << QByteArray("G01 X1 Z-1\r\n") << "35"
                              << QString("= tool \u00d8 6 units");
    QTest::newRow("zero") << QByteArray("G71\r\nG01 X1 Z-1\r\n") << "0"
                          << QString("0: no cut, no marker drawn");
    QTest::newRow("text") << QByteArray("G71\r\nG01 X1 Z-1\r\n") << "5t"
                          << QString("DrillRadius is not a number");
  }

  void drillRadiusSaysWhatItMeans() {
    QFETCH(QByteArray, program);
    QFETCH(QString, radius);
    QFETCH(QString, meaning);
    TempDir dir;
    TForm1 form;
    QVERIFY(form.LoadProgramFile(Path(dir.Write("part.CNC", program.toStdString()))));
    form.DR_Edit->setText(radius);
    QCOMPARE(form.RadiusMeaning->text(), meaning);
  }

  // The readout's numbers are named over their columns, and cleared when the
  // pointer leaves the drawing.
  void theReadoutIsCaptionedAndCleared() {
    TempDir dir;
    TForm1 form;
    QVERIFY(form.LoadProgramFile(Path(dir.Write("three.CNC", kThreeMoves))));
    PointerReadout(form, QPoint(40, 40));
    QCOMPARE(form.PositionCaption->Text(), QString("pointer: Y X"));
    QVERIFY(FieldText(form, "statusPointer").startsWith("Pointer X "));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(form.PaintBox1, &leave);
    QCOMPARE(form.StaticText1->text(), QString());
    QCOMPARE(form.PositionCaption->Text(), QString());
    QCOMPARE(FieldText(form, "statusPointer"), QString());
    RunToTheEnd(form);
    QCOMPARE(form.PositionCaption->Text(), QString("tool: X Y Z"));
  }

  // A listing line chosen shows its moves on the drawing; a click on the
  // drawing chooses the line whose move passes nearest.
  void theListingAndTheDrawingAreLinked() {
    TempDir dir;
    TForm1 form;
    form.show();
    QVERIFY(form.LoadProgramFile(Path(dir.Write("three.CNC", kThreeMoves))));
    RunToTheEnd(form);
    form.actToolMarker->setChecked(false);
    QVERIFY(!ShowsHighlight(Shown(form)));
    const QRect row = form.Listing->visualRect(form.ListingModel->index(2));
    QTest::mouseClick(form.Listing->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QCOMPARE(form.Listing->currentIndex().row(), 2);
    const QImage shown = Shown(form);
    QVERIFY(ShowsHighlight(shown));
    // The line X10 Y0 to X10 Y10: highlighted halfway up, not at the first line.
    const QPoint middle = form.View().ToPixels(10, 5).toPoint();
    const QPoint first = form.View().ToPixels(5, 0).toPoint();
    QCOMPARE(shown.pixelColor(middle), kHighlight);
    QVERIFY(shown.pixelColor(first) != kHighlight);

    QTest::mouseClick(form.PaintBox1, Qt::LeftButton, Qt::NoModifier, first + QPoint(0, 3));
    QCOMPARE(form.Listing->currentIndex().row(), 1);
    QTest::mouseClick(form.PaintBox1, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QVERIFY(form.Listing->selectionModel()->selectedIndexes().isEmpty());
  }

  // A click picks an arc by the way it went round, not by its circle: a
  // quarter counter-clockwise and the three quarters clockwise between the
  // same ends.
  void aClickPicksArcsAlongTheirWay_data() {
    QTest::addColumn<bool>("clockwise");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<int>("line");  // -1: none within reach
    QTest::newRow("on the quarter") << false << QPointF(70.7, 70.7) << 4;
    QTest::newRow("off the quarter") << false << QPointF(-70.7, -70.7) << -1;
    QTest::newRow("on the three quarters") << true << QPointF(-70.7, -70.7) << 4;
    QTest::newRow("off the three quarters") << true << QPointF(70.7, 70.7) << -1;
    QTest::newRow("near an end") << true << QPointF(103, 2) << 4;
  }

  void aClickPicksArcsAlongTheirWay() {
    QFETCH(bool, clockwise);
    QFETCH(QPointF, at);
    QFETCH(int, line);
    PathMove arc;
    arc.Line = 4;
    arc.Kind = MoveKind::kArc;
    arc.Clockwise = clockwise;
    arc.Start = {100, 0, -1};
    arc.End = {0, 100, -1};
    arc.Center = {0, 0};
    arc.Radius = 100;
    const std::optional<int32_t> picked = LineNearest({arc}, at.x(), at.y(), 5);
    QCOMPARE(picked.value_or(-1), line);
  }

  // The status lines: the units, and the feed in force at each wait of a
  // standard program.
  void theStatusLinesTellTheNumbers() {
    TempDir dir;
    TForm1 form;
    QVERIFY(form.LoadProgramFile(
        Path(dir.Write("part.ngc", "G21\nG0 X0 Y0 Z5\nG1 Z-1.5 F100\nG1 X20 F300\nG0 Z5\nM30\n"))));
    QCOMPARE(FieldText(form, "statusUnits"), QString("mm"));
    QCOMPARE(FieldText(form, "statusFeed"), QString("F -"));
    QStringList feeds;
    QTimer operatorHand;
    QObject::connect(&operatorHand, &QTimer::timeout, [&] {
      if (FieldText(form, "statusState") != "waiting for NextPos") return;
      if (form.Simulator().NextPosRequest) return;  // the run has not taken the press yet
      feeds << FieldText(form, "statusFeed");
      form.FileButton->click();  // NextPos
      QTest::qWait(5);
    });
    operatorHand.start(1);
    form.LineButton->click();
    operatorHand.stop();
    QVERIFY2(feeds.contains("F 100") && feeds.contains("F 300"), qPrintable(feeds.join(", ")));
    QVERIFY(FieldText(form, "statusEstimate").startsWith("time "));
  }

  // The last eight programs, the latest first, kept in the settings and
  // opened again from the menu.
  void recentFilesAreKept() {
    TempDir dir;
    const QString settings = Path(dir.Path() / "window.ini");
    {
      TForm1 form(settings);
      for (int i = 0; i < 10; ++i) {
        QVERIFY(form.LoadProgramFile(
            Path(dir.Write(QString("p%1.CNC").arg(i).toStdString(), kThreeMoves))));
      }
      QVERIFY(form.LoadProgramFile(Path(dir.Path() / "p5.CNC")));
      QCOMPARE(form.RecentFiles().size(), 8);
      QCOMPARE(form.RecentFiles().front(), Path(dir.Path() / "p5.CNC"));
      QCOMPARE(form.RecentFiles().count(Path(dir.Path() / "p5.CNC")), 1);
      form.close();
    }
    TForm1 form(settings);
    QCOMPARE(form.RecentFiles().size(), 8);
    QCOMPARE(form.RecentFiles()[1], Path(dir.Path() / "p9.CNC"));
    emit form.RecentMenu->aboutToShow();
    const QList<QAction*> items = form.RecentMenu->actions();
    QCOMPARE(items.size(), 8);
    QVERIFY(items[2]->text().endsWith("p8.CNC"));
    items[2]->trigger();
    QCOMPARE(form.windowTitle(), Path(dir.Path() / "p8.CNC"));
    QCOMPARE(form.RecentFiles().front(), Path(dir.Path() / "p8.CNC"));
  }

  // A program of 200,000 lines: reading it keeps the window painting and
  // shows progress; after a run, drag and wheel answer within 50 ms (the
  // exact picture follows from a worker); saving the tool path keeps the
  // window painting too.
  void aLargeProgramKeepsTheWindowQuick() {
    TempDir dir;
    const fs::path program = WriteLargeProgram(dir, 200000);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    int ticks = 0;
    bool progressShown = false;
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, [&] {
      ++ticks;
      progressShown |= form.StatusBar->findChild<QWidget*>("statusProgress")->isVisible();
    });
    clock.start(10);
    QElapsedTimer elapsed;
    elapsed.start();
    QVERIFY(form.LoadProgramFile(Path(program)));
    const qint64 load = elapsed.restart();
    QVERIFY(QTest::qWaitFor([&] { return form.View().Settled(); }, 60000));
    const qint64 preview = elapsed.restart();
    clock.stop();
    QVERIFY(form.ListingModel->rowCount() >= 200000);  // the reader adds its unit line
    qInfo("200000 lines: read in %lld ms (%d ticks of 10 ms meanwhile), preview in %lld ms", load,
          ticks, preview);
    QVERIFY2(ticks >= load / 40, qPrintable(QString("%1 ticks in %2 ms").arg(ticks).arg(load)));
    // The busy bar shows once the reading on the worker has taken 200 ms.
    // The load also holds the listing and the preview's start on the
    // window's thread, and the clock that looks for the bar runs late on a
    // busy machine: only a load far past the delay must have shown it.
    QVERIFY2(load < 600 || progressShown, qPrintable(QString("%1 ms, no busy bar").arg(load)));

    RunToTheEnd(form);
    const qint64 run = elapsed.restart();
    QCOMPARE(FieldText(form, "statusState"), QString("ended"));
    const QPoint at(440, 248);
    // Each step from the event to the repainted drawing. The machine is
    // shared: the middle of the steps is the measure, the slowest is told.
    std::vector<qint64> steps;
    const auto answer = [&](auto&& event) {
      QElapsedTimer step;
      step.start();
      event();
      form.PaintBox1->repaint();
      steps.push_back(step.elapsed());
    };
    const auto middleAndSlowest = [&steps] {
      std::vector<qint64> sorted = std::exchange(steps, {});
      std::sort(sorted.begin(), sorted.end());
      return std::pair(sorted[sorted.size() / 2], sorted.back());
    };
    for (int i = 0; i < 5; ++i) {
      answer([&] {
        QWheelEvent wheel(at, form.PaintBox1->mapToGlobal(at), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form.PaintBox1, &wheel);
      });
    }
    const auto [zoom, zoomSlowest] = middleAndSlowest();
    QTest::mousePress(form.PaintBox1, Qt::LeftButton, Qt::NoModifier, at);
    for (int i = 1; i <= 9; ++i) {
      answer([&] { QTest::mouseMove(form.PaintBox1, at + QPoint(10 * i, 5 * i)); });
    }
    QTest::mouseRelease(form.PaintBox1, Qt::LeftButton, Qt::NoModifier, at + QPoint(90, 45));
    const auto [pan, panSlowest] = middleAndSlowest();
    elapsed.restart();
    const QImage exact = Settled(form);
    const qint64 settle = elapsed.restart();
    qInfo(
        "after a run of %lld ms: wheel zoom answers in %lld ms (slowest %lld), drag in %lld ms "
        "(slowest %lld); the exact picture follows in %lld ms",
        run, zoom, zoomSlowest, pan, panSlowest, settle);
    QVERIFY2(zoom < 50, qPrintable(QString("%1 ms").arg(zoom)));
    QVERIFY2(pan < 50, qPrintable(QString("%1 ms").arg(pan)));
    QVERIFY(Count(exact, Qt::red) > 0);

    ticks = 0;
    progressShown = false;
    form.ChooseToolPathFile = [&] { return Path(dir.Path() / "large_out.ngc"); };
    clock.start(10);
    elapsed.restart();
    form.actSaveToolPath->trigger();
    const qint64 save = elapsed.elapsed();
    clock.stop();
    qInfo("tool path saved in %lld ms (%d ticks of 10 ms meanwhile)", save, ticks);
    QVERIFY(form.StatusBar->currentMessage().startsWith("Tool path saved to"));
    QVERIFY2(ticks >= save / 40, qPrintable(QString("%1 ticks in %2 ms").arg(ticks).arg(save)));
  }
};

int RunWorkbenchTests(int argc, char** argv) {
  WorkbenchTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "workbench_test.moc"
