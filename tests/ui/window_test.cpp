// The window under the offscreen platform: its controls at start-up, the
// button handlers, loading, DRAW runs in RUN and STEP mode, STOP, and closing
// the window during a run.
#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/program_text.h"
#include "golden/golden_compare.h"
#include "picture/run_picture.h"
#include "platform/qt/paint_box.h"
#include "platform/qt/raster_image.h"
#include "platform/qt/up_down.h"
#include "platform/raster/raster_canvas.h"
#include "run/headless_run.h"
#include "support/temp_dir.h"
#include "ui/program_list_model.h"
#include "ui/run_status_bar.h"
#include "ui/view_main.h"
#include "ui/window_settings.h"
#include "ui/window_test_support.h"

using namespace window_test;
namespace fs = std::filesystem;

class WindowTest : public QObject {
  Q_OBJECT

 private:
  // A window with a golden program loaded from a temporary folder.
  struct Loaded {
    TempDir dir;
    fs::path program;
    fs::path log;
    TForm1 form;
    explicit Loaded(const std::string& name) {
      program = dir.Path() / (name + ".CNC");
      fs::copy_file(kGoldenDir / (name + ".CNC"), program);
      log = dir.Path() / (name + ".LOG");
      form.LoadProgramFile(QString::fromStdString(program.string()));
    }
    std::string Log() const { return ReadFileBytes(log); }
  };

 private slots:
  void startsUpIdle() {
    TForm1 form;
    QCOMPARE(form.objectName(), QString("Form1"));
    QCOMPARE(form.windowTitle(), QString());
    QCOMPARE(form.Step_Run->text(), QString("STEP"));
    QCOMPARE(form.FileButton->text(), QString("File"));
    QCOMPARE(form.LineButton->text(), QString("DRAW"));
    QVERIFY(!form.LineButton->isEnabled());
    QCOMPARE(form.DR_Edit->text(), QString("50"));
    QCOMPARE(form.ComboBox1->currentIndex(), 1);
    QCOMPARE(form.ComboBox1->currentText(), QString("keine"));
    QCOMPARE(form.ComboBox1->count(), 3);
    QCOMPARE(form.ComboBox1->itemText(0), QString("Links"));
    QCOMPARE(form.ComboBox1->itemText(2), QString("Rechts"));
    QVERIFY(!form.ComboBox1->isEditable());
    QCOMPARE(form.StaticText1->text(), QString());
    QCOMPARE(form.StaticText5->text(), QString());
    QCOMPARE(form.StaticText2->text(), QString("StepModus"));
    QCOMPARE(form.StaticText3->text(), QString("RadiusKorrektur"));
    QCOMPARE(form.StaticText4->text(), QString("DrillRadius"));
    QVERIFY(form.StaticText1->font().fixedPitch());
    const Machine& m = form.Simulator();
    QVERIFY(!m.RunMode);
    QVERIFY(!m.StopRequest);
    QVERIFY(!m.NextPosRequest);
    QCOMPARE(m.Scale, 1.0f);
    QCOMPARE(m.StepsPerUnit, 1);
    QVERIFY(m.ProgramLines.empty());
  }

  void placesTheControls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("Temperaturferlauf") << "Temperaturferlauf" << QRect(8, 8, 884, 513);
    QTest::newRow("PaintBox1") << "PaintBox1" << QRect(2, 15, 880, 496);
    QTest::newRow("Panel1") << "Panel1" << QRect(0, 524, 895, 57);
    QTest::newRow("Step_Run") << "Step_Run" << QRect(16, 8, 75, 30);
    QTest::newRow("StaticText2") << "StaticText2" << QRect(24, 39, 58, 17);
    QTest::newRow("Stop1") << "Stop1" << QRect(96, 8, 75, 30);
    QTest::newRow("ComboBox1") << "ComboBox1" << QRect(176, 8, 73, 21);
    QTest::newRow("StaticText3") << "StaticText3" << QRect(176, 39, 80, 17);
    QTest::newRow("DR_Edit") << "DR_Edit" << QRect(264, 8, 41, 28);
    QTest::newRow("UpDown1") << "UpDown1" << QRect(305, 8, 25, 28);
    QTest::newRow("StaticText4") << "StaticText4" << QRect(264, 39, 54, 17);
    QTest::newRow("LineButton") << "LineButton" << QRect(336, 8, 75, 30);
    QTest::newRow("FileButton") << "FileButton" << QRect(416, 8, 75, 30);
    QTest::newRow("StaticText1") << "StaticText1" << QRect(512, 16, 281, 24);
  }

  void placesTheControls() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    TForm1 form;
    const QWidget* control = form.findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->geometry(), geometry);
  }

  void groupBoxGrowsWithTheWindow() {
    TForm1 form;
    form.show();
    const int width = form.width() + 100;
    form.resize(width, form.height() + 60);
    QTRY_COMPARE(form.width(), width);
    QCOMPARE(form.Temperaturferlauf->geometry(), QRect(8, 8, 984, 573));
    QCOMPARE(form.PaintBox1->geometry(), QRect(2, 15, 980, 556));
    QCOMPARE(form.Panel1->geometry(), QRect(0, 584, 995, 57));
    QCOMPARE(form.PaintBox1->Width(), 980);
    QCOMPARE(form.PaintBox1->Height(), 556);
  }

  void tabOrderRunsThroughThePanel() {
    TForm1 form;
    const QList<QWidget*> order = {form.FileButton, form.Step_Run, form.Stop1,     form.ComboBox1,
                                   form.DR_Edit,    form.UpDown1,  form.LineButton};
    for (int i = 0; i + 1 < order.size(); ++i) {
      QWidget* next = order[i]->nextInFocusChain();
      while (next->focusPolicy() == Qt::NoFocus) next = next->nextInFocusChain();
      QCOMPARE(next, order[i + 1]);
    }
  }

  void stepRunSwitchesTheMode() {
    TForm1 form;
    form.Step_Run->click();
    QCOMPARE(form.Step_Run->text(), QString("RUN"));
    QVERIFY(form.Simulator().RunMode);
    form.Step_Run->click();
    QCOMPARE(form.Step_Run->text(), QString("STEP"));
    QVERIFY(!form.Simulator().RunMode);
  }

  void upDownStepsWithoutLimitingTheField_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("result");
    QTest::newRow("up") << "50" << 1 << "51";
    QTest::newRow("down") << "50" << -1 << "49";
    QTest::newRow("top") << "99" << 1 << "99";
    QTest::newRow("bottom") << "1" << -1 << "1";
    QTest::newRow("typed above") << "150" << -1 << "98";
    QTest::newRow("typed below") << "-5" << 1 << "2";
    QTest::newRow("typed text") << "7x" << 1 << "8";
    QTest::newRow("empty") << "" << 1 << "2";
  }

  void upDownStepsWithoutLimitingTheField() {
    QFETCH(QString, start);
    QFETCH(int, direction);
    QFETCH(QString, result);
    TForm1 form;
    form.DR_Edit->setText(start);
    QCOMPARE(form.DR_Edit->text(), start);  // typing is not limited
    form.UpDown1->Step(direction);
    QCOMPARE(form.DR_Edit->text(), result);
  }

  void fileDialogOffersCncFiles() {
    QFileDialog dialog;
    ConfigureOpenDialog(dialog);
    QCOMPARE(dialog.nameFilters(),
             QStringList(
                 {"CNC Daten (*.CNC)", "G-Code (*.ngc *.nc *.gcode *.tap)", "alle Dateien (*)"}));
    QCOMPARE(dialog.defaultSuffix(), QString("cnc"));
    QCOMPARE(dialog.directory().absolutePath(), QDir::currentPath());
    QVERIFY(!(dialog.filter() & QDir::CaseSensitive));
  }

  void loadingShowsThePathAndEnablesDraw() {
    TempDir dir;
    const fs::path program = dir.Write("part.cnc", "G01 X1 ;move\r\n;only a comment\r\nM30\r\n");
    TForm1 form;
    QString chosen;
    form.ChooseProgramFile = [&] { return chosen; };
    form.FileButton->click();  // cancelled: nothing changes
    QCOMPARE(form.windowTitle(), QString());
    QVERIFY(!form.LineButton->isEnabled());

    chosen = QString::fromStdString(program.string());
    form.FileButton->click();
    QCOMPARE(form.windowTitle(), chosen);
    QVERIFY(form.LineButton->isEnabled());
    QCOMPARE(form.Simulator().ProgramLines.size(), size_t{2});
    QCOMPARE(form.Simulator().ProgramFileName, program.string());
  }

  // A standard program loads translated; one the reader refuses leaves the
  // window without a program (nothing of the one before stays) and lists its
  // faults in a message box.
  void loadingAStandardProgram() {
    TempDir dir;
    const fs::path good = dir.Write("part.ngc", "N10 G21 G0 X1 (rapid)\nM30\n");
    const fs::path bad = dir.Write("bad.NGC", "G21\nG1 X1 X2\n");
    TForm1 form;
    form.LoadProgramFile(QString::fromStdString(good.string()));
    QCOMPARE(form.Simulator().ProgramLines, ProgramText({"G71", "G01 X1 Y0 Z0", "M30"}));
    QVERIFY(form.LineButton->isEnabled());

    QVERIFY(!form.LoadProgramFile(QString::fromStdString(bad.string())));
    QCOMPARE(form.windowTitle(), QString());
    QVERIFY(form.Simulator().ProgramLines.empty());
    QCOMPARE(form.Simulator().ProgramFileName, std::string());
    QVERIFY(!form.LineButton->isEnabled());
    QCOMPARE(form.ListingModel->rowCount(), 0);
    QCOMPARE(FieldText(form, "statusState"), QString("no program"));
    QVERIFY2(form.StatusBar->currentMessage().startsWith("bad.NGC:2: "),
             qPrintable(form.StatusBar->currentMessage()));
    auto* box = form.findChild<QMessageBox*>("RefusedProgram");
    QVERIFY(box != nullptr);
    QVERIFY(box->text().contains("bad.NGC:2: X twice in one block"));
    box->close();
  }

  void mouseReadoutShowsProgramUnits() {
    TForm1 form;
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 20), QPointF(10, 20), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form.PaintBox1, &move);
    QCOMPARE(form.StaticText1->text(), QString("477.00  11.00        "));
  }

  void drawRunsTheProgramAndDrawsIt() {
    Loaded run(kProgram);
    run.form.Step_Run->click();  // RUN
    run.form.LineButton->click();

    QVERIFY(run.form.LineButton->isEnabled());
    QCOMPARE(run.form.FileButton->text(), QString("File"));
    const std::string log = run.Log();
    QCOMPARE(log.substr(0, log.find('\n') + 1), "Log of:" + run.program.string() + "\r\n");
    const std::string expected = ReadFileBytes(kGoldenDir / (std::string(kProgram) + ".LOG"));
    const std::string difference =
        golden::FirstDifference(WithoutFirstLine(expected), WithoutFirstLine(log));
    QVERIFY2(difference.empty(), difference.c_str());

    // Red where the tool cut, beside the thin black outline drawn over the
    // middle of the cut; the outline's last line, back to X 0 (G01 Z5 reads
    // X 0 Y 0), lies over the travel along Y 0.
    Machine& m = run.form.Simulator();
    const QImage picture = RasterImage(run.form.PaintBox1->Raster());
    QCOMPARE(picture.pixelColor(m.PixelColumn(7500), m.PixelRow(0) - 10), QColor(Qt::red));
    QCOMPARE(picture.pixelColor(m.PixelColumn(10000) + 10, m.PixelRow(2500)), QColor(Qt::red));
    QCOMPARE(picture.pixelColor(m.PixelColumn(2500), m.PixelRow(0)), QColor(Qt::black));
    QCOMPARE(picture.pixelColor(m.PixelColumn(7500), m.PixelRow(2500)), QColor(Qt::white));

    // Once the run has ended the widget shows the batch mode's picture, also
    // when it paints again later.
    run.form.actToolMarker->trigger();  // the marker is drawn over it
    QCOMPARE(Settled(run.form), BatchPicture(run.program));
  }

  void stepModeReleasesOneMoveAtATime() {
    Loaded run(kProgram);
    int seen = 0;
    int presses = 0;
    bool moreThanOneMove = false;
    QTimer operatorHand;
    QObject::connect(&operatorHand, &QTimer::timeout, [&] {
      const int moves = Count(run.Log(), "PenPos:");
      if (moves == seen) return;
      moreThanOneMove |= moves != seen + 1;
      seen = moves;
      ++presses;
      run.form.FileButton->click();  // NextPos
    });
    operatorHand.start(1);
    run.form.LineButton->click();
    operatorHand.stop();

    QVERIFY(!moreThanOneMove);
    const std::string log = run.Log();
    QVERIFY(log.find("End of Program") != std::string::npos);
    // Every move but the return to the rest position waited for NextPos.
    QCOMPARE(presses, Count(log, "PenPos:") - 1);
    QCOMPARE(run.form.Step_Run->text(), QString("STEP"));
  }

  void stopEndsARunningProgram() {
    Loaded run(kProgram);
    run.form.Step_Run->click();  // RUN
    QTimer::singleShot(0, run.form.Stop1, &QPushButton::click);
    run.form.LineButton->click();

    const std::string log = run.Log();
    QVERIFY(log.find("End of Program") == std::string::npos);
    QVERIFY(log.rfind("PenPos:") > log.rfind("LineTo:"));
    QVERIFY(run.form.LineButton->isEnabled());
    QCOMPARE(run.form.FileButton->text(), QString("File"));
    QVERIFY(!run.form.Simulator().StopRequest);
  }

  void aLongRunKeepsTheWindowResponsive() {
    TempDir dir;
    // Thirty million steps, every one made one by one, so the run lasts long
    // enough to watch.
    const fs::path program =
        dir.Write("long.CNC",
                  "G71\r\nG01 X0 Y0 Z-1\r\nG01 X100000 Y0 Z-1\r\nG01 X0 Y0 Z-1\r\n"
                  "G01 X100000 Y0 Z-1\r\nM30\r\n");
    TForm1 form;
    form.LoadProgramFile(QString::fromStdString(program.string()));
    form.Simulator().StepLinesOneByOne = true;
    form.Step_Run->click();  // RUN
    QElapsedTimer elapsed;
    qint64 last = 0;
    qint64 longestPause = 0;
    int ticks = 0;
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, [&] {
      const qint64 now = elapsed.elapsed();
      longestPause = std::max(longestPause, now - last);
      last = now;
      ++ticks;
    });
    clock.start(1);
    elapsed.start();
    form.LineButton->click();
    const qint64 ms = elapsed.elapsed();
    longestPause = std::max(longestPause, ms - last);
    // Pending events run every few milliseconds while the tool moves: the
    // window never stands still for as long as an eye would notice (a busy
    // machine may hold the whole process back now and then, so the bound is
    // generous).
    QVERIFY2(longestPause < 250, qPrintable(QString("%1 ticks in %2 ms, the longest pause %3 ms")
                                                .arg(ticks)
                                                .arg(ms)
                                                .arg(longestPause)));
  }

  // A long run in RUN mode takes at most about twice as long in the window as
  // without one: the screen is refreshed at a frame rate, not per step.
  void aLongRunIsNotSlowedByTheWindow() {
    TempDir dir;
    const fs::path program = dir.Path() / "million_steps.CNC";
    fs::copy_file(kBenchDir / "million_steps.CNC", program);

    QElapsedTimer clock;
    clock.start();
    RasterCanvas canvas(880, 496);
    RunHeadless(program.string(), RunOptions{}, canvas);
    const qint64 headless = clock.restart();

    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));  // the first picture is not part of the run
    form.LoadProgramFile(QString::fromStdString(program.string()));
    form.Step_Run->click();  // RUN
    clock.restart();
    form.LineButton->click();
    const qint64 window = clock.elapsed();
    qInfo("one million steps: %lld ms without a window, %lld ms in the window", headless, window);
    QVERIFY2(window <= 2 * headless + 100, qPrintable(QString("%1 ms").arg(window)));
  }

  // In STEP mode the listing marks the block whose move the tool has just
  // made while the run waits; after the run it marks where the run ended.
  // Lines passed over without a move are told apart from lines that moved.
  void listingFollowsNextPosInStepMode() {
    TempDir dir;
    const fs::path program = dir.Write("three.CNC", kThreeMoves);
    TForm1 form;
    form.LoadProgramFile(QString::fromStdString(program.string()));
    QCOMPARE(form.ListingModel->rowCount(), 5);
    QCOMPARE(form.ListingModel->data(form.ListingModel->index(1)).toString(),
             QString("2  G01 X10 Y0 Z-1"));
    QList<int> marked;
    QList<QString> states;
    QTimer operatorHand;
    QObject::connect(&operatorHand, &QTimer::timeout, [&] {
      if (FieldText(form, "statusState") != "waiting for NextPos") return;
      if (form.Simulator().NextPosRequest) return;  // the run has not taken the press yet
      marked << form.ListingModel->RunningRow();
      form.FileButton->click();  // NextPos
      QTest::qWait(5);           // the run goes on before the next look
    });
    operatorHand.start(1);
    form.LineButton->click();
    operatorHand.stop();

    QCOMPARE(marked, QList<int>({1, 2, 3}));
    QCOMPARE(form.ListingModel->RunningRow(), 4);  // M30
    using State = ProgramListModel::RowState;
    QCOMPARE(form.ListingModel->State(0), State::kPassedOver);
    for (int row : {1, 2, 3}) QCOMPARE(form.ListingModel->State(row), State::kMoved);
    const QModelIndex passed = form.ListingModel->index(0);
    const QModelIndex moved = form.ListingModel->index(1);
    QVERIFY(passed.data(Qt::ForegroundRole) != moved.data(Qt::ForegroundRole));
    QCOMPARE(form.ListingModel->index(4).data(ProgramListModel::kStateRole).toInt(),
             ProgramListModel::kRunningState);
  }

  void listingModelKeepsItsContract() {
    TempDir dir;
    TForm1 form;
    QAbstractItemModelTester tester(form.ListingModel,
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    form.LoadProgramFile(QString::fromStdString(dir.Write("a.CNC", kThreeMoves).string()));
    form.Step_Run->click();  // RUN
    form.LineButton->click();
    form.LoadProgramFile(QString::fromStdString(dir.Write("b.CNC", "G01 X1\r\n").string()));
    QCOMPARE(form.ListingModel->rowCount(), 1);
    form.LineButton->click();
    QCOMPARE(form.ListingModel->RunningRow(), -1);  // ended past the last line
    QCOMPARE(form.ListingModel->State(0), ProgramListModel::RowState::kMoved);
  }

  // Each change of the running line signals the row left and the row
  // reached, and nothing else; rows passed between two frames are one range.
  void aRunningLineChangeSignalsTwoRows() {
    const ProgramText lines{"G90", "G01 X1", "G01 X2", "G01 X3", "G01 X4", "M30"};
    ProgramListModel model;
    model.SetProgram(&lines);
    model.StartRun();
    QList<QPair<int, int>> rows;
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& first, const QModelIndex& last) {
                       rows << qMakePair(first.row(), last.row());
                     });
    model.Reach(0, 0);
    model.Show();
    QCOMPARE(rows, (QList<QPair<int, int>>{{0, 0}}));
    rows.clear();
    model.Reach(1, 0);
    model.Show();
    QCOMPARE(rows, (QList<QPair<int, int>>{{0, 0}, {1, 1}}));
    rows.clear();
    model.Show();  // nothing changed
    QVERIFY(rows.isEmpty());
    model.Reach(2, 7);
    model.Reach(3, 9);
    model.Reach(5, 9);
    model.Show();
    QCOMPARE(rows, (QList<QPair<int, int>>{{1, 1}, {5, 5}, {2, 3}}));
    using State = ProgramListModel::RowState;
    QCOMPARE(model.State(0), State::kPassedOver);
    QCOMPARE(model.State(1), State::kMoved);
    QCOMPARE(model.State(3), State::kPassedOver);
    QCOMPARE(model.State(4), State::kNotReached);
  }

  // The readout refreshes only when the rounded position changes; when a run
  // ends it shows the exact end position, as does the status line.
  void readoutShowsTheEndPositionAfterARun() {
    TempDir dir;
    const fs::path program =
        dir.Write("part.CNC", "G71\r\nG01 X0.5 Y0.12 Z-1\r\nG01 X0.51 Y0.13 Z-1\r\nM30\r\n");
    TForm1 form;
    form.LoadProgramFile(QString::fromStdString(program.string()));
    form.Step_Run->click();  // RUN
    form.LineButton->click();
    QCOMPARE(form.StaticText1->text(), QString("  0.00   0.00 10"));
    QCOMPARE(FieldText(form, "statusTool"), QString("Tool X 0.00 Y 0.00 Z 10"));
    QCOMPARE(FieldText(form, "statusState"), QString("ended"));
    QCOMPARE(FieldText(form, "statusLine"), QString("line 4 of 4"));
    QCOMPARE(FieldText(form, "statusProgram"), QString("part.CNC"));
  }

  void statusLineTellsHowTheRunEnded() {
    Loaded run(kProgram);
    QCOMPARE(FieldText(run.form, "statusState"), QString("ready"));
    run.form.Step_Run->click();  // RUN
    QTimer::singleShot(0, run.form.Stop1, &QPushButton::click);
    run.form.LineButton->click();
    QCOMPARE(FieldText(run.form, "statusState"), QString("stopped"));
    run.form.LineButton->click();
    QCOMPARE(FieldText(run.form, "statusState"), QString("ended"));
    QVERIFY(FieldText(run.form, "statusSteps").endsWith(" steps"));
    QVERIFY(run.form.findChildren<QMessageBox*>().isEmpty());

    // The step limit: the state, and a message in the status line and a box.
    run.form.Simulator().StepBudget = 1000;
    run.form.LineButton->click();
    QCOMPARE(FieldText(run.form, "statusState"), QString("stopped: step budget spent"));
    const QString message("The run was stopped at the step limit of 1000 steps");
    QVERIFY2(run.form.StatusBar->currentMessage().startsWith(message),
             qPrintable(run.form.StatusBar->currentMessage()));
    const QList<QMessageBox*> boxes = run.form.findChildren<QMessageBox*>();
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes[0]->text().startsWith(message));
  }

  // Hiding the listing gives the window its old layout; the drawing keeps its
  // size either way.
  void listingCanBeHidden() {
    TForm1 form;
    form.show();
    const int width = form.width();
    QVERIFY(form.ListingPanel->isVisible());
    QVERIFY(form.ListingPanel->geometry().left() >= form.Temperaturferlauf->geometry().right());
    form.actShowListing->trigger();
    QVERIFY(!form.ListingPanel->isVisible());
    QTRY_COMPARE(form.width(), 895);
    QCOMPARE(form.PaintBox1->size(), QSize(880, 496));
    QCOMPARE(form.Panel1->geometry(), QRect(0, 524, 895, 57));
    form.actShowListing->trigger();
    QTRY_COMPARE(form.width(), width);
    QVERIFY(form.ListingPanel->isVisible());
    QCOMPARE(form.PaintBox1->size(), QSize(880, 496));
  }

  // The keys reach the handlers of the buttons: Ctrl+O the File dialog, F5
  // and Ctrl+R DRAW, Space NextPos, Esc STOP.
  void shortcutsDoWhatTheButtonsDo() {
    Loaded run(kProgram);
    run.form.show();
    QApplication::setActiveWindow(&run.form);
    QVERIFY(QTest::qWaitForWindowActive(&run.form));
    int asked = 0;
    run.form.ChooseProgramFile = [&] {
      ++asked;
      return QString();
    };
    QTest::keyClick(&run.form, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(asked, 1);

    run.form.Step_Run->click();  // RUN
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)}) {
      fs::remove(run.log);
      QTest::keySequence(&run.form, keys);
      QVERIFY2(run.Log().find("End of Program") != std::string::npos, qPrintable(keys.toString()));
    }

    run.form.Step_Run->click();  // STEP: Esc stops the run where it waits
    QTimer escape;
    QObject::connect(&escape, &QTimer::timeout, [&] {
      if (FieldText(run.form, "statusState") == "waiting for NextPos") {
        QTest::keyClick(&run.form, Qt::Key_Escape);
      }
    });
    escape.start(1);
    QTest::keyClick(&run.form, Qt::Key_F5);
    escape.stop();
    QVERIFY(run.Log().find("End of Program") == std::string::npos);
    QCOMPARE(FieldText(run.form, "statusState"), QString("stopped"));

    int presses = 0;
    QTimer operatorHand;
    QObject::connect(&operatorHand, &QTimer::timeout, [&] {
      if (FieldText(run.form, "statusState") != "waiting for NextPos") return;
      if (run.form.Simulator().NextPosRequest) return;  // the run has not taken the press yet
      ++presses;
      QTest::keyClick(&run.form, Qt::Key_Space);
      QTest::qWait(5);
    });
    operatorHand.start(1);
    QTest::keyClick(&run.form, Qt::Key_F5);
    operatorHand.stop();
    QVERIFY(run.Log().find("End of Program") != std::string::npos);
    QCOMPARE(presses, Count(run.Log(), "PenPos:") - 1);
    QCOMPARE(asked, 1);  // Space never opened the File dialog
  }

  void aDroppedFileIsLoaded() {
    TempDir dir;
    const fs::path program = dir.Write("dropped.CNC", kThreeMoves);
    TForm1 form;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(program.string()))});
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &drop);
    QCOMPARE(form.windowTitle(), QString::fromStdString(program.string()));
    QVERIFY(form.LineButton->isEnabled());
    QCOMPARE(form.ListingModel->rowCount(), 5);
  }

  void settingsComeFromTheirFile() {
    TempDir dir;
    const QString file = QString::fromStdString((dir.Path() / "window.ini").string());
    const fs::path program = dir.Write("part.CNC", kThreeMoves);
    {
      TForm1 form(file);
      QVERIFY(form.ListingPanel->isVisibleTo(&form));  // the defaults
      form.show();
      form.LoadProgramFile(QString::fromStdString(program.string()));
      form.actShowListing->trigger();
      form.resize(form.width() + 40, form.height() + 30);
      QTRY_COMPARE(form.height(), 643 + 30);
      form.close();
    }
    const WindowSettings settings = ReadSettings(file);
    QCOMPARE(settings.lastFolder, QString::fromStdString(dir.Path().string()));
    QVERIFY(!settings.listingShown);
    TForm1 form(file);
    QVERIFY(!form.ListingPanel->isVisibleTo(&form));
    QCOMPARE(form.size(), QSize(895 + 40, 643 + 30));
    QFileDialog dialog;
    ConfigureOpenDialog(dialog, settings.lastFolder);
    QCOMPARE(dialog.directory().absolutePath(), settings.lastFolder);

    // A folder that is gone is forgotten, a rapid rate that is no rate too.
    WriteSettings(file, {"/no/such/folder", {}, true, -3, {}, {}});
    QCOMPARE(ReadSettings(file).lastFolder, QString());
    QCOMPARE(ReadSettings(file).rapidRate, 5000.0);

    // The rapid rate set in the window is kept.
    {
      TForm1 rapid(file);
      rapid.ChooseRapidRate = [](double) -> std::optional<double> { return 12000; };
      rapid.actRapidRate->trigger();
      rapid.close();
    }
    QCOMPARE(ReadSettings(file).rapidRate, 12000.0);
    QCOMPARE(TForm1(file).RapidRate(), 12000.0);
  }

  void theWindowIsPlacedOnItsScreen() {
    TForm1 form;
    form.move(5000, 4000);
    form.PlaceOnScreen();
    const QRect area = form.screen()->availableGeometry();
    for (const QWidget* control :
         QList<QWidget*>{form.FileButton, form.Step_Run, form.StaticText1}) {
      const QRect place(control->mapTo(&form, QPoint(0, 0)) + form.pos(), control->size());
      QVERIFY2(area.contains(place), control->objectName().toLatin1());
    }
  }

  void drawReadsAChangedFileAgain() {
    TempDir dir;
    const fs::path program = dir.Write("part.CNC", kThreeMoves);
    TForm1 form;
    form.LoadProgramFile(QString::fromStdString(program.string()));
    form.Step_Run->click();  // RUN
    form.LineButton->click();
    QCOMPARE(form.StatusBar->currentMessage(), QString());
    dir.Write("part.CNC", "G01 X5 Y5 Z-1\r\nM30\r\n");
    form.LineButton->click();
    QCOMPARE(form.ListingModel->rowCount(), 2);
    QVERIFY2(form.StatusBar->currentMessage().contains("changed on disk"),
             qPrintable(form.StatusBar->currentMessage()));
    QVERIFY(ReadFileBytes(dir.Path() / "part.LOG").find("G01X5Y5Z-1") != std::string::npos);
  }

  // A program that names its tools: the first fills DrillRadius when it is
  // opened, with where it came from, and the run changes to the second at its
  // tool change; a radius the operator types holds for the whole run.
  void theProgramsToolFillsDrillRadius() {
    TempDir dir;
    const fs::path program = dir.Write(
        "part.ngc",
        "(T1 D=6.35 CR=0 - flat end mill)\n(T2 D=3 CR=0 - flat end mill)\nG21 G90\nT1 M6\n"
        "G0 X0 Y0 Z5\nG1 Z-1 F100\nG1 X20\nT2 M6\nG1 X20 Y20\nM30\n");
    TForm1 form;
    form.Step_Run->click();  // RUN
    form.LoadProgramFile(QString::fromStdString(program.string()));
    QCOMPARE(form.DR_Edit->text(), QString("31.75"));
    const QString note("DrillRadius 31.75 from line 1 \"T1 D=6.35 CR=0 - flat end mill\"");
    QVERIFY2(form.DR_Edit->toolTip().startsWith(note), qPrintable(form.DR_Edit->toolTip()));
    QVERIFY2(form.StatusBar->currentMessage().startsWith(note),
             qPrintable(form.StatusBar->currentMessage()));

    const auto toolRadii = [&form] {
      std::vector<int32_t> radii;
      for (const PathMove& move : form.Simulator().Path.Moves()) {
        if (radii.empty() || radii.back() != move.ToolRadius) radii.push_back(move.ToolRadius);
      }
      return radii;
    };
    form.LineButton->click();
    QCOMPARE(toolRadii(), (std::vector<int32_t>{317, 150}));

    form.DR_Edit->setText("20");
    form.LineButton->click();
    QCOMPARE(toolRadii(), std::vector<int32_t>{200});
  }

  // What would fail silently is told: in a message box and the status line.
  void problemsAreToldNotHidden_data() {
    QTest::addColumn<QByteArray>("content");  // "-" for no file
    QTest::addColumn<QString>("radius");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("ran");
    QTest::newRow("no file") << QByteArray("-") << "50"
                             << "part.CNC: no such file" << false << false;
    QTest::newRow("empty") << QByteArray("; only a comment\r\n") << "50"
                           << "part.CNC: holds no program lines" << true << true;
    QTest::newRow("no move") << QByteArray("G90\r\nG00 X5\r\nM30\r\n") << "50"
                             << "part.CNC: holds no block that moves the tool" << true << true;
    QTest::newRow("not text") << QByteArray("G01 X5\0\0\x01", 9) << "50"
                              << "part.CNC: is not a text file" << false << false;
    QTest::newRow("radius not a number") << QByteArray(kThreeMoves) << "abc"
                                         << "DrillRadius \"abc\" is not a number" << true << false;
    QTest::newRow("radius negative") << QByteArray(kThreeMoves) << "-5"
                                     << "DrillRadius \"-5\" is negative" << true << false;
  }

  void problemsAreToldNotHidden() {
    QFETCH(QByteArray, content);
    QFETCH(QString, radius);
    QFETCH(QString, message);
    QFETCH(bool, loaded);
    QFETCH(bool, ran);
    TempDir dir;
    const fs::path program = dir.Path() / "part.CNC";
    if (content != "-") dir.Write("part.CNC", content.toStdString());
    TForm1 form;
    form.Step_Run->click();  // RUN
    form.DR_Edit->setText(radius);
    QCOMPARE(form.LoadProgramFile(QString::fromStdString(program.string())), loaded);
    QCOMPARE(form.LineButton->isEnabled(), loaded);
    if (loaded) form.LineButton->click();
    QCOMPARE(fs::exists(dir.Path() / "part.LOG"), ran);
    // A run that followed tells its own news in the status line.
    QVERIFY2(ran || form.StatusBar->currentMessage().startsWith(message),
             qPrintable(form.StatusBar->currentMessage()));
    const QList<QMessageBox*> boxes = form.findChildren<QMessageBox*>();
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes[0]->isVisible());
    QVERIFY(boxes[0]->text().startsWith(message));
  }

  // Zoom draws the record at the new scale; fit gives the fitted picture
  // back, the batch picture's pixels; the log of the next run is unchanged.
  void zoomAndFitChangeAndRestoreThePicture() {
    Loaded run(kProgram);
    run.form.Step_Run->click();  // RUN
    run.form.LineButton->click();
    run.form.actToolMarker->trigger();
    const QImage batchPicture = BatchPicture(run.program);
    QCOMPARE(Settled(run.form), batchPicture);

    const Machine& m = run.form.Simulator();
    const QPoint at = PicturePixel(m, 10000, 2500);  // the right edge of the cut
    const QString before = PointerReadout(run.form, at);
    QWheelEvent wheel(at, run.form.PaintBox1->mapToGlobal(at), QPoint(), QPoint(0, 480),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(run.form.PaintBox1, &wheel);
    const QImage zoomed = Settled(run.form);
    QVERIFY(zoomed != batchPicture);
    // The cut is wider by the zoom's factor (its half left of the contour).
    const int fittedWidth = RunLength(batchPicture, at, Qt::red);
    const int zoomedWidth = RunLength(zoomed, at, Qt::red);
    QVERIFY2(std::abs(zoomedWidth - fittedWidth * 1.25 * 1.25 * 1.25 * 1.25) < 4,
             qPrintable(QString("%1 -> %2").arg(fittedWidth).arg(zoomedWidth)));
    // The point under the pointer stays put, within a pixel of the fitted view.
    const QStringList was = before.split(' ', Qt::SkipEmptyParts);
    const QStringList now = PointerReadout(run.form, at).split(' ', Qt::SkipEmptyParts);
    QVERIFY2(std::abs(was[0].toDouble() - now[0].toDouble()) < 0.5 &&
                 std::abs(was[1].toDouble() - now[1].toDouble()) < 0.5,
             qPrintable(before + " / " + PointerReadout(run.form, at)));
    // Dragging pans.
    QTest::mousePress(run.form.PaintBox1, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseMove(run.form.PaintBox1, at + QPoint(40, 10));
    QTest::mouseRelease(run.form.PaintBox1, Qt::LeftButton, Qt::NoModifier, at + QPoint(40, 10));
    QVERIFY(Settled(run.form) != zoomed);

    run.form.actFit->trigger();
    QCOMPARE(Settled(run.form), batchPicture);

    fs::remove(run.log);
    run.form.actZoomIn->trigger();
    run.form.LineButton->click();
    const std::string expected = ReadFileBytes(kGoldenDir / (std::string(kProgram) + ".LOG"));
    const std::string difference =
        golden::FirstDifference(WithoutFirstLine(expected), WithoutFirstLine(run.Log()));
    QVERIFY2(difference.empty(), difference.c_str());
    QCOMPARE(Settled(run.form), batchPicture);  // a new run fits its own picture
  }

  // After a run a resize fits the whole picture to the new size, from the
  // record; shrinking and growing again does not wipe it.
  void aResizeAfterARunKeepsTheWholePicture() {
    Loaded run(kProgram);
    run.form.show();
    run.form.Step_Run->click();  // RUN
    run.form.LineButton->click();
    run.form.actToolMarker->trigger();
    const QImage fitted = Settled(run.form);
    const QRect cut = Bounds(fitted, Qt::red);
    const QSize size = run.form.size();
    run.form.resize(size + QSize(440, 248));
    QTRY_COMPARE(run.form.PaintBox1->size(), QSize(1320, 744));
    const QImage grown = Settled(run.form);
    QCOMPARE(grown.size(), QSize(1320, 744));
    const QRect grownCut = Bounds(grown, Qt::red);
    QVERIFY(QRect(QPoint(0, 0), grown.size()).contains(grownCut));
    QVERIFY2(std::abs(grownCut.width() - cut.width() * 1.5) < 8,
             qPrintable(QString("%1 -> %2").arg(cut.width()).arg(grownCut.width())));
    run.form.resize(size - QSize(90, 200));
    QTRY_COMPARE(run.form.PaintBox1->size(), QSize(790, 296));
    QVERIFY(Count(Settled(run.form), Qt::red) > 0);
    run.form.resize(size);
    QTRY_COMPARE(run.form.PaintBox1->size(), QSize(880, 496));
    QCOMPARE(Settled(run.form), fitted);
  }

  // Every program's picture after its run is fitted to its own record: a
  // window that ran other programs before shows what a fresh one shows.
  void eachProgramIsFittedToItsOwnRun() {
    const char* const programs[] = {"lines", "plate_g41", "depth_passes", "r_arcs_g41"};
    const auto pictureAfterRun = [](TForm1& form, const std::string& name, const TempDir& dir) {
      const fs::path program = dir.Path() / (name + ".CNC");
      if (!fs::exists(program)) fs::copy_file(kGoldenDir / (name + ".CNC"), program);
      form.LoadProgramFile(QString::fromStdString(program.string()));
      form.LineButton->click();
      return Settled(form);
    };
    TempDir dir;
    TForm1 reused;
    reused.show();
    reused.Step_Run->click();  // RUN
    for (const char* name : programs) {
      const QImage afterOthers = pictureAfterRun(reused, name, dir);
      TForm1 fresh;
      fresh.show();
      fresh.Step_Run->click();
      QTRY_COMPARE(fresh.PaintBox1->size(), reused.PaintBox1->size());
      const QImage alone = pictureAfterRun(fresh, name, dir);
      QVERIFY2(!alone.isNull() && afterOthers == alone, name);
    }
  }

  // During a run the surface keeps its size: a resize changes neither the
  // log nor where the rest of the run is drawn; afterwards the picture is
  // fitted to the new size.
  void aResizeDuringARunKeepsTheRunConsistent() {
    Loaded run(kProgram);
    run.form.show();
    bool resized = false;
    QTimer operatorHand;
    QObject::connect(&operatorHand, &QTimer::timeout, [&] {
      if (FieldText(run.form, "statusState") != "waiting for NextPos") return;
      if (run.form.Simulator().NextPosRequest) return;  // the run has not taken the press yet
      if (!resized) {
        run.form.resize(run.form.size() - QSize(90, 100));
        resized = true;
        QCOMPARE(run.form.PaintBox1->Height(), 496);  // the surface kept its size
      }
      run.form.FileButton->click();  // NextPos
      QTest::qWait(5);
    });
    operatorHand.start(1);
    run.form.LineButton->click();
    operatorHand.stop();
    QVERIFY(resized);
    const std::string expected = ReadFileBytes(kGoldenDir / (std::string(kProgram) + ".LOG"));
    const std::string difference =
        golden::FirstDifference(WithoutFirstLine(expected), WithoutFirstLine(run.Log()));
    QVERIFY2(difference.empty(), difference.c_str());
    QTRY_COMPARE(run.form.PaintBox1->size(), QSize(790, 396));
    run.form.actToolMarker->trigger();
    const QImage shown = Settled(run.form);
    QCOMPARE(shown.size(), QSize(790, 396));
    QVERIFY(QRect(QPoint(1, 1), shown.size() - QSize(2, 2)).contains(Bounds(shown, Qt::red)));
  }

  // The tool marker: a circle of the tool's diameter where the tool waits.
  void theToolMarkerShowsWhereTheToolIs() {
    TempDir dir;
    TForm1 form;
    form.LoadProgramFile(QString::fromStdString(dir.Write("three.CNC", kThreeMoves).string()));
    QImage waiting;
    QTimer operatorHand;
    QObject::connect(&operatorHand, &QTimer::timeout, [&] {
      if (FieldText(form, "statusState") != "waiting for NextPos") return;
      if (waiting.isNull()) waiting = Shown(form);
      form.Stop1->click();
    });
    operatorHand.start(1);
    form.LineButton->click();
    operatorHand.stop();
    const Machine& m = form.Simulator();
    // The first move ended at X 10, Y 0: the outline is the tool's radius away.
    const int radius = static_cast<int>(std::lround(m.DrillRadius * m.Scale));
    QVERIFY(radius > 3);
    const QPoint center(m.PixelColumn(10), m.PixelRow(0));
    const auto green = [&](QPoint at) {
      for (int dx = -1; dx <= 1; ++dx) {
        const QColor c = waiting.pixelColor(at + QPoint(dx, 0));
        if (c.green() > 100 && c.red() < 80 && c.blue() < 80) return true;
      }
      return false;
    };
    QVERIFY(green(center + QPoint(radius, 0)));
    QVERIFY(!green(center + QPoint(radius + 5, 0)));
    QVERIFY(!green(center + QPoint(radius - 5, 0)));
  }

  void blocksWithoutAMoveAreNamedAfterTheRun() {
    TempDir dir;
    const fs::path program =
        dir.Write("part.CNC", "G90\r\nG00 X5\r\nG01 X10 Y0 Z-1\r\nM03\r\nM30\r\n");
    TForm1 form;
    form.LoadProgramFile(QString::fromStdString(program.string()));
    form.Step_Run->click();  // RUN
    form.LineButton->click();
    QVERIFY2(form.StatusBar->currentMessage().startsWith("2 blocks made no move: line 2 "),
             qPrintable(form.StatusBar->currentMessage()));
    QVERIFY(form.StatusBar->currentMessage().contains("line 4 "));
  }

  // A run under correction that cuts into its part: the status line says how
  // many gouges, the listing marks the lines, the drawing rings each gouge
  // in the colour kept for gouges.
  void gougesAreShownAfterTheRun() {
    TempDir dir;
    TForm1 form;
    // An 8 mm notch in a bar, the tool 5 mm in radius outside it.
    form.LoadProgramFile(QString::fromStdString(
        dir.Write("notch.CNC",
                  "G71\r\nG01 X-20 Y10 Z5\r\nG01 X-20 Y10 Z-1\r\nG41\r\nG01 X0 Y0 Z-1\r\n"
                  "G01 X100 Y0 Z-1\r\nG01 X100 Y-10 Z-1\r\nG01 X108 Y-10 Z-1\r\n"
                  "G01 X108 Y0 Z-1\r\nG01 X300 Y0 Z-1\r\nG01 X300 Y-80 Z-1\r\n"
                  "G01 X0 Y-80 Z-1\r\nG01 X0 Y0 Z-1\r\nG40\r\nG01 X-20 Y10 Z-1\r\nM02\r\n")
            .string()));
    QVERIFY2(
        form.StatusBar->currentMessage().startsWith("line 8: notch or step narrower than the tool"),
        qPrintable(form.StatusBar->currentMessage()));
    form.Step_Run->click();  // RUN
    form.LineButton->click();
    QCOMPARE(form.StatusBar->currentMessage(), QString("1 gouge: line 6 (2.02 mm)"));
    for (const int row : {6, 7, 8}) {
      QCOMPARE(form.ListingModel->index(row).data(Qt::ToolTipRole).toString(),
               QString("cut into the part (a gouge)"));
    }
    QVERIFY(Count(Shown(form), PaintBox::GougeColor()) > 20);
  }

  // "Save tool path..." once a run has finished; a failure is told.
  void theToolPathIsSavedAfterARun() {
    Loaded run(kProgram);
    QVERIFY(!run.form.actSaveToolPath->isEnabled());
    run.form.Step_Run->click();  // RUN
    run.form.LineButton->click();
    QVERIFY(run.form.actSaveToolPath->isEnabled());
    const fs::path out = run.dir.Path() / "lines.nc";
    QString chosen = QString::fromStdString(out.string());
    run.form.ChooseToolPathFile = [&] { return chosen; };
    // A program in Tarnivo's own dialect gives no feed: the save asks for one.
    std::vector<double> suggested;
    run.form.ChooseFeed = [&](double feed) -> std::optional<double> {
      suggested.push_back(feed);
      return 250;
    };
    run.form.actSaveToolPath->trigger();
    QVERIFY(fs::exists(out));
    QVERIFY(ReadFileBytes(out).find("G1") != std::string::npos);
    QVERIFY(ReadFileBytes(out).find(" F250.0 ") != std::string::npos);
    QCOMPARE(suggested, std::vector<double>{300});
    QVERIFY(run.form.StatusBar->currentMessage().startsWith("Tool path saved to"));
    QVERIFY(run.form.findChildren<QMessageBox*>().isEmpty());

    chosen = QString::fromStdString((run.dir.Path() / "no" / "such" / "x.nc").string());
    run.form.actSaveToolPath->trigger();
    QVERIFY2(run.form.StatusBar->currentMessage().startsWith("The tool path was not saved: "),
             qPrintable(run.form.StatusBar->currentMessage()));
    QCOMPARE(run.form.findChildren<QMessageBox*>().size(), 1);
  }

  // A standard program gives its own feeds: the save asks for none. The
  // status line tells the machining time and the cut, with the rapid rate
  // the operator set, and shows the tool's height as programmed.
  void aStandardProgramIsSavedWithItsFeedsAndTimed() {
    TempDir dir;
    const fs::path program =
        dir.Write("part.ngc", "G21\nG0 X0 Y0 Z5\nG1 Z-1.5 F100\nG1 X20 F300\nG0 Z5\nM30\n");
    TForm1 form;
    form.LoadProgramFile(QString::fromStdString(program.string()));
    QStringList heights;
    QTimer operatorHand;
    QObject::connect(&operatorHand, &QTimer::timeout, [&] {
      if (FieldText(form, "statusState") != "waiting for NextPos") return;
      if (form.Simulator().NextPosRequest) return;  // the run has not taken the press yet
      heights << FieldText(form, "statusTool");
      form.FileButton->click();  // NextPos
    });
    operatorHand.start(1);
    form.LineButton->click();  // STEP mode
    operatorHand.stop();
    QVERIFY2(heights.contains("Tool X 0.00 Y 0.00 Z -1.50"), qPrintable(heights.join(", ")));
    // Rapids 5 + 6.5 mm at 5000 mm/min, 6.5 mm at F100, 20 mm at F300.
    QCOMPARE(
        FieldText(form, "statusEstimate"),
        QString("time 0:00:08, cut X 0.000 to 20.000, Y 0.000 to 0.000, Z -1.500 to 0.000 mm"));
    form.ChooseRapidRate = [](double current) -> std::optional<double> { return current / 50; };
    form.actRapidRate->trigger();
    QCOMPARE(form.RapidRate(), 100.0);
    QVERIFY(FieldText(form, "statusEstimate").startsWith("time 0:00:15, "));

    const fs::path out = dir.Path() / "part_export.ngc";
    form.ChooseToolPathFile = [&] { return QString::fromStdString(out.string()); };
    form.ChooseFeed = [](double) -> std::optional<double> {
      QTest::qFail("asked for a feed", __FILE__, __LINE__);
      return std::nullopt;
    };
    form.actSaveToolPath->trigger();
    const std::string text = ReadFileBytes(out);
    // Each block with the axes its source names, to its feed.
    QVERIFY(text.find("\nG01 Z-1.500 F100.0 (line 3: ") != std::string::npos);
    QVERIFY(text.find("\nG01 X20.000 F300.0 (line 4: ") != std::string::npos);
    QVERIFY(text.find("\nG00 Z5.000 (line 5: ") != std::string::npos);
    QVERIFY(text.find("\nM30") != std::string::npos);
  }

  void closingDuringARunStopsItAndCloses() {
    Loaded run(kProgram);
    run.form.show();
    run.form.Step_Run->click();  // RUN
    QTimer::singleShot(0, &run.form, &QWidget::close);
    run.form.LineButton->click();

    QVERIFY(!run.form.isVisible());
    for (const QWidget* window : QApplication::topLevelWidgets()) QVERIFY(!window->isVisible());
    const std::string log = run.Log();
    QVERIFY(log.find("End of Program") == std::string::npos);
    QVERIFY(log.rfind("PenPos:") > log.rfind("LineTo:"));
    QCOMPARE(log.substr(log.size() - 2), std::string("\r\n"));
  }
};

int RunWindowTests(int argc, char** argv) {
  WindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "window_test.moc"
