// The tool path record checked against the trace log of the same run: every
// move of the simulation pass is one entry, its end is the position of the
// move's last "PenPos:" record, and an arc's radius is the traced one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "golden/golden_compare.h"
#include "platform/raster/raster_canvas.h"
#include "support/origins_run.h"
#include "support/path_run.h"
#include "support/recording_canvas.h"
#include "support/scripted_panel.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kTestData = fs::path(TARNIVO_TEST_DATA);

std::vector<fs::path> Programs() {
  std::vector<fs::path> programs;
  for (const char* folder : {"golden", "hostile"}) {
    for (const auto& entry : fs::directory_iterator(kTestData / folder)) {
      fs::path log = entry.path();
      log.replace_extension(".LOG");
      // Programs that only the step budget ends take too long for this table.
      const bool endless = ReadFileBytes(log).find("Step limit reached") != std::string::npos;
      if (entry.path().extension() == ".CNC" && !endless) programs.push_back(entry.path());
    }
  }
  for (const auto& entry : fs::directory_iterator(kTestData / ".." / "examples")) {
    if (entry.path().extension() == ".CNC") programs.push_back(entry.path());
  }
  std::sort(programs.begin(), programs.end());
  return programs;
}

class RecordOfRun : public testing::TestWithParam<fs::path> {};

TEST_P(RecordOfRun, EveryMoveOfTheLogIsOneEntry) {
  const fs::path source = GetParam();
  TempDir dir;
  const fs::path program = dir.Path() / source.filename();
  fs::copy_file(source, program);
  const path_run::Result run = path_run::Run(program, path_run::GoldenOptions(source));

  const std::vector<path_run::LoggedMove> logged = path_run::LoggedMoves(run.log);
  const std::vector<PathMove>& moves = run.path.Moves();
  ASSERT_EQ(moves.size(), logged.size()) << run.log;
  Point3 position = kRestPos;
  for (size_t i = 0; i < moves.size(); ++i) {
    const PathMove& move = moves[i];
    SCOPED_TRACE("move " + std::to_string(i));
    EXPECT_EQ(move.Start, position);
    EXPECT_EQ(move.End, logged[i].end);
    EXPECT_EQ(move.Kind != MoveKind::kLine, logged[i].arc);
    EXPECT_GE(move.Line, 0);
    EXPECT_LE(static_cast<size_t>(move.Line), run.programLines);
    if (logged[i].arc) {
      EXPECT_EQ(move.Radius, logged[i].radius);
      // The tool turns about the logged centre, or about a point at most 2
      // steps beside it along a row or column.
      const int32_t dx = std::abs(move.Center.X - logged[i].center.X);
      const int32_t dy = std::abs(move.Center.Y - logged[i].center.Y);
      EXPECT_TRUE((dx == 0 && dy < 3) || (dy == 0 && dx < 3))
          << move.Center.X << " " << move.Center.Y;
    }
    position = move.End;
  }
  EXPECT_EQ(run.path.State(), PathState::kComplete);
  EXPECT_FALSE(run.path.Full());
}

std::string ProgramName(const testing::TestParamInfo<fs::path>& caseInfo) {
  return golden::TestNameOf(caseInfo.param.parent_path().filename().string() + "_" +
                            caseInfo.param.stem().string());
}

INSTANTIATE_TEST_SUITE_P(Programs, RecordOfRun, testing::ValuesIn(Programs()), ProgramName);

// The record ends with the return to rest: it is a move the tool makes, and
// the export writes it like any other.
TEST(Record, EndsWithTheReturnToRestOnTheLineAfterTheProgram) {
  TempDir dir;
  const fs::path program = dir.Write("p.CNC", "G71\r\nG01 X10 Y5 Z2\r\nG01 X10 Y5 Z-1\r\n");
  const path_run::Result run = path_run::Run(program, RunOptions{});
  const std::vector<PathMove>& moves = run.path.Moves();
  ASSERT_EQ(moves.size(), 3u);
  EXPECT_EQ(moves[0].End, (Point3{1000, 500, 2}));
  EXPECT_EQ(moves[0].Line, 1);
  EXPECT_FALSE(moves[0].Cutting);
  EXPECT_EQ(moves[1].End, (Point3{1000, 500, -1}));
  EXPECT_EQ(moves[1].Line, 2);
  EXPECT_TRUE(moves[1].Cutting);
  EXPECT_EQ(moves[2].Start, (Point3{1000, 500, -1}));
  EXPECT_EQ(moves[2].End, kRestPos);
  EXPECT_EQ(moves[2].Line, 3);  // the end of the program
  EXPECT_TRUE(moves[2].Cutting);
  EXPECT_EQ(run.path.StepsPerUnit(), 100);
  EXPECT_EQ(run.path.Bounds(), (PathBounds{false, 0, 0, -1, 1000, 500, 10}));
}

TEST(Record, CornerArcsAndArcsOfTheProgramAreTold) {
  TempDir dir;
  const fs::path source = kTestData / "golden" / "plate_g41.CNC";
  const fs::path program = dir.Path() / source.filename();
  fs::copy_file(source, program);
  const path_run::Result run = path_run::Run(program, path_run::GoldenOptions(source));
  size_t arcs = 0, cornerArcs = 0;
  for (const PathMove& move : run.path.Moves()) {
    if (move.Kind == MoveKind::kArc) {
      ++arcs;
      EXPECT_NE(move.Radius, move.ToolRadius);
    }
    if (move.Kind == MoveKind::kCornerArc) {
      ++cornerArcs;
      EXPECT_EQ(move.Radius, 500);
    }
    EXPECT_EQ(move.ToolRadius, 500);
  }
  EXPECT_EQ(arcs, 2u);  // the bump and the recess
  EXPECT_GT(cornerArcs, 0u);
  EXPECT_EQ(run.path.Moves()[3].Side, -1);
}

TEST(Record, EveryDrawStartsANewRecordAndALoadDropsIt) {
  TempDir dir;
  const fs::path program = dir.Write("p.CNC", "G01 X10 Y5 Z2\r\n");
  ScriptedPanel panel;
  NullCanvas canvas(100, 100);
  Machine machine(canvas, panel);
  machine.RunMode = true;
  machine.LoadProgram(program.string());
  EXPECT_EQ(machine.Path.State(), PathState::kNone);
  machine.Run();
  const std::vector<PathMove> first = machine.Path.Moves();
  ASSERT_EQ(first.size(), 2u);
  machine.Run();
  EXPECT_EQ(machine.Path.Moves(), first);
  EXPECT_EQ(machine.Path.State(), PathState::kComplete);
  machine.LoadProgram(program.string());
  EXPECT_TRUE(machine.Path.Moves().empty());
  EXPECT_EQ(machine.Path.State(), PathState::kNone);
}

TEST(Record, StopAndTheStepBudgetLeaveAStoppedRecord) {
  TempDir dir;
  const fs::path program = dir.Write("p.CNC", "G01 X1000 Y0 Z0\r\nG01 X0 Y1000 Z0\r\n");
  for (const bool byBudget : {false, true}) {
    ScriptedPanel panel;
    NullCanvas canvas(64, 48);
    Machine machine(canvas, panel);
    machine.RunMode = true;
    if (byBudget) {
      machine.StepBudget = 10;
    } else {
      panel.onProcessMessages = [&](int) { machine.StopRequest = true; };
    }
    machine.LoadProgram(program.string());
    machine.Run();
    EXPECT_EQ(machine.Path.State(), PathState::kStopped) << byBudget;
    EXPECT_FALSE(machine.Path.Moves().empty()) << byBudget;
  }
}

// A program that makes more moves than the record may hold: the record keeps
// the first ones, says in the log that it is full, once, and the run goes on
// to its end exactly as without the bound.
TEST(Record, StopsGrowingAtItsLimitAndSaysSoOnce) {
  TempDir dir;
  std::string text = "G71\r\n";
  for (int i = 0; i < 20; ++i) text += "G01 X" + std::to_string(i) + " Y0 Z1\r\n";
  const fs::path program = dir.Write("many.CNC", text);
  HeadlessPanel panel(RunOptions{});
  RasterCanvas canvas(64, 48);
  Machine machine(canvas, panel);
  machine.RunMode = true;
  machine.Path.Limit = 5;
  machine.LoadProgram(program.string());
  machine.Run();
  EXPECT_EQ(machine.Path.Moves().size(), 5u);
  EXPECT_TRUE(machine.Path.Full());
  EXPECT_EQ(machine.Path.Position(), kRestPos);
  const std::string log = ReadFileBytes(machine.Log.Path());
  const std::string full = "Tool path record full: later moves not recorded\r\n";
  const size_t at = log.find(full);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(log.find(full, at + 1), std::string::npos);
  std::string unbounded = log;
  unbounded.erase(at, full.size());
  RunOptions small;
  small.width = 64;
  small.height = 48;
  const path_run::Result plain = path_run::Run(program, small);
  EXPECT_EQ(golden::FirstDifference(plain.log, unbounded), "");
}

}  // namespace

// What a standard program says of its lines: each move keeps the programmed
// Z, the feed in force and whether the source made it as a rapid. With
// compensation the constructions of a block take its origin too. Z is
// stepped at the machine's resolution, so the exact Z is the one stepped to,
// and the tool stays where the program left it: no return to rest.
TEST(Record, KeepsTheExactDepthFeedAndRapidsOfTheSource) {
  const char* const lines =
      "G71\nG01 X0 Y0 Z5\nG01 X0 Y0 Z-1.5\nG02 X20 Y0 Z-3 I10 J0\nG01 X20 Y0 Z5\n";
  ProgramOrigins origins;
  origins.standard = true;
  origins.lines = {{0, false, false, 0, 0},
                   {1, true, false, 0, 500},
                   {2, false, false, 100, -150},
                   {3, false, false, 200, -300},
                   {4, true, false, 0, 500}};
  struct Case {
    const char* name;
    std::string lines;
    std::string radius;
    CorrectionSide side;
  } cases[] = {{"no correction", lines, "0", CorrectionSide::kOff},
               {"left", std::string("G41\n") + lines, "2", CorrectionSide::kLeft}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramOrigins shifted = origins;
    if (c.side == CorrectionSide::kLeft)
      shifted.lines.insert(shifted.lines.begin(), {0, false, false, 0, 0});
    TempDir dir;
    OriginsRun run(dir, c.lines, shifted, c.radius, c.side);
    const std::vector<PathMove>& moves = run.machine().Path.Moves();
    ASSERT_GE(moves.size(), 4u);
    for (const PathMove& move : moves) {
      EXPECT_EQ(move.ExactZ, move.End.Z);
      EXPECT_FALSE(move.Rest);
      const LineOrigin* origin = shifted.Of(move.Line);
      ASSERT_NE(origin, nullptr);
      if (c.side == CorrectionSide::kOff) {
        EXPECT_EQ(move.ExactZ, origin->exactZ) << move.Line;
      } else {
        // A construction that keeps the height of the block before.
        const int32_t z = move.ExactZ;
        EXPECT_TRUE(z == 500 || z == -150 || z == -300) << z;
      }
      EXPECT_EQ(move.Feed, Single(origin->feed)) << move.Line;
      EXPECT_EQ(move.Rapid, origin->rapid) << move.Line;
    }
    EXPECT_EQ(moves.back().End.Z, 500);
    // The programmed contour keeps the same exact heights.
    for (const ProgrammedElement& element : run.machine().Programmed.Elements()) {
      EXPECT_TRUE(element.ExactZ == -150 || element.ExactZ == -300 || element.ExactZ == 500)
          << element.ExactZ;
    }
  }
}

// A program in Tarnivo's own dialect has no origins: Z in steps, no feed.
TEST(Record, ExactDepthOfTarnivosOwnProgramIsItsWholeUnits) {
  TempDir dir;
  const fs::path program = dir.Write("p.CNC", "G70\r\nG01 X10 Y5 Z-2\r\n");
  const path_run::Result run = path_run::Run(program, RunOptions{});
  ASSERT_EQ(run.path.Moves().size(), 2u);
  EXPECT_EQ(run.path.Moves()[0].ExactZ, -78);
  EXPECT_EQ(run.path.Moves()[0].Feed, 0);
  EXPECT_EQ(run.path.Moves()[1].ExactZ, 390);
}
