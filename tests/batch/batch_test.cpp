// The program from the command line: the batch mode on the bundled examples
// (their logs compared with the expected logs in expected/), its picture, its
// summary, and its messages for bad command lines.
#include <QImage>
#include <QProcess>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "golden/golden_compare.h"
#include "support/comma_locale.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(TARNIVO_SOURCE_DIR) / "examples";
const fs::path kExpected = fs::path(TARNIVO_SOURCE_DIR) / "tests" / "batch" / "expected";

struct Outcome {
  int exitCode = -1;
  QString out;
  QString err;
};

Outcome RunProgram(
    const QStringList& args, const fs::path& folder,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
    const QString& program = TARNIVO_PROGRAM) {
  QProcess process;
  process.setWorkingDirectory(QString::fromStdString(folder.string()));
  process.setProcessEnvironment(environment);
  process.start(program, args);
  if (!process.waitForFinished(60000)) process.kill();
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromLocal8Bit(process.readAllStandardOutput()),
          QString::fromLocal8Bit(process.readAllStandardError())};
}

std::string WithoutFirstLine(const std::string& log) {
  const size_t end = log.find('\n');
  return end == std::string::npos ? "" : log.substr(end + 1);
}

}  // namespace

class BatchTest : public QObject {
  Q_OBJECT

 private slots:
  void examplesRunAsExpected_data() {
    QTest::addColumn<QString>("file");
    // Tarnivo's own programs and the standard ones.
    for (const auto& entry : fs::directory_iterator(kExamples)) {
      const std::string extension = entry.path().extension().string();
      if (extension != ".CNC" && extension != ".ngc" && extension != ".nc") continue;
      const std::string file = entry.path().filename().string();
      QTest::newRow(file.c_str()) << QString::fromStdString(file);
    }
  }

  // The log of each example, with the first line naming the program's full
  // path; TARNIVO_REGENERATE_GOLDEN=1 writes the expected logs anew.
  void examplesRunAsExpected() {
    QFETCH(QString, file);
    const std::string name = fs::path(file.toStdString()).stem().string();
    TempDir dir;
    fs::copy_file(kExamples / file.toStdString(), dir.Path() / file.toStdString());
    const Outcome outcome = RunProgram({"--batch", file}, dir.Path());
    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(outcome.err, QString());

    const std::string log = ReadFileBytes(dir.Path() / (name + ".LOG"));
    const std::string program = (dir.Path() / file.toStdString()).lexically_normal().string();
    QCOMPARE(log.substr(0, log.find('\n') + 1), "Log of:" + program + "\r\n");
    const fs::path expectedPath = kExpected / (name + ".LOG");
    if (qEnvironmentVariableIsSet("TARNIVO_REGENERATE_GOLDEN")) {
      fs::create_directories(kExpected);
      std::ofstream(expectedPath, std::ios::binary) << "Log of:" << file.toStdString() << "\r\n"
                                                    << WithoutFirstLine(log);
      QSKIP("regenerated the expected log: check it by hand before committing");
    }
    QVERIFY2(fs::exists(expectedPath), expectedPath.c_str());
    const std::string difference = golden::FirstDifference(
        WithoutFirstLine(ReadFileBytes(expectedPath)), WithoutFirstLine(log));
    QVERIFY2(difference.empty(), difference.c_str());
  }

  void summaryNamesTheBlocksThatMadeNoMove() {
    TempDir dir;
    dir.Write("skips.CNC", "G71\r\nG00 X5\r\nG01 X10 Y0 Z-1\r\nM03\r\nM30\r\n");
    const Outcome outcome = RunProgram({"--batch", "skips.CNC"}, dir.Path());
    QCOMPARE(outcome.exitCode, 0);
    QVERIFY2(outcome.out.endsWith("; 2 blocks made no move: line 2 \"G00 X5\", line 4 \"M03\"\n"),
             qPrintable(outcome.out));
  }

  void writesThePictureAndASummary() {
    TempDir dir;
    dir.Write("square.CNC",
              "G71\r\nG01 X0 Y0 Z-1\r\nG01 X40 Y0 Z-1\r\nG01 X40 Y20 Z-1\r\nG01 X0 Y20 Z-1\r\n"
              "G01 X0 Y0 Z-1\r\nM30\r\n");
    const Outcome outcome = RunProgram(
        {"--batch", "square.CNC", "--size", "400x300", "--radius", "20", "--png", "out.png"},
        dir.Path());
    QCOMPARE(outcome.exitCode, 0);
    QVERIFY2(outcome.out.endsWith('\n') && outcome.out.count('\n') == 1, qPrintable(outcome.out));
    QVERIFY2(outcome.out.startsWith(
                 "square.CNC: position readout \"  0.00   0.00 10\"; status marks: none; log: "),
             qPrintable(outcome.out));
    QVERIFY(outcome.out.contains("out.png"));
    QVERIFY(fs::exists(dir.Path() / "square.LOG"));

    const QImage picture(QString::fromStdString((dir.Path() / "out.png").string()));
    QCOMPARE(picture.size(), QSize(400, 300));
    int red = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) red += picture.pixelColor(x, y) == QColor(Qt::red);
    }
    QVERIFY(red > 1000);
  }

  // A standard program the reader refuses: every fault on its own line,
  // exit 1, no log.
  void refusedStandardProgramListsEveryFault() {
    TempDir dir;
    dir.Write("part.ngc", "G21 G1 X1\nG81 X1 Y1 Z-1 R1\nG1 X1 X2\n");
    const Outcome outcome = RunProgram({"--batch", "part.ngc"}, dir.Path());
    QCOMPARE(outcome.exitCode, 1);
    QCOMPARE(outcome.err, QString("part.ngc:2: G81: canned cycles are not supported\n"
                                  "part.ngc:3: X twice in one block\n"));
    QCOMPARE(outcome.out, QString());
    QVERIFY(!fs::exists(dir.Path() / "part.LOG"));
  }

  void usesTheRegionalDecimalSeparator() {
    TempDir dir;
    dir.Write("part.CNC", "G01 X10 Y10 Z-1\r\nG01 X0 Y0 Z-1\r\nM30\r\n");
    const std::optional<CommaLocale> comma = FindCommaLocale(dir.Path());
    if (!comma) QSKIP("no locale with a decimal comma: neither installed nor localedef");
    QProcessEnvironment regional = QProcessEnvironment::systemEnvironment();
    regional.insert("LC_ALL", QString::fromStdString(comma->name));
    if (!comma->searchPath.empty()) {
      regional.insert("LOCPATH", QString::fromStdString(comma->searchPath));
    }
    QCOMPARE(RunProgram({"--batch", "part.CNC"}, dir.Path(), regional).exitCode, 0);
    const std::string log = ReadFileBytes(dir.Path() / "part.LOG");
    QVERIFY2(log.find("m: 0,785398185") != std::string::npos, log.c_str());
    // The scale is always written with a point.
    const size_t scale = log.find("Scale  :");
    QVERIFY2(scale != std::string::npos, log.c_str());
    const std::string scaleLine = log.substr(scale, log.find('\r', scale) - scale);
    QVERIFY2(scaleLine.find('.') != std::string::npos && scaleLine.find(',') == std::string::npos,
             scaleLine.c_str());
  }

  void reportsProblemsOnOneLine_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << QStringList{"--batch", "nothere.CNC"} << 1 << "no such file";
    QTest::newRow("folder") << QStringList{"--batch", "."} << 1 << "is a folder";
    QTest::newRow("no file") << QStringList{"--batch"} << 2 << "--batch needs a value";
    QTest::newRow("bad correction")
        << QStringList{"--batch", "part.CNC", "--correction", "oben"} << 2 << "--correction";
    QTest::newRow("bad dialect") << QStringList{"--batch", "part.CNC", "--dialect", "iso"} << 2
                                 << "--dialect takes standard or tarnivo";
    QTest::newRow("bad size") << QStringList{"--batch", "part.CNC", "--size", "80x0"} << 2
                              << "--size";
    QTest::newRow("size without value")
        << QStringList{"--batch", "part.CNC", "--size"} << 2 << "--size needs a value";
    QTest::newRow("unknown option")
        << QStringList{"--batch", "part.CNC", "--fast"} << 2 << "unknown option \"--fast\"";
    QTest::newRow("radius not a number")
        << QStringList{"--batch", "part.CNC", "--radius", "abc"} << 2 << "--radius takes";
    QTest::newRow("radius negative")
        << QStringList{"--batch", "part.CNC", "--radius", "-5"} << 2 << "not \"-5\"";
    QTest::newRow("not text") << QStringList{"--batch", "binary.CNC"} << 1
                              << "binary.CNC: is not a text file";
    QTest::newRow("picture not writable")
        << QStringList{"--batch", "part.CNC", "--png", "no/such/folder/x.png"} << 1
        << "cannot write the picture";
    QTest::newRow("tool path not writable")
        << QStringList{"--batch", "part.CNC", "--export", "no/such/folder/x.ngc"} << 1
        << "no tool path exported: cannot write";
    QTest::newRow("tool path over the program")
        << QStringList{"--batch", "part.CNC", "--export", "part.CNC"} << 1
        << "over the program itself";
    QTest::newRow("bad feed") << QStringList{"--batch", "part.CNC", "--export",
                                             "x.ngc",   "--feed",   "0"}
                              << 2 << "--feed takes";
    QTest::newRow("feed without export")
        << QStringList{"--batch", "part.CNC", "--feed", "300"} << 2 << "--feed needs --export";
  }

  // The tool path of a finished run as G-code, the summary naming it; a run
  // that makes no move leaves no file and says why.
  void exportsTheToolPath() {
    TempDir dir;
    dir.Write("part.CNC", "G71\r\nG01 X10 Y0 Z-1\r\nM30\r\n");
    dir.Write("none.CNC", "G71\r\nM30\r\n");
    const Outcome outcome =
        RunProgram({"--batch", "part.CNC", "--export", "part.ngc", "--feed", "450"}, dir.Path());
    QCOMPARE(outcome.exitCode, 0);
    QVERIFY2(outcome.out.contains("; tool path: part.ngc"), qPrintable(outcome.out));
    const std::string text = ReadFileBytes(dir.Path() / "part.ngc");
    QVERIFY2(text.find("G90 G17 G21\nG01 X0.00 Y0.00 Z10.00 F450.0 (rest position)\n"
                       "G01 X10.00 Y0.00 Z-1.00 (G01 X10 Y0 Z-1)\n") != std::string::npos,
             text.c_str());

    const Outcome refused = RunProgram({"--batch", "none.CNC", "--export", "none.ngc"}, dir.Path());
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains("nothing to export"), qPrintable(refused.err));
    QVERIFY(!fs::exists(dir.Path() / "none.ngc"));
  }

  // A run under correction ends its summary with its gouges; what must
  // gouge is told on stderr before; --fail-on-gouge makes a gouge exit 4.
  void reportsGouges() {
    TempDir dir;
    const std::string bar =
        "G71\r\nG01 X-20 Y10 Z5\r\nG01 X-20 Y10 Z-1\r\nG41\r\nG01 X0 Y0 Z-1\r\n"
        "G01 X100 Y0 Z-1\r\nG01 X100 Y-10 Z-1\r\nG01 X{W} Y-10 Z-1\r\nG01 X{W} Y0 Z-1\r\n"
        "G01 X300 Y0 Z-1\r\nG01 X300 Y-80 Z-1\r\nG01 X0 Y-80 Z-1\r\nG01 X0 Y0 Z-1\r\nG40\r\n"
        "G01 X-20 Y10 Z-1\r\nM02\r\n";
    const auto notch = [&](const std::string& name, const std::string& right) {
      std::string text = bar;
      for (size_t at; (at = text.find("{W}")) != std::string::npos;) text.replace(at, 3, right);
      dir.Write(name, text);
    };
    notch("wide.CNC", "112");    // a 12 mm notch for a 10 mm tool
    notch("narrow.CNC", "108");  // an 8 mm notch

    const Outcome clean = RunProgram({"--batch", "wide.CNC", "--fail-on-gouge"}, dir.Path());
    QCOMPARE(clean.exitCode, 0);
    QCOMPARE(clean.err, QString());
    QVERIFY2(clean.out.endsWith("; gouges: none\n"), qPrintable(clean.out));

    const Outcome told = RunProgram({"--batch", "narrow.CNC"}, dir.Path());
    QCOMPARE(told.exitCode, 0);
    QCOMPARE(told.err, QString("tarnivo: narrow.CNC: line 8: notch or step narrower than the tool: "
                               "the tool must cut 2.00 mm into the part\n"));
    QVERIFY2(told.out.endsWith("; 1 gouge: line 6 (2.02 mm)\n"), qPrintable(told.out));

    const Outcome failed = RunProgram(
        {"--batch", "narrow.CNC", "--fail-on-gouge", "--export", "narrow.ngc"}, dir.Path());
    QCOMPARE(failed.exitCode, 4);
    QVERIFY(
        ReadFileBytes(dir.Path() / "narrow.ngc").find("(this run cut into the part: 1 gouge)\n") !=
        std::string::npos);

    // Without correction there is no contour to cut into, and no gouge words.
    dir.Write("plain.CNC", "G71\r\nG01 X10 Y0 Z-1\r\nM30\r\n");
    const Outcome plain = RunProgram({"--batch", "plain.CNC"}, dir.Path());
    QCOMPARE(plain.exitCode, 0);
    QVERIFY2(plain.out.endsWith(".LOG\n"), qPrintable(plain.out));
  }

  void reportsProblemsOnOneLine() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    TempDir dir;
    dir.Write("part.CNC", "G01 X1 Y1 Z-1\r\nM30\r\n");
    dir.Write("binary.CNC", std::string("G01\0\x7f", 5));
    const Outcome outcome = RunProgram(args, dir.Path());
    QCOMPARE(outcome.exitCode, exitCode);
    QVERIFY2(outcome.err.startsWith("tarnivo: ") && outcome.err.contains(message),
             qPrintable(outcome.err));
    QCOMPARE(outcome.err.count('\n'), 1);
  }

  // A program that draws nothing still runs, with a line on stderr.
  void warnsOfAProgramWithoutAMove() {
    TempDir dir;
    dir.Write("nomove.CNC", "G90\r\nM30\r\n");
    const Outcome outcome = RunProgram({"--batch", "nomove.CNC"}, dir.Path());
    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(outcome.err, QString("tarnivo: nomove.CNC: holds no block that moves the tool (G01, "
                                  "G02 or G03)\n"));
    QVERIFY(fs::exists(dir.Path() / "nomove.LOG"));
  }

  // The window's command line fails before a window opens.
  void windowModeReportsProblems_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("no display") << QStringList{"part.CNC"} << "" << 1 << "no display";
    QTest::newRow("two files") << QStringList{"part.CNC", "other.CNC"} << "offscreen" << 2
                               << "tarnivo: unexpected \"other.CNC\"";
  }

  void windowModeReportsProblems() {
    QFETCH(QStringList, args);
    QFETCH(QString, platform);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    TempDir dir;
    dir.Write("part.CNC", "G01 X1 Y1 Z-1\r\nM30\r\n");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
      environment.remove(variable);
    }
    if (!platform.isEmpty()) environment.insert("QT_QPA_PLATFORM", platform);
    const Outcome outcome = RunProgram(args, dir.Path(), environment);
    QCOMPARE(outcome.exitCode, exitCode);
    QVERIFY2(outcome.err.contains(message), qPrintable(outcome.err));
  }

  void helpNamesBothWays() {
    TempDir dir;
    for (const char* option : {"--help", "-h"}) {
      const Outcome outcome = RunProgram({"part.CNC", option}, dir.Path());
      QCOMPARE(outcome.exitCode, 0);
      QVERIFY2(outcome.out.startsWith("usage: tarnivo [FILE]\n       tarnivo --batch FILE "),
               qPrintable(outcome.out));
      QCOMPARE(outcome.err, QString());
    }
  }

  // The window is a program of its own beside "tarnivo"; without it the
  // window's command line fails with one line, and the batch mode still runs.
  void windowProgramMissing() {
    TempDir dir;
    dir.Write("part.CNC", "G01 X1 Y1 Z-1\r\nM30\r\n");
    const fs::path alone = dir.Path() / "tarnivo";
    fs::copy_file(TARNIVO_PROGRAM, alone);
    const QString program = QString::fromStdString(alone.string());
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const Outcome window = RunProgram({"part.CNC"}, dir.Path(), environment, program);
    QCOMPARE(window.exitCode, 1);
    QCOMPARE(window.err, "tarnivo: cannot start the window program " +
                             QString::fromStdString((dir.Path() / "tarnivo-window").string()) +
                             ": No such file or directory\n");
    QCOMPARE(RunProgram({"--batch", "part.CNC"}, dir.Path(), environment, program).exitCode, 0);
  }
};

QTEST_GUILESS_MAIN(BatchTest)
#include "batch_test.moc"
