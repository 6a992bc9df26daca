// The export of a standard program: its rapids, feeds, exact depths, units
// and machine functions as its source gives them. The programs are Tarnivo
// lines with the origins the standard reader gives them, set by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "export/tool_path_export.h"
#include "golden/golden_compare.h"
#include "support/origins_run.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kTestData = fs::path(TARNIVO_TEST_DATA);

// A pocket side in millimetres: a rapid over, a plunge to Z-1.5 at F150, a
// line and a half circle at F600, a dwell, the spindle on before and off
// after.
const char* const kSource =
    "G21 G90\n"
    "G0 Z5\n"
    "M3 S12000\n"
    "G0 X10 Y0\n"
    "G1 Z-1.5 F150\n"
    "G1 X30 F600\n"
    "G2 X30 Y20 I0 J10\n"
    "G4 P2\n"
    "G0 Z5\n"
    "M5\n"
    "M30\n";

const char* const kLines =
    "G71\n"
    "G01 X0 Y0 Z5\n"
    "G01 X10 Y0 Z5\n"
    "G01 X10 Y0 Z-1.5\n"
    "G01 X30 Y0 Z-1.5\n"
    "G02 X30 Y20 Z-1.5 I0 J10\n"
    "G01 X30 Y20 Z5\n"
    "M30\n";

ProgramOrigins PocketOrigins() {
  ProgramOrigins origins;
  origins.standard = true;
  origins.source = SourceOf(kSource);
  // As the reader gives them: the axes each block names (X 1, Y 2, Z 4) and
  // its programmed end, the arc's centre.
  constexpr MoveFrame kWork = MoveFrame::kWork;
  origins.lines = {{0, false, false, 0, 0},
                   {1, true, false, 0, 500, 4, 0, kWork, false, {0, 0, 5}},
                   {3, true, false, 0, 500, 3, 0, kWork, false, {10, 0, 5}},
                   {4, false, false, 150, -150, 4, 1, kWork, false, {10, 0, -1.5}},
                   {5, false, false, 600, -150, 1, 0, kWork, false, {30, 0, -1.5}},
                   {6, false, false, 600, -150, 3, 0, kWork, false, {30, 20, -1.5}, {30, 10}},
                   {8, true, false, 0, 500, 4, 0, kWork, false, {30, 20, 5}},
                   {10, false, false, 0, 500}};
  origins.functions = {{2, 2, "M3 S12000"}, {6, 7, "G4 P2"}, {7, 9, "M5"}};
  origins.end = "M30";
  return origins;
}

std::string Exported(const TempDir& dir, Machine& machine, const ExportOptions& options = {}) {
  const fs::path out = dir.Path() / "out.ngc";
  const std::string problem = ExportToolPath(machine, options, out.string());
  EXPECT_EQ(problem, "");
  return ReadFileBytes(out);
}

// TARNIVO_REGENERATE_GOLDEN=1 writes the export anew; check it by hand.
TEST(StandardExport, WritesTheSourcesMovesFeedsAndFunctions) {
  TempDir dir;
  OriginsRun run(dir, kLines, PocketOrigins());
  const std::string actual = Exported(dir, run.machine());
  const fs::path expectedPath = kTestData / "export" / "expected" / "pocket_standard.ngc";
  if (golden::Regenerated(expectedPath, actual)) {
    GTEST_SKIP() << "regenerated " << expectedPath << ": check it by hand before committing";
  }
  EXPECT_EQ(golden::FirstDifference(ReadFileBytes(expectedPath), actual), "");
}

// The blocks of small standard programs, in order, as the source makes the
// moves: the rows name what the simulation does differently.
TEST(StandardExport, WritesTheMovesOfTheSource) {
  struct Case {
    const char* name;
    const char* lines;                // Tarnivo lines after "G71"
    std::vector<LineOrigin> origins;  // after the G71 line's; each names X, Y and Z
    std::vector<MachineFunction> functions;
    std::vector<std::string> blocks;  // in order, each the start of a line
  } cases[] = {
      {"first move ends at the rest position",
       "G01 X0 Y0 Z10\nG01 X5 Y0 Z10\n",
       {{1, true, false, 0, 1000, 7}, {2, true, false, 0, 1000, 7}},
       {},
       {"G00 X0.000 Y0.000 Z10.000 (line 2:", "G00 X5.000 Y0.000 Z10.000 (line 3:", "M02"}},
      {"a full circle is one block",
       "G01 X10 Y0 Z-0.5\nG02 X10 Y0 Z-0.5 I10 J0\nG01 X10 Y0 Z5\n",
       {{1, false, false, 100, -50, 7},
        {2, false, false, 100, -50, 7},
        {3, true, false, 0, 500, 7}},
       {},
       {"G01 X10.000 Y0.000 Z-0.500 F100.0", "G02 X10.000 Y0.000 Z-0.500 I", "G00 X10.000"}},
      {"a move shorter than a step is a block",
       "G01 X10 Y0 Z-1\nG01 X10 Y0 Z-1\nG01 X20 Y0 Z-1\n",
       {{1, false, false, 100, -100, 7},
        {2, false, false, 100, -100, 7},
        {3, false, false, 200, -100, 7}},
       {},
       {"G01 X10.000 Y0.000 Z-1.000 F100.0 (line 2:", "G01 X10.000 Y0.000 Z-1.000 (line 3:",
        "G01 X20.000 Y0.000 Z-1.000 F200.0 (line 4:"}},
      {"an arc whose end the stepper missed is the source's arc, its centre between its ends",
       "G01 X12.52 Y37.76 Z-1\nG02 X13.38 Y37.79 Z-1 I0.43 J-0.33\n",
       {{1, false, false, 100, -100, 7}, {2, false, false, 100, -100, 7}},
       {},
       {"G01 X12.520 Y37.760 Z-1.000 F100.0 (line 2:",
        "G02 X13.380 Y37.790 Z-1.000 I0.442 J-0.320 (line 3: c)\nM02"}},
      {"inches and the functions after the last move",
       "G01 X25.4 Y0 Z-0.64\nG01 X25.4 Y12.7 Z-0.64\n",
       {{1, false, true, 10, -64, 7}, {2, false, true, 20.5, -64, 7}},
       {{1, 1, "M3 S1000"}, {3, 3, "M5"}, {3, 4, "M30"}},
       {"G90 G17 G20 G40 G94", "M3 S1000 (line 2:", "G01 X1.0000 Y0.0000 Z-0.0252 F10.0",
        "G01 X1.0000 Y0.5000 Z-0.0252 F20.5", "M5 (line 4:", "M30 (line 5:", "M02"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramOrigins origins;
    origins.standard = true;
    origins.source = SourceOf("a\nb\nc\nd\ne\n");
    origins.lines = {{0, false, false, 0, 0}};
    origins.lines.insert(origins.lines.end(), c.origins.begin(), c.origins.end());
    origins.functions = c.functions;
    TempDir dir;
    OriginsRun run(dir, std::string("G71\n") + c.lines, origins);
    const std::string text = Exported(dir, run.machine());
    size_t at = 0;
    for (const std::string& block : c.blocks) {
      const size_t found = text.find("\n" + block, at);
      ASSERT_NE(found, std::string::npos) << block << "\n" << text;
      at = found + 1;
    }
  }
}

}  // namespace
