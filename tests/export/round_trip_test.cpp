// The export read back: a compensated run exported, read with the small
// reader of the exported dialect, and run again without compensation, steps
// the same tool path: every move's end within 1 step, the same arcs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "export/tool_path_export.h"
#include "golden/golden_compare.h"
#include "support/exported_gcode.h"
#include "support/path_run.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kTestData = fs::path(TARNIVO_TEST_DATA);

struct Program {
  std::string path;        // below the source folder
  std::string correction;  // "" for the options in its NAME.ARGS
};

std::vector<PathMove> Moving(const ToolPath& path) {
  std::vector<PathMove> moves;
  for (const PathMove& move : path.Moves()) {
    if (MakesMotion(move)) moves.push_back(move);
  }
  return moves;
}

bool Near(int32_t a, int32_t b) {
  return std::abs(int64_t{a} - b) <= 1;
}
bool Near(const Point3& a, const Point3& b) {
  return Near(a.X, b.X) && Near(a.Y, b.Y) && a.Z == b.Z;
}

// "" when the second run makes the moves of the first: each move ends within
// 1 step of where the first run's move ended; an arc has the same direction
// and radius (within 1 step), and where it stops short of its end (the traced
// point met the end point early) a straight closing line of its own follows.
// The centres of arcs agree within 2 steps: the circle stepper sets the tool
// on its way when the traced point comes within 2 steps of it along a row or
// column, so a run that starts an arc moves its centre by up to that much.
// The export writes the centre the tool turned about; running the export
// moves it once more.
std::string Difference(const std::vector<PathMove>& first, const std::vector<PathMove>& second) {
  size_t j = 0;
  for (size_t i = 0; i < first.size(); ++i) {
    const PathMove& want = first[i];
    const std::string where = "move " + std::to_string(i) + ": ";
    if (j >= second.size()) return where + "missing";
    const PathMove& got = second[j++];
    if ((got.Kind == MoveKind::kLine) != (want.Kind == MoveKind::kLine)) {
      return where + "kind differs";
    }
    if (want.Kind != MoveKind::kLine) {
      if (got.Clockwise != want.Clockwise || std::abs(got.Center.X - want.Center.X) > 2 ||
          std::abs(got.Center.Y - want.Center.Y) > 2 || !Near(got.Radius, want.Radius)) {
        return where + "another arc: centre " + std::to_string(got.Center.X) + " " +
               std::to_string(got.Center.Y) + " radius " + std::to_string(got.Radius) + ", not " +
               std::to_string(want.Center.X) + " " + std::to_string(want.Center.Y) + " radius " +
               std::to_string(want.Radius);
      }
      if (!Near(got.End, want.End) && j < second.size() && second[j].Kind == MoveKind::kLine &&
          Near(second[j].End, want.End)) {
        ++j;
        continue;
      }
    }
    if (!Near(got.End, want.End)) return where + "ends elsewhere";
  }
  if (j != second.size()) return "more moves in the second run";
  return "";
}

class RoundTrip : public testing::TestWithParam<Program> {};

TEST_P(RoundTrip, ExportedPathRunsAgainAsTheSamePath) {
  const fs::path source = kTestData / GetParam().path;
  TempDir dir;
  const fs::path program = dir.Path() / source.filename();
  fs::copy_file(source, program);
  RunOptions options = path_run::GoldenOptions(source);
  if (!GetParam().correction.empty()) {
    ASSERT_EQ(ParseRunOptions({"--correction", GetParam().correction}, options), "");
  }
  const fs::path exported = dir.Path() / "path.ngc";
  std::string problem = "not called";
  const path_run::Result first = path_run::Run(program, options, [&](const Machine& machine) {
    problem = ExportToolPath(machine, {}, exported.string());
  });
  ASSERT_EQ(problem, "");

  const fs::path again = dir.Write("again.CNC", TarnivoProgramOf(ReadFileBytes(exported)));
  const path_run::Result second = path_run::Run(again, RunOptions{});
  EXPECT_EQ(second.path.StepsPerUnit(), first.path.StepsPerUnit());
  EXPECT_EQ(Difference(Moving(first.path), Moving(second.path)), "")
      << ReadFileBytes(exported) << second.log;
}

std::string ProgramName(const testing::TestParamInfo<Program>& caseInfo) {
  return golden::TestNameOf(
      fs::path(caseInfo.param.path).stem().string() + "_" +
      (caseInfo.param.correction.empty() ? "args" : caseInfo.param.correction));
}

INSTANTIATE_TEST_SUITE_P(
    Programs, RoundTrip,
    testing::Values(Program{"golden/plate_g41.CNC", ""}, Program{"golden/plate_g42.CNC", ""},
                    Program{"golden/lobes_links.CNC", ""}, Program{"golden/lobes_rechts.CNC", ""},
                    Program{"golden/slot_g42.CNC", ""}, Program{"golden/choice_links.CNC", ""},
                    Program{"golden/lines.CNC", ""}, Program{"../examples/flange_g42.CNC", ""},
                    Program{"../examples/wave_r.CNC", "links"},
                    Program{"../examples/helix.CNC", ""},
                    Program{"../examples/stairs_inch.CNC", ""},
                    Program{"../examples/plate_g41.CNC", "links"}),
    ProgramName);

}  // namespace
