// The program from the command line: the batch mode on the bundled examples
// (their logs compared with the expected logs in expected/), its picture, its
// summary, and its messages for bad command lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "golden/golden_compare.h"
#include "support/child_process.h"
#include "support/comma_locale.h"
#include "support/png_reader.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(TARNIVO_SOURCE_DIR) / "examples";
const fs::path kExpected = fs::path(TARNIVO_SOURCE_DIR) / "tests" / "batch" / "expected";

// The program runs in folder, so the tests can pass bare file names and find the log, picture and
// tool path there afterwards. The last parameter lets a test run another copy of the program.
ProcessResult RunTarnivo(const std::vector<std::string>& args, const fs::path& folder,
                         const EnvironmentChanges& changes = {},
                         const std::string& program = TARNIVO_PROGRAM) {
  return RunProcess(program, args, folder, changes);
}

// The first line of a log holds the path of a temporary folder, which differs from run to run, so
// it is cut off before logs are compared. A text without a line end gives "".
std::string WithoutFirstLine(const std::string& log) {
  const size_t end = log.find('\n');
  return end == std::string::npos ? "" : log.substr(end + 1);
}

bool EndsWith(const std::string& text, const std::string& end) {
  // The size is compared first because text.size() - end.size() is unsigned and would wrap for a
  // text shorter than end.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Tarnivo's own programs and the standard ones.
std::vector<std::string> Examples() {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(kExamples)) {
    // The comparison is case-sensitive: a file ending in ".cnc" would not be run.
    const std::string extension = entry.path().extension().string();
    if (extension == ".CNC" || extension == ".ngc" || extension == ".nc") {
      files.push_back(entry.path().filename().string());
    }
  }
  // A directory iterator gives the files in no fixed order; sorting keeps the order of the tests
  // the same everywhere.
  std::sort(files.begin(), files.end());
  return files;
}

// The parameter is a file name without its folder, as Examples gives it.
class Example : public testing::TestWithParam<std::string> {};

// The log of each example, with the first line naming the program's full
// path; TARNIVO_REGENERATE_GOLDEN=1 writes the expected logs anew.
TEST_P(Example, RunsAsExpected) {
  const std::string file = GetParam();
  const std::string name = fs::path(file).stem().string();
  TempDir dir;
  // The log is written beside the program, so the example is run from a copy and the source folder
  // stays as it is.
  fs::copy_file(kExamples / file, dir.Path() / file);
  const ProcessResult outcome = RunTarnivo({"--batch", file}, dir.Path());
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "");

  const std::string log = ReadFileBytes(dir.Path() / (name + ".LOG"));
  const std::string program = (dir.Path() / file).lexically_normal().string();
  EXPECT_EQ(log.substr(0, log.find('\n') + 1), "Log of:" + program + "\r\n");
  const fs::path expectedPath = kExpected / (name + ".LOG");
  // Regenerating puts the bare file name in the first line in place of the temporary path. The
  // skip ends the test here, as comparing the log with the file just written from it would prove
  // nothing. The exit code and the first line have been checked by then.
  if (std::getenv("TARNIVO_REGENERATE_GOLDEN") != nullptr) {
    fs::create_directories(kExpected);
    std::ofstream(expectedPath, std::ios::binary) << "Log of:" << file << "\r\n"
                                                  << WithoutFirstLine(log);
    GTEST_SKIP() << "regenerated the expected log: check it by hand before committing";
  }
  // Without this stop, a new example that has no expected log yet would show up as a difference in
  // the text instead of as a missing file.
  ASSERT_TRUE(fs::exists(expectedPath)) << expectedPath;
  const std::string difference =
      golden::FirstDifference(WithoutFirstLine(ReadFileBytes(expectedPath)), WithoutFirstLine(log));
  EXPECT_TRUE(difference.empty()) << difference;
}

INSTANTIATE_TEST_SUITE_P(Batch, Example, testing::ValuesIn(Examples()),
                         [](const testing::TestParamInfo<std::string>& param) {
                           // GoogleTest takes only letters, digits and underscores in a parameter
                           // name, so "a.CNC" becomes "a_CNC". The extension is kept so that two
                           // examples with the same stem still get different names.
                           std::string name = param.param;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

// Neither G71 nor M30 is counted among the blocks without a move, so of the five lines only 2 and
// 4 are named, each with its text as written.
TEST(Batch, SummaryNamesTheBlocksThatMadeNoMove) {
  TempDir dir;
  dir.Write("skips.CNC", "G71\r\nG00 X5\r\nG01 X10 Y0 Z-1\r\nM03\r\nM30\r\n");
  const ProcessResult outcome = RunTarnivo({"--batch", "skips.CNC"}, dir.Path());
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_TRUE(EndsWith(outcome.out, "; 2 blocks made no move: line 2 \"G00 X5\", line 4 \"M03\"\n"))
      << outcome.out;
}

TEST(Batch, WritesThePictureAndASummary) {
  TempDir dir;
  dir.Write("square.CNC",
            "G71\r\nG01 X0 Y0 Z-1\r\nG01 X40 Y0 Z-1\r\nG01 X40 Y20 Z-1\r\nG01 X0 Y20 Z-1\r\n"
            "G01 X0 Y0 Z-1\r\nM30\r\n");
  const ProcessResult outcome = RunTarnivo(
      {"--batch", "square.CNC", "--size", "400x300", "--radius", "20", "--png", "out.png"},
      dir.Path());
  EXPECT_EQ(outcome.exitCode, 0);
  // One line end in all, and that at the very end, means that the summary is a single line.
  EXPECT_TRUE(EndsWith(outcome.out, "\n") &&
              std::count(outcome.out.begin(), outcome.out.end(), '\n') == 1)
      << outcome.out;
  // rfind with position 0 can match only at the start, so a result of 0 means that the output
  // begins with this text. The end is left open because the path of the log follows.
  EXPECT_EQ(
      outcome.out.rfind("square.CNC: position readout \"  0.00   0.00 10\"; status marks: none; "
                        "log: ",
                        0),
      0u)
      << outcome.out;
  EXPECT_TRUE(Contains(outcome.out, "out.png"));
  EXPECT_TRUE(fs::exists(dir.Path() / "square.LOG"));

  const std::optional<PngPixels> picture = ReadPng(dir.Path() / "out.png");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 400);
  EXPECT_EQ(picture->height, 300);
  int red = 0;
  int onTheEdge = 0;  // the picture is fitted: the whole cut lies inside
  for (int y = 0; y < picture->height; ++y) {
    for (int x = 0; x < picture->width; ++x) {
      const bool isRed = picture->At(x, y) == 0xFF0000;
      red += isRed;
      onTheEdge +=
          isRed && (x == 0 || y == 0 || x == picture->width - 1 || y == picture->height - 1);
    }
  }
  // The exact count depends on how the lines are rasterized, so a lower bound is enough to show
  // that the cut was drawn.
  EXPECT_GT(red, 1000);
  EXPECT_EQ(onTheEdge, 0);
}

// A standard program the reader refuses: exit 1, no log. The reader stops at
// the first fault, as LinuxCNC's does; nothing runs.
TEST(Batch, RefusedStandardProgramNamesItsFault) {
  TempDir dir;
  dir.Write("part.ngc", "G21 G1 X1 F100\nG81 X1 Y1 Z-1 R1\nG1 X1 X2\n");
  const ProcessResult outcome = RunTarnivo({"--batch", "part.ngc"}, dir.Path());
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.err, "part.ngc:3: X twice in one block\n");
  EXPECT_EQ(outcome.out, "");
  EXPECT_FALSE(fs::exists(dir.Path() / "part.LOG"));
}

TEST(Batch, UsesTheRegionalDecimalSeparator) {
  TempDir dir;
  dir.Write("part.CNC", "G01 X10 Y10 Z-1\r\nG01 X0 Y0 Z-1\r\nM30\r\n");
  const std::optional<CommaLocale> comma = FindCommaLocale(dir.Path());
  // The machine may have no such locale, and the test then skips instead of failing.
  if (!comma) GTEST_SKIP() << "no locale with a decimal comma: neither installed nor localedef";
  EnvironmentChanges regional = {{"LC_ALL", comma->name}};
  // LOCPATH tells the C library where to look for a locale outside the system's own folder; it is
  // set only when FindCommaLocale gives such a folder.
  if (!comma->searchPath.empty()) regional.emplace_back("LOCPATH", comma->searchPath);
  ASSERT_EQ(RunTarnivo({"--batch", "part.CNC"}, dir.Path(), regional).exitCode, 0);
  const std::string log = ReadFileBytes(dir.Path() / "part.LOG");
  EXPECT_TRUE(Contains(log, "m: 0,785398185")) << log;
  // The scale is always written with a point.
  const size_t scale = log.find("Scale  :");
  // This has to stop the test: substr throws when its start is npos.
  ASSERT_NE(scale, std::string::npos) << log;
  // Only the text up to the carriage return is examined, because other lines of the log do hold
  // decimal commas.
  const std::string scaleLine = log.substr(scale, log.find('\r', scale) - scale);
  EXPECT_TRUE(Contains(scaleLine, ".") && !Contains(scaleLine, ",")) << scaleLine;
}

// The summary tells the machining time, with rapids at --rapid, and the
// cut; --feed where a standard program gives every feed is not used.
TEST(Batch, SummaryTellsTheTimeAndTheCut) {
  TempDir dir;
  // The tool starts at its rest height Z10. The rapids go from 10 to 5 and from -1.5 to 5,
  // together 11.5 mm or 6.9 s; the plunge of 6.5 mm takes 3.9 s and the 20 mm cut 4 s. That makes
  // 14.8 s, shown as 0:00:15.
  dir.Write("part.ngc", "G21\nG0 X0 Y0 Z5\nG1 Z-1.5 F100\nG1 X20 F300\nG0 Z5\nM30\n");
  const ProcessResult outcome = RunTarnivo({"--batch", "part.ngc", "--rapid", "100"}, dir.Path());
  EXPECT_EQ(outcome.exitCode, 0);
  // Rapids 11.5 mm at 100 mm/min, 6.5 mm at F100, 20 mm at F300.
  EXPECT_TRUE(EndsWith(outcome.out,
                       "; time 0:00:15, cut X 0.000 to 20.000, Y 0.000 to 0.000, "
                       "Z -1.500 to 0.000 mm\n"))
      << outcome.out;
  // An unused --feed is only a notice: the run still exits 0 and writes the file, and the 50 must
  // not appear in it as a feed.
  const ProcessResult feed =
      RunTarnivo({"--batch", "part.ngc", "--export", "out.ngc", "--feed", "50"}, dir.Path());
  EXPECT_EQ(feed.exitCode, 0);
  EXPECT_EQ(feed.err,
            "tarnivo: part.ngc: --feed is not used: the program gives a feed for every move\n");
  EXPECT_EQ(ReadFileBytes(dir.Path() / "out.ngc").find("F50"), std::string::npos);
}

// The tool path of a finished run as G-code, the summary naming it; a run
// that makes no move leaves no file and says why.
TEST(Batch, ExportsTheToolPath) {
  TempDir dir;
  dir.Write("part.CNC", "G71\r\nG01 X10 Y0 Z-1\r\nM30\r\n");
  dir.Write("none.CNC", "G71\r\nM30\r\n");
  const ProcessResult outcome =
      RunTarnivo({"--batch", "part.CNC", "--export", "part.ngc", "--feed", "450"}, dir.Path());
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_TRUE(Contains(outcome.out, "; tool path: part.ngc")) << outcome.out;
  const std::string text = ReadFileBytes(dir.Path() / "part.ngc");
  // The path begins at the rest position, before the first block, and each move carries its source
  // in brackets. The blocks of part.CNC give no feed, so F450.0 comes from --feed.
  EXPECT_TRUE(Contains(text,
                       "G90 G17 G21\nG01 X0.00 Y0.00 Z10.00 F450.0 (rest position)\n"
                       "G01 X10.00 Y0.00 Z-1.00 (G01 X10 Y0 Z-1)\n"))
      << text;

  // G71 and M30 alone move nothing. Unlike the same kind of program run without --export, this
  // exits 1, since the file that was asked for cannot be made.
  const ProcessResult refused =
      RunTarnivo({"--batch", "none.CNC", "--export", "none.ngc"}, dir.Path());
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_TRUE(Contains(refused.err, "nothing to export")) << refused.err;
  EXPECT_FALSE(fs::exists(dir.Path() / "none.ngc"));
}

// A run under correction ends its summary with its gouges; what must gouge
// is told on stderr before; --fail-on-gouge makes a gouge exit 4.
TEST(Batch, ReportsGouges) {
  TempDir dir;
  const std::string bar =
      "G71\r\nG01 X-20 Y10 Z5\r\nG01 X-20 Y10 Z-1\r\nG41\r\nG01 X0 Y0 Z-1\r\n"
      "G01 X100 Y0 Z-1\r\nG01 X100 Y-10 Z-1\r\nG01 X{W} Y-10 Z-1\r\nG01 X{W} Y0 Z-1\r\n"
      "G01 X300 Y0 Z-1\r\nG01 X300 Y-80 Z-1\r\nG01 X0 Y-80 Z-1\r\nG01 X0 Y0 Z-1\r\nG40\r\n"
      "G01 X-20 Y10 Z-1\r\nM02\r\n";
  const auto notch = [&](const std::string& name, const std::string& right) {
    std::string text = bar;
    // Each search starts again from the beginning and ends when no {W} is left; the replacement
    // must therefore not contain {W} itself.
    for (size_t at; (at = text.find("{W}")) != std::string::npos;) text.replace(at, 3, right);
    dir.Write(name, text);
  };
  notch("wide.CNC", "112");    // a 12 mm notch for a 10 mm tool
  notch("narrow.CNC", "108");  // an 8 mm notch

  // With the option given but no gouge found, the exit code stays 0.
  const ProcessResult clean = RunTarnivo({"--batch", "wide.CNC", "--fail-on-gouge"}, dir.Path());
  EXPECT_EQ(clean.exitCode, 0);
  EXPECT_EQ(clean.err, "");
  EXPECT_TRUE(EndsWith(clean.out, "; gouges: none\n")) << clean.out;

  const ProcessResult told = RunTarnivo({"--batch", "narrow.CNC"}, dir.Path());
  EXPECT_EQ(told.exitCode, 0);
  EXPECT_EQ(told.err,
            "tarnivo: narrow.CNC: line 8: notch or step narrower than the tool: "
            "the tool must cut 2.00 mm into the part\n");
  EXPECT_TRUE(EndsWith(told.out, "; 1 gouge: line 6 (2.02 mm)\n")) << told.out;

  // Exit 4 does not hold back the export: the tool path is written all the same, with a remark
  // that it cut into the part.
  const ProcessResult failed = RunTarnivo(
      {"--batch", "narrow.CNC", "--fail-on-gouge", "--export", "narrow.ngc"}, dir.Path());
  EXPECT_EQ(failed.exitCode, 4);
  EXPECT_TRUE(Contains(ReadFileBytes(dir.Path() / "narrow.ngc"),
                       "(this run cut into the part: 1 gouge)\n"));

  // Without correction there is no contour to cut into, and no gouge words.
  dir.Write("plain.CNC", "G71\r\nG01 X10 Y0 Z-1\r\nM30\r\n");
  const ProcessResult plain = RunTarnivo({"--batch", "plain.CNC"}, dir.Path());
  EXPECT_EQ(plain.exitCode, 0);
  EXPECT_FALSE(Contains(plain.out, "gouge")) << plain.out;
}

// One faulty command line: name becomes the test's name, and message need only be a part of what
// is written to stderr.
struct ProblemCase {
  const char* name;
  std::vector<std::string> args;
  int exitCode;
  std::string message;
};

// Exit code 2 stands for a command line that makes no sense by itself, 1 for a file that cannot be
// read or written. A new case needs a name of its own made of letters, digits or underscores,
// since GoogleTest refuses duplicates.
const ProblemCase kProblemCases[] = {
    {"MissingFile", {"--batch", "nothere.CNC"}, 1, "no such file"},
    {"Folder", {"--batch", "."}, 1, "is a folder"},
    {"NoFile", {"--batch"}, 2, "--batch needs a value"},
    {"BadCorrection", {"--batch", "part.CNC", "--correction", "oben"}, 2, "--correction"},
    {"BadDialect",
     {"--batch", "part.CNC", "--dialect", "iso"},
     2,
     "--dialect takes standard or tarnivo"},
    {"BadSize", {"--batch", "part.CNC", "--size", "80x0"}, 2, "--size"},
    {"SizeWithoutValue", {"--batch", "part.CNC", "--size"}, 2, "--size needs a value"},
    {"UnknownOption", {"--batch", "part.CNC", "--fast"}, 2, "unknown option \"--fast\""},
    {"RadiusNotANumber", {"--batch", "part.CNC", "--radius", "abc"}, 2, "--radius takes"},
    {"RadiusNegative", {"--batch", "part.CNC", "--radius", "-5"}, 2, "not \"-5\""},
    {"NotText", {"--batch", "binary.CNC"}, 1, "binary.CNC: is not a text file"},
    {"PictureNotWritable",
     {"--batch", "part.CNC", "--png", "no/such/folder/x.png"},
     1,
     "cannot write the picture"},
    {"ToolPathNotWritable",
     {"--batch", "part.CNC", "--export", "no/such/folder/x.ngc"},
     1,
     "no tool path exported: cannot write"},
    {"ToolPathOverTheProgram",
     {"--batch", "part.CNC", "--export", "part.CNC"},
     1,
     "over the program itself"},
    {"BadFeed", {"--batch", "part.CNC", "--export", "x.ngc", "--feed", "0"}, 2, "--feed takes"},
    {"FeedWithoutExport", {"--batch", "part.CNC", "--feed", "300"}, 2, "--feed needs --export"},
    {"BadRapid", {"--batch", "part.CNC", "--rapid", "fast"}, 2, "--rapid takes a rate"},
};

class Problem : public testing::TestWithParam<ProblemCase> {};

TEST_P(Problem, IsReportedOnOneLine) {
  const ProblemCase& problem = GetParam();
  TempDir dir;
  // A valid program is there for every case, so that a bad option is the only thing to complain
  // of.
  dir.Write("part.CNC", "G01 X1 Y1 Z-1\r\nM30\r\n");
  // The length of 5 is needed to keep the zero byte and what follows it; built from the literal
  // alone, the string would end after "G01".
  dir.Write("binary.CNC", std::string("G01\0\x7f", 5));
  const ProcessResult outcome = RunTarnivo(problem.args, dir.Path());
  EXPECT_EQ(outcome.exitCode, problem.exitCode);
  EXPECT_TRUE(outcome.err.rfind("tarnivo: ", 0) == 0 && Contains(outcome.err, problem.message))
      << outcome.err;
  // Counting the line ends makes sure that no usage text or second message follows.
  EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
}

INSTANTIATE_TEST_SUITE_P(Batch, Problem, testing::ValuesIn(kProblemCases),
                         [](const testing::TestParamInfo<ProblemCase>& param) {
                           return std::string(param.param.name);
                         });

// A program that draws nothing still runs, with a line on stderr.
TEST(Batch, WarnsOfAProgramWithoutAMove) {
  TempDir dir;
  // G90 is accepted but moves nothing. The run counts as a success, so the log must be there in
  // spite of the message.
  dir.Write("nomove.CNC", "G90\r\nM30\r\n");
  const ProcessResult outcome = RunTarnivo({"--batch", "nomove.CNC"}, dir.Path());
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.err,
            "tarnivo: nomove.CNC: holds no block that moves the tool (G01, G02 or G03)\n");
  EXPECT_TRUE(fs::exists(dir.Path() / "nomove.LOG"));
}

// A program that names its cutter is run with that cutter's radius, to the
// step, unless --radius is given; the summary says where the radius came
// from.
TEST(Batch, TakesTheRadiusOfTheToolTheProgramNames) {
  TempDir dir;
  // D=6.35 is a diameter in mm; half of it is 3.175 mm, which in tenths is the 31.75 expected in
  // the summary.
  dir.Write("part.ngc",
            "(T1  D=6.35 CR=0 - ZMIN=-1 - flat end mill)\nG21 G90\nT1 M6\n"
            "G0 X-10 Y-10 Z5\nG1 Z-1 F100\nG41 G1 X0 Y0\nG1 X40 Y0\nG1 X40 Y20\n"
            "G40 G1 X50 Y30\nM30\n");
  const ProcessResult own = RunTarnivo({"--batch", "part.ngc"}, dir.Path());
  ASSERT_EQ(own.exitCode, 0) << own.err;
  EXPECT_TRUE(Contains(
      own.out, "; DrillRadius 31.75 from line 1 \"T1  D=6.35 CR=0 - ZMIN=-1 - flat end mill\";"))
      << own.out;
  const std::string ownLog = ReadFileBytes(dir.Path() / "part.LOG");

  // The same radius given by hand must lead to the same log, byte for byte. The whole logs can be
  // compared because both runs use the same folder and file name, so even the first lines agree.
  const ProcessResult given = RunTarnivo({"--batch", "part.ngc", "--radius", "31.75"}, dir.Path());
  ASSERT_EQ(given.exitCode, 0) << given.err;
  EXPECT_FALSE(Contains(given.out, "DrillRadius")) << given.out;
  EXPECT_EQ(ReadFileBytes(dir.Path() / "part.LOG"), ownLog);

  // The offset path shows the radius: 31 tenths is not the tool's.
  ASSERT_EQ(RunTarnivo({"--batch", "part.ngc", "--radius", "31"}, dir.Path()).exitCode, 0);
  EXPECT_NE(ReadFileBytes(dir.Path() / "part.LOG"), ownLog);
}

// Longest moves back and forth until the step limit of 10^12 steps ends
// the run: the summary says so, the exit code is 3, no tool path is
// written; a run that ends has no such record or words.
TEST(Batch, StepLimitIsReportedNotPassedAsSuccess) {
  TempDir dir;
  std::string program = "G71\r\n";
  // 21474836.47 is 2147483647 hundredths, the largest value of a signed 32-bit integer. The 500
  // moves of this length add up to about 1.07 x 10^12, just past the limit; with 230 rounds
  // instead of 250 the sum would stay below it.
  for (int i = 0; i < 250; ++i) program += "G01 X21474836.47 Y0 Z-1\r\nG01 X0 Y0 Z-1\r\n";
  dir.Write("long.CNC", program + "M30\r\n");
  const ProcessResult limited =
      RunTarnivo({"--batch", "long.CNC", "--export", "long.nc"}, dir.Path());
  EXPECT_EQ(limited.exitCode, 3);
  EXPECT_TRUE(EndsWith(limited.out,
                       "; stopped at the step limit of 1000000000000 steps: the run did not end\n"))
      << limited.out;
  EXPECT_FALSE(Contains(limited.out, "long.nc")) << limited.out;
  EXPECT_TRUE(Contains(limited.err, "no tool path exported")) << limited.err;
  EXPECT_FALSE(fs::exists(dir.Path() / "long.nc"));
  // The log is still written when the run is cut short, and it records the reason.
  EXPECT_TRUE(Contains(ReadFileBytes(dir.Path() / "long.LOG"), "Step limit reached: run stopped"));

  // One round of the same moves is about 4.3 x 10^9 hundredths, far below the limit. It shows that
  // the total ends a run, not the length of a single move.
  dir.Write("short.CNC", "G71\r\nG01 X21474836.47 Y0 Z-1\r\nG01 X0 Y0 Z-1\r\nM30\r\n");
  const ProcessResult completed = RunTarnivo({"--batch", "short.CNC"}, dir.Path());
  EXPECT_EQ(completed.exitCode, 0);
  EXPECT_FALSE(Contains(completed.out, "step limit")) << completed.out;
  EXPECT_FALSE(Contains(ReadFileBytes(dir.Path() / "short.LOG"), "Step limit"));
}

// The window's command line fails before a window opens.
TEST(Batch, WindowModeReportsProblems) {
  if (!TARNIVO_WITH_WINDOW) GTEST_SKIP() << "built without the window";
  struct Case {
    std::vector<std::string> args;
    std::optional<std::string> platform;
    int exitCode;
    std::string message;
  };
  // The first case has no platform set and no display to open. The second uses Qt's offscreen
  // platform, which needs no display, so the surplus file name is the only fault left and gives
  // exit code 2.
  const Case cases[] = {
      {{"part.CNC"}, std::nullopt, 1, "no display"},
      {{"part.CNC", "other.CNC"}, "offscreen", 2, "tarnivo: unexpected \"other.CNC\""},
  };
  TempDir dir;
  dir.Write("part.CNC", "G01 X1 Y1 Z-1\r\nM30\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // An entry of nullopt stands for a variable that is not set. Both display variables are taken
    // away so that the result is the same on a desktop as on a machine without one.
    const ProcessResult outcome = RunTarnivo(c.args, dir.Path(),
                                             {{"DISPLAY", std::nullopt},
                                              {"WAYLAND_DISPLAY", std::nullopt},
                                              {"QT_QPA_PLATFORM", c.platform}});
    EXPECT_EQ(outcome.exitCode, c.exitCode);
    EXPECT_TRUE(Contains(outcome.err, c.message)) << outcome.err;
  }
}

// The help gives every option a line of its own, the exit codes and the
// status marks.
TEST(Batch, HelpNamesEveryOptionAndExitCode) {
  TempDir dir;
  for (const char* option : {"--help", "-h"}) {
    // The help is asked for after a file name that does not exist in the folder: it must be shown
    // without the file being opened.
    const ProcessResult outcome = RunTarnivo({"part.CNC", option}, dir.Path());
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out.rfind("usage: tarnivo [FILE]", 0), 0u) << outcome.out;
    EXPECT_TRUE(Contains(outcome.out, "\n       tarnivo --batch FILE ")) << outcome.out;
    // The line end and two spaces in front make sure that each entry starts a line of its own, and
    // the space behind it that the name is complete and not the beginning of a longer one.
    for (const char* line : {"\n  --radius TEXT ", "\n  --correction SIDE ", "\n  --size WxH ",
                             "\n  --dialect NAME ", "\n  --png OUT ", "\n  --export OUT ",
                             "\n  --feed RATE ", "\n  -h, --help ", "\n  --version ", "\n  0  ",
                             "\n  1  ", "\n  2  ", "\n  3  ", "\n  4  ", "\n  A-  ", "\n  E-  "}) {
      EXPECT_TRUE(Contains(outcome.out, line)) << line;
    }
    EXPECT_EQ(outcome.err, "");
  }
}

TEST(Batch, VersionNamesTheProgram) {
  TempDir dir;
  const ProcessResult outcome = RunTarnivo({"--version"}, dir.Path());
  EXPECT_EQ(outcome.exitCode, 0);
  // The compiler joins the literals around TARNIVO_VERSION into one, so the macro has to be a
  // string literal.
  EXPECT_EQ(outcome.out, "tarnivo " TARNIVO_VERSION "\n");
}

// The window is a program of its own beside "tarnivo"; without it the
// window's command line fails with one line, and the batch mode still runs.
TEST(Batch, WindowProgramMissing) {
  TempDir dir;
  dir.Write("part.CNC", "G01 X1 Y1 Z-1\r\nM30\r\n");
  const fs::path alone = dir.Path() / "tarnivo";
  // Copying only this program into an empty folder leaves it without its window program. copy_file
  // carries over the permissions, so the copy can be executed.
  fs::copy_file(TARNIVO_PROGRAM, alone);
  const ProcessResult window = RunTarnivo({"part.CNC"}, dir.Path(), {}, alone.string());
  EXPECT_EQ(window.exitCode, 1);
  // The expected path lies in the copy's own folder: the window program is looked for beside the
  // program that was started, not where it was built.
  EXPECT_EQ(window.err, "tarnivo: cannot start the window program " +
                            (dir.Path() / "tarnivo-window").string() +
                            ": No such file or directory\n");
  // The same lone copy must still do a batch run, which needs no window program.
  EXPECT_EQ(RunTarnivo({"--batch", "part.CNC"}, dir.Path(), {}, alone.string()).exitCode, 0);
}

}  // namespace
