// The export of a standard program: its rapids, feeds, exact depths, units
// and machine functions as its source gives them. The programs are Tarnivo
// lines with the origins the standard reader gives them, set by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
    "G01 X10 Y0 Z-2\n"
    "G01 X30 Y0 Z-2\n"
    "G02 X30 Y20 Z-2 I0 J10\n"
    "G01 X30 Y20 Z5\n"
    "M30\n";

ProgramOrigins PocketOrigins() {
  ProgramOrigins origins;
  origins.standard = true;
  origins.source = SourceOf(kSource);
  origins.lines = {{0, false, false, 0, 0},      {1, true, false, 0, 500},
                   {3, true, false, 0, 500},     {4, false, false, 150, -150},
                   {5, false, false, 600, -150}, {6, false, false, 600, -150},
                   {8, true, false, 0, 500},     {10, false, false, 0, 500}};
  origins.functions = {{2, 2, "M3 S12000"}, {6, 7, "G4 P2"}, {7, 9, "M5"}};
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

}  // namespace
