// The exported program: one golden export of a compensated run, the numbers
// of the step grid, and the refusals that leave nothing behind.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "export/coordinate_text.h"
#include "export/tool_path_export.h"
#include "golden/golden_compare.h"
#include "support/path_run.h"
#include "support/recording_canvas.h"
#include "support/scripted_panel.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kTestData = fs::path(TARNIVO_TEST_DATA);

// The program (from the test data) whose run is exported, and its expected
// export in export/expected/.
struct ExportCase {
  const char* program;
  const char* expected;
};

class GoldenExport : public testing::TestWithParam<ExportCase> {};

// TARNIVO_REGENERATE_GOLDEN=1 writes the export anew; check it by hand.
TEST_P(GoldenExport, MatchesExpectedExport) {
  const fs::path source = kTestData / GetParam().program;
  TempDir dir;
  const fs::path program = dir.Path() / source.filename();
  fs::copy_file(source, program);
  const fs::path exported = dir.Path() / "exported.ngc";
  std::string problem = "not called";
  path_run::Run(program, path_run::GoldenOptions(source), [&](const Machine& machine) {
    problem = ExportToolPath(machine, {}, exported.string());
  });
  ASSERT_EQ(problem, "");
  const std::string actual = ReadFileBytes(exported);

  const fs::path expectedPath = kTestData / "export" / "expected" / GetParam().expected;
  if (golden::Regenerated(expectedPath, actual)) {
    GTEST_SKIP() << "regenerated " << expectedPath << ": check it by hand before committing";
  }
  EXPECT_EQ(golden::FirstDifference(ReadFileBytes(expectedPath), actual), "");
}

const ExportCase kExports[] = {
    {"golden/plate_g41.CNC", "plate_g41.ngc"},
    // A standard program's contours: an entry credited to its own line,
    // a G91 inside a contour, a ramp, an entry by arc, arcs of one circle.
    {"golden/compensation_cases.ngc", "compensation_cases.ngc"},
    // Standard programs whose exports LinuxCNC reads as it reads the source
    // (the same moves in machine coordinates, functions in the same order):
    // tool length, G53, G92, G10 and G55 kept, G28 G91 as written;
    {"export/programs/machine_offsets.ngc", "machine_offsets.ngc"},
    // only the axes a block names or the path moves, to the source's
    // decimals; a block without axis words moves nothing; M30;
    {"export/programs/source_axes.ngc", "source_axes.ngc"},
    // a tapping cycle reverses the spindle at the bottom and back once out;
    {"export/programs/tapping_cycle.ngc", "tapping_cycle.ngc"},
    // splines, an XZ arc, a rigid tap, a thread and a probe as written.
    {"export/programs/written_motions.ngc", "written_motions.ngc"},
};

INSTANTIATE_TEST_SUITE_P(Programs, GoldenExport, testing::ValuesIn(kExports),
                         [](const auto& caseInfo) {
                           std::string name = fs::path(caseInfo.param.program).stem().string();
                           return name;
                         });

TEST(CoordinateText, WritesTheStepGridWithAPoint) {
  struct Case {
    int64_t steps;
    int32_t stepsPerUnit;
    const char* text;
  } cases[] = {
      {1250, 100, "12.50"},
      {-5, 100, "-0.05"},
      {0, 100, "0.00"},
      {7, 1, "7.0"},
      {-7, 1, "-7.0"},
      {1, 39, "0.0256"},
      {-1, 39, "-0.0256"},
      {39, 39, "1.0000"},
      {2147483647, 100, "21474836.47"},
      {-2147483648, 39, "-55063683.2821"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnitsText(c.steps, c.stepsPerUnit), c.text) << c.steps;
  }
}

// Every inch step read back, in double precision and in the single precision
// of Tarnivo's own reader, rounds onto the step it was written from.
TEST(CoordinateText, InchStepsReadBackToTheSameStep) {
  for (int64_t steps = -200000; steps <= 200000; ++steps) {
    const std::string text = UnitsText(steps, 39);
    const double value = std::strtod(text.c_str(), nullptr);
    ASSERT_EQ(std::llround(value * 39), steps) << text;
    ASSERT_EQ(std::llround(static_cast<double>(static_cast<float>(value)) * 39), steps) << text;
  }
  for (const int64_t steps : {int64_t{2147483647}, int64_t{-2147483648}, int64_t{1234567890}}) {
    const std::string text = UnitsText(steps, 39);
    EXPECT_EQ(std::llround(std::strtod(text.c_str(), nullptr) * 39), steps) << text;
  }
}

TEST(Feed, ReadsAPositiveRate) {
  struct Case {
    const char* text;
    bool ok;
    double feed;
  } cases[] = {{"300", true, 300}, {"12.5", true, 12.5}, {"0", false, 0},   {"-5", false, 0},
               {"abc", false, 0},  {"3e2", true, 300},   {"1e9", false, 0}, {"nan", false, 0},
               {"", false, 0},     {"300mm", false, 0}};
  for (const Case& c : cases) {
    double feed = 0;
    EXPECT_EQ(ParseFeed(c.text, feed), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(feed, c.feed) << c.text;
    }
  }
}

TEST(Feed, IsWrittenOnceOnTheFirstBlockInTheExportsUnits) {
  ToolPath path;
  path.Start({0, 0, 10});
  PathMove move;
  move.End = {100, 0, -1};
  move.ExactZ = -39;
  path.Add(move, 39);
  path.Finish(false);
  const std::string text = WriteGCode(path, ProgramText{"G01"}, {}, "p.CNC", {});
  EXPECT_NE(text.find("G20\nG01 X0.0000 Y0.0000 Z10.0000 F12.0 (rest position)\n"
                      "G01 X2.5641 Y0.0000 Z-1.0000 (G01)\nM02\n"),
            std::string::npos)
      << text;
  EXPECT_NE(WriteGCode(path, ProgramText{"G01"}, {}, "p.CNC", {.feed = 7.25}).find(" F7.25 "),
            std::string::npos);
}

// A controller refuses an arc about its own start or end; the few steps of an
// arc of no radius are written as a straight move.
TEST(ArcExport, ArcsWithoutRadiusAreStraightMoves) {
  struct Case {
    int32_t radius;
    Point2 center;
    const char* block;
  } cases[] = {
      {100, {100, 200}, "G02 X1.00 Y3.00 Z-1.00 I0.00 J1.00 (G02)"},
      {0, {100, 200}, "G01 X1.00 Y3.00 Z-1.00 (G02)"},
      {-5, {100, 200}, "G01 X1.00 Y3.00 Z-1.00 (G02)"},
      {100, {100, 100}, "G01 X1.00 Y3.00 Z-1.00 (G02)"},
      {100, {100, 300}, "G01 X1.00 Y3.00 Z-1.00 (G02)"},
  };
  for (const Case& c : cases) {
    ToolPath path;
    path.Start({100, 100, -1});
    PathMove arc;
    arc.Kind = MoveKind::kArc;
    arc.Clockwise = true;
    arc.End = {100, 300, -1};
    arc.ExactZ = -100;
    arc.Center = c.center;
    arc.Radius = c.radius;
    path.Add(arc, 100);
    const std::string text = WriteGCode(path, ProgramText{"G02"}, {}, "p.CNC", {});
    EXPECT_NE(text.find(std::string("\n") + c.block + "\nM02\n"), std::string::npos) << text;
  }
}

// The tool followed an arc whose end the traced point never met once round
// the whole circle first: a full circle back to the start, then the arc.
TEST(ArcExport, AnArcThatWentRoundFirstIsAFullCircleAndTheArc) {
  ToolPath path;
  path.Start({100, 100, -1});
  PathMove arc;
  arc.Kind = MoveKind::kArc;
  arc.EndMet = false;
  arc.End = {300, 100, -1};
  arc.ExactZ = -100;
  arc.Center = {200, 100};
  arc.Radius = 100;
  path.Add(arc, 100);
  const std::string text = WriteGCode(path, ProgramText{"G03"}, {}, "p.CNC", {});
  EXPECT_NE(text.find("\nG03 X1.00 Y1.00 Z-1.00 I1.00 J0.00 (G03)\n"
                      "G03 X3.00 Y1.00 Z-1.00 I1.00 J0.00 (G03)\nM02\n"),
            std::string::npos)
      << text;
}

// Each refusal gives a message and leaves the folder as it was: no partial
// file, no temporary file, the program and an older OUT untouched.
TEST(ExportRefusal, LeavesNothingBehind) {
  struct Case {
    const char* name;
    const char* program;
    std::function<void(Machine&)> setUp;  // before the run
    const char* out;                      // in the folder; "" for the program itself
    const char* message;                  // part of the message
  } cases[] = {
      {"no move", "G71\r\nM02\r\n", nullptr, "out.ngc", "no move"},
      {"stopped", "G01 X1000 Y0 Z0\r\n", [](Machine& m) { m.StepBudget = 10; }, "out.ngc",
       "stopped"},
      {"record full", "G01 X10 Y0 Z1\r\nG01 X20 Y0 Z1\r\n", [](Machine& m) { m.Path.Limit = 1; },
       "out.ngc", "more than 1 moves"},
      {"units change", "G70\r\nG01 X10 Y0 Z1\r\nG71\r\nG01 X20 Y0 Z1\r\n", nullptr, "out.ngc",
       "changes its units"},
      {"program itself", "G01 X10 Y0 Z1\r\n", nullptr, "", "over the program itself"},
      {"trace log", "G01 X10 Y0 Z1\r\n", nullptr, "p.LOG", "trace log"},
      {"no folder", "G01 X10 Y0 Z1\r\n", nullptr, "missing/out.ngc", "cannot write"},
      {"a folder", "G01 X10 Y0 Z1\r\n", nullptr, "sub", "cannot write"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path program = dir.Write("p.CNC", c.program);
    fs::create_directory(dir.Path() / "sub");
    const fs::path out = *c.out == '\0' ? program : dir.Path() / c.out;
    ScriptedPanel panel;
    NullCanvas canvas(64, 48);
    Machine machine(canvas, panel);
    machine.RunMode = true;
    machine.LoadProgram(program.string());
    if (c.setUp) c.setUp(machine);
    machine.Run();
    const std::string logBefore = ReadFileBytes(dir.Path() / "p.LOG");
    const std::string message = ExportToolPath(machine, {}, out.string());
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    EXPECT_EQ(ReadFileBytes(program), c.program);
    EXPECT_EQ(ReadFileBytes(dir.Path() / "p.LOG"), logBefore);
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir.Path())) {
      files += entry.is_regular_file() ? 1 : 0;
    }
    EXPECT_EQ(files, 2u);  // the program and its log
  }
}

TEST(ExportRefusal, NoRunYet) {
  ScriptedPanel panel;
  NullCanvas canvas(64, 48);
  Machine machine(canvas, panel);
  EXPECT_NE(ExportToolPath(machine, {}, "/tmp/never.ngc"), "");
  EXPECT_FALSE(fs::exists("/tmp/never.ngc"));
}

// An existing OUT is replaced whole by a new export.
TEST(Export, ReplacesAnOlderFile) {
  TempDir dir;
  const fs::path program = dir.Write("p.CNC", "G01 X10 Y0 Z1\r\n");
  const fs::path out = dir.Write("out.ngc", std::string(100000, 'x'));
  std::string problem = "not called";
  path_run::Run(program, RunOptions{}, [&](const Machine& machine) {
    problem = ExportToolPath(machine, {}, out.string());
  });
  EXPECT_EQ(problem, "");
  const std::string text = ReadFileBytes(out);
  EXPECT_EQ(text.rfind("(Tool path of p.CNC", 0), 0u);
  EXPECT_EQ(text.substr(text.size() - 4), "M02\n");
}

}  // namespace
