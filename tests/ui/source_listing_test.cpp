// A standard program in the window in its user's terms: the listing shows
// the file as written and marks the source lines the run reaches, a source
// line and its moves on the drawing are linked, a toggle lists the
// translated blocks instead, and an inch program's positions read in inches.
#include <QAbstractItemModelTester>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>

#include "core/program_origins.h"
#include "core/program_text.h"
#include "support/temp_dir.h"
#include "ui/program_list_model.h"
#include "ui/readout_caption.h"
#include "ui/window_test_support.h"

using namespace window_test;

namespace {

const QColor kHighlight(0, 230, 255);

// Comments, an N number, a subroutine called twice, inches throughout; every
// length a whole number of steps (0.05 in is 127 steps).
const char* const kInchPart =
    "%\n"
    "(a slot \xE2\x80\x94 in inches)\n"
    "o100 sub\n"
    "  G1 X#1 Y0.25\n"
    "o100 endsub\n"
    "G20 G90 G17\n"
    "N10 G0 X0 Y0 Z0.2\n"
    "G1 Z-0.05 F12 (plunge)\n"
    "o100 call [0.5]\n"
    "o100 call [1]\n"
    "G1 X1.25 Y0.5\n"
    "G0 Z0.2\n"
    "M5 M30\n"
    "%\n";

QString Path(const fs::path& path) {
  return QString::fromStdString(path.string());
}

QStringList Rows(const ProgramListModel& model) {
  QStringList rows;
  for (int row = 0; row < model.rowCount(); ++row) rows << model.index(row).data().toString();
  return rows;
}

// A letter a row: M moved the tool, P passed over, R running, - not reached.
QString States(const ProgramListModel& model) {
  QString states;
  for (int row = 0; row < model.rowCount(); ++row) {
    const int state = model.index(row).data(ProgramListModel::kStateRole).toInt();
    states += state == ProgramListModel::kRunningState ? 'R' : QString("-MP")[state];
  }
  return states;
}

// Runs the loaded program in STEP mode; atEachWait looks at the window
// while the run waits for NextPos.
void StepThrough(TForm1& form, const std::function<void()>& atEachWait) {
  QTimer operatorHand;
  QObject::connect(&operatorHand, &QTimer::timeout, [&] {
    if (FieldText(form, "statusState") != "waiting for NextPos") return;
    if (form.Simulator().NextPosRequest) return;  // the run has not taken the press yet
    atEachWait();
    form.FileButton->click();  // NextPos
    QTest::qWait(5);           // the run goes on before the next look
  });
  operatorHand.start(1);
  form.LineButton->click();
  operatorHand.stop();
}

void RunToTheEnd(TForm1& form) {
  if (!form.actStepRun->isChecked()) form.Step_Run->click();  // RUN
  form.LineButton->click();
}

}  // namespace

class SourceListingTest : public QObject {
  Q_OBJECT

 private slots:
  // The rows are the file's lines as written, numbered as in the file; the
  // toggle lists the translated blocks, and the window keeps the choice.
  void theListingShowsTheFileAsWritten() {
    TempDir dir;
    const QString settings = Path(dir.Path() / "window.ini");
    const QString program = Path(dir.Write("slot.ngc", kInchPart));
    {
      TForm1 form(settings);
      QVERIFY(form.LoadProgramFile(program));
      QCOMPARE(Rows(*form.ListingModel),
               QStringList({" 1  %", " 2  (a slot \u2014 in inches)", " 3  o100 sub",
                            " 4    G1 X#1 Y0.25", " 5  o100 endsub", " 6  G20 G90 G17",
                            " 7  N10 G0 X0 Y0 Z0.2", " 8  G1 Z-0.05 F12 (plunge)",
                            " 9  o100 call [0.5]", "10  o100 call [1]", "11  G1 X1.25 Y0.5",
                            "12  G0 Z0.2", "13  M5 M30", "14  %"}));
      RunToTheEnd(form);
      QCOMPARE(FieldText(form, "statusLine"), QString("line 13 of 14"));

      form.actShowTranslated->trigger();
      const ProgramText& blocks = form.Simulator().ProgramLines;
      QStringList expected;
      for (size_t line = 0; line < blocks.size(); ++line) {
        expected << QString("%1  %2").arg(line + 1).arg(
            QString::fromStdString(std::string(blocks[line])));
      }
      QCOMPARE(Rows(*form.ListingModel), expected);
      QCOMPARE(FieldText(form, "statusLine"),
               QString("line %1 of %1").arg(blocks.size()));  // M30
      form.close();
    }
    TForm1 form(settings);
    QVERIFY(form.actShowTranslated->isChecked());
    QVERIFY(form.LoadProgramFile(program));
    QCOMPARE(form.ListingModel->rowCount(), int(form.Simulator().ProgramLines.size()));
    form.actShowTranslated->trigger();
    QCOMPARE(form.ListingModel->rowCount(), 14);
    // A program in Tarnivo's own dialect has no other blocks to show.
    QVERIFY(form.LoadProgramFile(Path(dir.Write("three.CNC", kThreeMoves))));
    QVERIFY(!form.actShowTranslated->isEnabled());
    QCOMPARE(form.ListingModel->index(1).data().toString(), QString("2  G01 X10 Y0 Z-1"));
  }

  // While the run waits, the marked row is the source line whose move the
  // tool made: inside a subroutine its body line, once for each call. The
  // rows tell which lines moved the tool; the comments, settings and calls
  // just above a line that ran were passed over, wherever the subroutine
  // stands; a line after M30 is never reached.
  void theMarkFollowsTheSourceLines_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("waits");  // the rows at each wait
    QTest::addColumn<QString>("end");        // and after the run
    QTest::newRow("o-word subroutine first")
        << kInchPart
        << QStringList({"----PPR-------", "----PPMR------", "PPPRPPMM------", "PPPRPPMM------",
                        "PPPMPPMMPPR---", "PPPMPPMMPPMR--"})
        << "PPPMPPMMPPMMR-";
    QTest::newRow("M98 subprogram after M30")
        << "%\nO1000 (main)\nG21 G90\nG0 X0 Y0 Z5\nG1 Z-1 F100\nM98 P2000 L2\n"
           "(back from the subprogram)\nG0 Z5\nM30\nO2000\nG91 G1 X10\nG90\nM99\n%\n"
        << QStringList({"PPPR----------", "PPPMR---------", "PPPMM----PR---", "PPPMM----PR---",
                        "PPPMMPPR-PM---"})
        << "PPPMMPPMRPM---";
  }

  void theMarkFollowsTheSourceLines() {
    QFETCH(QString, program);
    QFETCH(QStringList, waits);
    QFETCH(QString, end);
    TempDir dir;
    TForm1 form;
    QVERIFY(form.LoadProgramFile(Path(dir.Write("part.ngc", program.toStdString()))));
    QStringList shown;
    StepThrough(form, [&] { shown << States(*form.ListingModel); });
    QCOMPARE(shown, waits);
    QCOMPARE(States(*form.ListingModel), end);
    // The translated blocks keep the marks the run left on them.
    form.actShowTranslated->trigger();
    QCOMPARE(States(*form.ListingModel).back(), QChar('R'));
    QVERIFY(!States(*form.ListingModel).contains('-'));
  }

  // Every row whose mark changes is signalled by the next Show, in either
  // listing, and a toggle in the middle of a run keeps the model's contract.
  void changedRowsAreSignalled() {
    const ProgramText source{"(c)", "G0 X1", "o1 call", "G1 X2", "M30", "%"};
    const ProgramText lines{"G71", "G01 X1", "G01 X2", "G01 X3", "M30"};
    ProgramOrigins origins;
    origins.standard = true;
    origins.source = source;
    for (int32_t row : {-1, 1, 3, 3, 4}) origins.lines.push_back({row, false, false, 0, 0});
    for (const bool translated : {false, true}) {
      ProgramListModel model;
      QAbstractItemModelTester tester(&model,
                                      QAbstractItemModelTester::FailureReportingMode::QtTest);
      model.ShowTranslated(translated);
      model.SetProgram(&lines, &origins);
      model.StartRun();
      QList<QPair<int, int>> ranges;
      QObject::connect(&model, &QAbstractItemModel::dataChanged,
                       [&](const QModelIndex& first, const QModelIndex& last) {
                         ranges << qMakePair(first.row(), last.row());
                       });
      QString before = States(model);
      // (line, steps made): the steps tell which lines moved the tool.
      const QList<QList<QPair<int, int>>> frames{
          {{0, 0}, {1, 0}, {2, 5}}, {{3, 7}}, {{4, 9}}, {{5, 9}}};
      for (const auto& frame : frames) {
        for (const auto& [line, steps] : frame) model.Reach(line, uint64_t(steps));
        ranges.clear();
        model.Show();
        const QString after = States(model);
        for (int row = 0; row < after.size(); ++row) {
          if (after[row] == before[row]) continue;
          QVERIFY2(std::any_of(ranges.begin(), ranges.end(),
                               [row](const auto& range) {
                                 return range.first <= row && row <= range.second;
                               }),
                   qPrintable(QString("row %1 of %2 not signalled").arg(row).arg(after)));
        }
        before = after;
      }
      QCOMPARE(States(model), translated ? QString("PMMMP") : QString("PMPMP-"));
      model.ShowTranslated(!translated);
      QCOMPARE(States(model), translated ? QString("PMPMP-") : QString("PMMMP"));
    }
  }

  // A source row highlights every move its lines made; a click on the
  // drawing marks the source row of the move nearest.
  void aSourceRowAndItsMovesAreLinked() {
    TempDir dir;
    TForm1 form;
    form.show();
    QVERIFY(form.LoadProgramFile(Path(dir.Write("slot.ngc", kInchPart))));
    RunToTheEnd(form);
    form.actToolMarker->setChecked(false);
    const QRect body = form.Listing->visualRect(form.ListingModel->index(3));
    QTest::mouseClick(form.Listing->viewport(), Qt::LeftButton, Qt::NoModifier, body.center());
    const QImage shown = Shown(form);
    // In steps: the calls cut from X 0 to 1270 and on to 2540 at Y 635,
    // the next line on to X 3175 Y 1270.
    const QPoint firstCall = form.View().ToPixels(635, 317.5).toPoint();
    const QPoint secondCall = form.View().ToPixels(1905, 635).toPoint();
    const QPoint lineAfter = form.View().ToPixels(2857.5, 952.5).toPoint();
    QCOMPARE(shown.pixelColor(firstCall), kHighlight);
    QCOMPARE(shown.pixelColor(secondCall), kHighlight);
    QVERIFY(shown.pixelColor(lineAfter) != kHighlight);

    QTest::mouseClick(form.PaintBox1, Qt::LeftButton, Qt::NoModifier, lineAfter);
    QCOMPARE(form.Listing->currentIndex().row(), 10);
    QTest::mouseClick(form.PaintBox1, Qt::LeftButton, Qt::NoModifier, secondCall);
    QCOMPARE(form.Listing->currentIndex().row(), 3);
  }

  // The positions and lengths in the program's units: an inch program runs
  // at 100 steps a millimetre and reads in inches to 4 decimals; the same
  // part in millimetres reads as before.
  void positionsReadInTheProgramsUnits_data() {
    QTest::addColumn<QString>("units");
    QTest::addColumn<QStringList>("readouts");  // the tool at each wait
    QTest::addColumn<QString>("after");         // the readout after the run: at rest
    QTest::addColumn<QString>("tool");          // the status line's after the run
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("extents");
    QTest::addColumn<QString>("radius");  // DrillRadius 50
    QTest::newRow("inch") << "G20"
                          << QStringList({" 0.0000  0.0000  0.2000", " 0.0000  0.0000 -0.0500",
                                          " 0.5000  0.2500 -0.0500", " 1.0000  0.2500 -0.0500",
                                          " 1.2500  0.5000 -0.0500", " 1.2500  0.5000  0.2000"})
                          << " 1.2500  0.5000  0.2000"
                          << "Tool X 1.2500 Y 0.5000 Z 0.2000"
                          << "tool: X Y Z"
                          << "cut X 0.0000 to 1.2500, Y 0.0000 to 0.5000, Z -0.0500 to 0.0000 inch"
                          << "= tool \u00d8 0.3937 in";
    QTest::newRow("millimetre") << "G21"
                                << QStringList({"  0.00   0.00   0.20", "  0.00   0.00  -0.05",
                                                "  0.50   0.25  -0.05", "  1.00   0.25  -0.05",
                                                "  1.25   0.50  -0.05", "  1.25   0.50   0.20"})
                                << "  1.25   0.50   0.20"
                                << "Tool X 1.25 Y 0.50 Z 0.20"
                                << "tool: X Y Z"
                                << "cut X 0.000 to 1.250, Y 0.000 to 0.500, Z -0.050 to 0.000 mm"
                                << "= tool \u00d8 10 mm";
  }

  void positionsReadInTheProgramsUnits() {
    QFETCH(QString, units);
    QFETCH(QStringList, readouts);
    QFETCH(QString, after);
    QFETCH(QString, tool);
    QFETCH(QString, caption);
    QFETCH(QString, extents);
    QFETCH(QString, radius);
    TempDir dir;
    TForm1 form;
    form.show();
    QString part = kInchPart;
    part.replace("G20", units);
    QVERIFY(form.LoadProgramFile(Path(dir.Write("slot.ngc", part.toStdString()))));
    QCOMPARE(form.RadiusMeaning->text(), radius);
    QStringList shown;
    StepThrough(form, [&] { shown << form.StaticText1->text(); });
    QCOMPARE(shown, readouts);
    QCOMPARE(form.StaticText1->text(), after);
    QCOMPARE(FieldText(form, "statusTool"), tool);
    QCOMPARE(FieldText(form, "statusUnits"), units == "G20" ? QString("in") : QString("mm"));
    QCOMPARE(form.PositionCaption->Text(), caption);
    QVERIFY2(FieldText(form, "statusEstimate").endsWith(extents),
             qPrintable(FieldText(form, "statusEstimate")));

    // The pointer over the end of the first call, X 0.5 Y 0.25: Y then X.
    const double perUnit = units == "G20" ? 2540 : 100;
    const QPoint at = form.View().ToPixels(0.5 * perUnit, 0.25 * perUnit).toPoint();
    const QString pointer = PointerReadout(form, at);
    const QRegularExpression format(
        QString(R"(^ *(-?\d+\.\d{%1}) +(-?\d+\.\d{%1}) *$)").arg(units == "G20" ? 4 : 2));
    const QRegularExpressionMatch numbers = format.match(pointer);
    QVERIFY2(numbers.hasMatch(), qPrintable(pointer));
    const double pixel = 1 / form.View().PixelsPerStep() / perUnit;
    QVERIFY2(std::abs(numbers.captured(1).toDouble() - 0.25) <= 2 * pixel, qPrintable(pointer));
    QVERIFY2(std::abs(numbers.captured(2).toDouble() - 0.5) <= 2 * pixel, qPrintable(pointer));
  }
};

int RunSourceListingTests(int argc, char** argv) {
  SourceListingTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "source_listing_test.moc"
