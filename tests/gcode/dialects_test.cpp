// The same part written in both dialects steps the same tool path: the
// standard reader's translation runs through the unchanged simulator, so the
// PenPos records of the two trace logs must be identical. And a file's name
// or --dialect chooses the reader; a refused program runs nothing.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "run/headless_run.h"
#include "support/recording_canvas.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The tool's positions, from the PenPos records of a trace log, with Z in
// zSteps a unit (Tarnivo's own dialect moves Z in whole units, a standard
// program at 100 steps a millimetre).
std::vector<std::array<int64_t, 3>> PenPositions(const std::string& log, int64_t zSteps) {
  std::vector<std::array<int64_t, 3>> positions;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("PenPos:", 0) != 0) continue;
    std::istringstream numbers(line.substr(7));
    std::array<int64_t, 3> at{};
    numbers >> at[0] >> at[1] >> at[2];
    at[2] *= zSteps;
    positions.push_back(at);
  }
  return positions;
}

// Runs the program file name holding text and returns its trace log.
std::string LogOf(const TempDir& dir, const std::string& name, const std::string& text,
                  const RunOptions& options = {}) {
  const fs::path path = dir.Write(name, text);
  NullCanvas canvas;
  const RunOutcome outcome = RunHeadless(path.string(), options, canvas);
  EXPECT_EQ(outcome.diagnostics.size(), size_t{0}) << name;
  return ReadFileBytes(fs::path(outcome.logPath));
}

struct PartCase {
  const char* name;
  const char* tarnivo;
  const char* standard;
};

class SamePart : public testing::TestWithParam<PartCase> {};

TEST_P(SamePart, StepsTheSameToolPathInBothDialects) {
  TempDir dir;
  std::vector<std::array<int64_t, 3>> own =
      PenPositions(LogOf(dir, "part.CNC", GetParam().tarnivo), 100);
  const std::vector<std::array<int64_t, 3>> standard =
      PenPositions(LogOf(dir, "part.ngc", GetParam().standard), 1);
  EXPECT_GT(own.size(), size_t{8});
  // Only Tarnivo's own program returns to rest at its end.
  ASSERT_FALSE(own.empty());
  EXPECT_EQ(own.back(), (std::array<int64_t, 3>{0, 0, 1000}));
  own.pop_back();
  EXPECT_EQ(standard, own);
}

const PartCase kParts[] = {
    // Rapids, modal moves, arcs by R of either sign.
    {"WithoutCompensation",
     "G71\r\nG90\r\nG01 X10 Y20 Z5\r\nG01 X10 Y20 Z-1\r\nG02 X20 Y30 I10 J0 Z-1\r\n"
     "G01 X40 Y30 Z-1\r\nG03 X50 Y20 I0 J-10 Z-1\r\nG01 X50 Y0 Z-1\r\nG01 X50 Y0 Z5\r\n"
     "M30\r\n",
     "%\nN10 G21 G90 (metric)\nN20 G0 X10 Y20 Z5\nN30 G1 Z-1 F100\nN40 G2 X20 Y30 R10\n"
     "N50 G1 X40\nN60 G3 X50 Y20 R-10 (three quarters of a turn)\nN70 G1 Y0\nN80 G0 Z5\n%\n"},
    {"LeftCompensation",
     "G71\r\nG90\r\nG01 X0 Y0 Z5\r\nG41\r\nG01 X10 Y10 Z5\r\nG01 X10 Y10 Z-2\r\n"
     "G01 X10 Y50 Z-2\r\nG02 X20 Y60 I10 J0 Z-2\r\nG01 X40 Y60 Z-2\r\nG01 X40 Y40 Z-2\r\n"
     "G01 X70 Y40 Z-2\r\nG02 X90 Y20 I0 J-20 Z-2\r\nG01 X90 Y10 Z-2\r\nG01 X10 Y10 Z-2\r\n"
     "G01 X10 Y10 Z5\r\nG40\r\nG01 X0 Y0 Z5\r\nM30\r\n",
     "G21 G90\r\nG0 X0 Y0 Z5\r\nG41 D1 G1 X10 Y10\r\nZ-2\r\nY50\r\nG2 X20 Y60 R10\r\n"
     "G1 X40\r\nY40\r\nX70\r\nG2 X90 Y20 J-20\r\nG1 Y10\r\nX10\r\nG0 Z5\r\nG40 X0 Y0\r\nM30\r\n"},
    // Incremental moves under G42, counter-clockwise: the standard reader
    // writes their absolute ends, so the contour runs on across its G91.
    {"RightCompensationIncremental",
     "G71\r\nG90\r\nG01 X20 Y0 Z5\r\nG42\r\nG01 X20 Y10 Z5\r\nG01 X20 Y10 Z-3\r\n"
     "G01 X80 Y10 Z-3\r\nG03 X90 Y20 Z-3 I0 J10\r\nG01 X90 Y50 Z-3\r\nG03 X80 Y60 Z-3 I-10 J0\r\n"
     "G01 X20 Y60 Z-3\r\nG01 X20 Y10 Z-3\r\nG01 X20 Y10 Z5\r\nG40\r\nM30\r\n",
     "g21 g90\ng0 x20 y0 z5\ng42 g1 y10\nz-3\ng91 x60\ng3 x10 y10 r10\ng1 y30\n"
     "g3 x-10 y10 i-10\ng1 x-60\ny-50\nz8\ng90 g40\nm30\n"},
};

INSTANTIATE_TEST_SUITE_P(Dialects, SamePart, testing::ValuesIn(kParts),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(DialectChoice, FollowsTheNameUnlessOverridden) {
  EXPECT_EQ(DialectOfFile("a/part.NGC"), Dialect::kStandard);
  EXPECT_EQ(DialectOfFile("part.nc"), Dialect::kStandard);
  EXPECT_EQ(DialectOfFile("part.Gcode"), Dialect::kStandard);
  EXPECT_EQ(DialectOfFile("part.tap"), Dialect::kStandard);
  EXPECT_EQ(DialectOfFile("part.CNC"), Dialect::kTarnivo);
  EXPECT_EQ(DialectOfFile("ngc"), Dialect::kTarnivo);

  RunOptions options;
  size_t i = 0;
  std::string error;
  const std::vector<std::string> args = {"--dialect", "tarnivo"};
  ASSERT_TRUE(ParseRunOption(args, i, options, error));
  EXPECT_EQ(error, "");
  EXPECT_EQ(options.dialect, Dialect::kTarnivo);
  EXPECT_EQ(ParseRunOptions({"--dialect", "fanuc"}, options),
            "--dialect takes standard or tarnivo, not \"fanuc\"");

  // "N10 G01 X5" read as Tarnivo's own is a block of letter N: no move.
  TempDir dir;
  RunOptions own;
  own.dialect = Dialect::kTarnivo;
  const std::string log = LogOf(dir, "part.ngc", "N10 G01 X5\r\n", own);
  EXPECT_NE(log.find("\r\nN10G01X5\r\n"), std::string::npos);
  RunOptions standard;
  standard.dialect = Dialect::kStandard;
  const std::string translated = LogOf(dir, "part.txt", "N10 G01 X5\r\n", standard);
  EXPECT_NE(translated.find("\r\nG01X5Y0Z0\r\n"), std::string::npos);
  EXPECT_EQ(translated.rfind("Log of:" + (dir.Path() / "part.txt").string() + "\r\n", 0), 0u);
}

TEST(DialectChoice, RefusedProgramRunsNothing) {
  TempDir dir;
  const fs::path path = dir.Write("part.ngc", "G1 X1\nG5.2 X1 Y1 P1 L3\n");
  NullCanvas canvas;
  const RunOutcome outcome = RunHeadless(path.string(), {}, canvas);
  ASSERT_EQ(outcome.diagnostics.size(), size_t{1});
  EXPECT_EQ(FormatDiagnostic("part.ngc", outcome.diagnostics[0]),
            "part.ngc:2: G5.2: NURBS splines (G5.2, G5.3) are not supported");
  EXPECT_FALSE(fs::exists(dir.Path() / "part.LOG"));
}

}  // namespace
