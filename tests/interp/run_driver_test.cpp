// The run driver: how a DRAW run starts, ends, stops and fails, and how it
// reads the tool radius. The logs of whole runs are compared in tests/golden/.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/machine.h"
#include "support/recording_canvas.h"
#include "support/scripted_panel.h"
#include "support/temp_dir.h"

namespace {

// A machine with a program loaded from a temporary folder, in RUN mode.
class RunDriver : public testing::Test {
 protected:
  void Load(const std::string& program) {
    m.LoadProgram(dir.Write("PART.CNC", program).string());
    m.RunMode = true;
  }
  std::string Log() const { return ReadFileBytes(dir.Path() / "PART.LOG"); }
  bool LogHas(const std::string& text) const { return Log().find(text) != std::string::npos; }
  // The last count lines of the log, each with its CR LF.
  std::string LogTail(int count) const {
    const std::string log = Log();
    size_t at = log.size();
    for (int i = 0; i <= count && at > 0; ++i) at = log.rfind('\n', at - 1);
    return log.substr(at == std::string::npos ? 0 : at + 1);
  }
  // A STOP pressed during the run is spent when it ends.
  void ExpectStopSpent() const { EXPECT_FALSE(m.StopRequest); }

  TempDir dir;
  NullCanvas canvas;
  ScriptedPanel panel;
  Machine m{canvas, panel};
};

constexpr const char* kSquare =
    "G71\r\nG01 X0 Y0 Z-1\r\nG01 X10 Y0 Z-1\r\nG01 X10 Y10 Z-1\r\nG01 X0 Y10 Z-1\r\n"
    "G01 X0 Y0 Z-1\r\nG01 Z5\r\nM30\r\n";

TEST_F(RunDriver, TheStatusShowsOnlyTheMarksOfTheRunInProgress) {
  Load(kSquare);
  m.StatusMarks = "A-E-";
  panel.statusText = "A-E-";
  std::string statusDuringRun = "?";
  panel.onProcessMessages = [&](int) { statusDuringRun = panel.statusText; };
  m.Run();
  EXPECT_EQ(statusDuringRun, "");
  EXPECT_EQ(m.StatusMarks, "");
  ExpectStopSpent();
  EXPECT_TRUE(LogHas("End of Program\r\n"));
  // The return move to the rest position comes last.
  EXPECT_EQ(LogTail(2), "LineTo:     0     0  5\r\nPenPos:     0     0 10\r\n");
}

TEST_F(RunDriver, StopPressedWhileIdleDoesNotStopTheNextRun) {
  Load(kSquare);
  m.StopRequest = true;
  m.Run();
  EXPECT_TRUE(LogHas("End of Program\r\n"));
  ExpectStopSpent();
}

TEST_F(RunDriver, StopEndsTheRunAfterTheMoveInProgress) {
  Load(kSquare);
  panel.onProcessMessages = [&](int count) {
    if (count == 3) m.StopRequest = true;
  };
  m.Run();
  EXPECT_FALSE(LogHas("End of Program"));
  // The return move makes no step but still writes its records.
  const std::string tail = LogTail(2);
  EXPECT_EQ(tail.rfind("LineTo:", 0), 0u) << tail;
  EXPECT_NE(tail.find("\r\nPenPos:"), std::string::npos) << tail;
  EXPECT_NE(m.PenPos.Z, 10);
  ExpectStopSpent();
  // The next run is not affected.
  panel.onProcessMessages = nullptr;
  m.Run();
  EXPECT_TRUE(LogHas("End of Program\r\n"));
}

TEST_F(RunDriver, StepModeWaitsAfterTheFirstMoveUntilStop) {
  Load(kSquare);
  m.RunMode = false;
  panel.onProcessMessages = [&](int count) {
    if (count == 1000) m.StopRequest = true;
  };
  m.Run();
  // The plunge of the first block and the return move, no move between them.
  const std::string log = Log();
  const size_t plunge = log.find("LineTo:     0     0 -11\r\nPenPos:     0     0 -1\r\n");
  ASSERT_NE(plunge, std::string::npos) << log;
  EXPECT_EQ(log.find("LineTo:", plunge + 1), log.rfind("LineTo:"));
  EXPECT_EQ(LogTail(2), "LineTo:     0     0 11\r\nPenPos:     0     0 -1\r\n");
  ExpectStopSpent();
}

// The readout refreshes only when the rounded position changes; when the
// run ends it shows where the tool is, also after a STOP.
TEST_F(RunDriver, ReadoutShowsWhereTheToolEnded) {
  Load("G71\r\nG01 X0.5 Y0.12 Z-1\r\nG01 X0.51 Y0.13 Z-1\r\nM30\r\n");
  m.Run();
  EXPECT_EQ(panel.positionText, "  0.00   0.00 10");
  EXPECT_EQ(m.Path.Position().Z, 10);

  panel.processCount = 0;
  m.RunMode = false;
  panel.onProcessMessages = [&](int count) {
    if (count == 50) m.StopRequest = true;
  };
  m.Run();
  EXPECT_EQ(panel.positionText, "  0.50   0.12 -1");
  EXPECT_EQ(m.Path.Position().X, 50);
}

// The window marks the block being executed: every block of the simulation
// pass is reported once, in program order, the end of the program last; a
// run stopped in STEP mode reports no block after the one it stopped in.
TEST_F(RunDriver, ReportsTheRunningLineOfEveryBlock) {
  Load(kSquare);
  m.Run();
  EXPECT_EQ(panel.runningLines, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));

  Load("G01 X1\r\nG01 X2\r\nG01 X3\r\n");  // no M30: the end sentinel is line 3
  m.Run();
  panel.runningLines.clear();
  m.Run();
  EXPECT_EQ(panel.runningLines, (std::vector<int32_t>{0, 1, 2, 3}));

  panel.runningLines.clear();
  panel.processCount = 0;
  m.RunMode = false;
  panel.onProcessMessages = [&](int count) {
    if (count == 100) m.StopRequest = true;
  };
  m.Run();
  EXPECT_EQ(panel.runningLines, (std::vector<int32_t>{0}));
}

// An error inside a run ends it: the controls are idle again, the log keeps
// what was written, and the error reaches the caller.
TEST_F(RunDriver, AnErrorEndsTheRunAndReturnsTheControlsToIdle) {
  struct Case {
    const char* name;
    std::function<void()> raise;
  } cases[] = {
      {"allocation", [] { throw std::bad_alloc(); }},
      {"runtime error", [] { throw std::runtime_error("fault"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(kSquare);
    panel.processCount = 0;
    panel.onProcessMessages = [&](int count) {
      if (count == 20) c.raise();
    };
    EXPECT_ANY_THROW(m.Run());
    ExpectStopSpent();
    const std::string log = Log();
    EXPECT_EQ(log.rfind("Log of:", 0), 0u);
    EXPECT_NE(log.find("\r\nG01X0Y0Z-1\r\n"), std::string::npos);
    EXPECT_EQ(log.substr(log.size() - 2), "\r\n");
    EXPECT_FALSE(LogHas("End of Program"));
  }
}

// The tool radius: the field in tenths of a unit, times the unit factor that
// the preview left, divided by 10 toward zero.
TEST_F(RunDriver, ReadsTheToolRadiusInSteps) {
  struct Case {
    const char* field;
    const char* units;
    int32_t drillRadius;
  } cases[] = {
      {"50", "", 5},
      {"50", "G71\r\n", 500},
      {"55", "G70\r\n", 214},
      {"", "G71\r\n", 0},
      {"12a", "G71\r\n", 120},
      {"-7b", "G71\r\n", 70},
      {"-55", "G70\r\n", -214},
      {"99999999999", "G71\r\n", INT32_MAX},
      // A decimal keeps the radius to the step: 3.175 mm is 317 steps, not 320.
      {"31.75", "G71\r\n", 317},
      {"31,75", "G71\r\n", 317},
      {"1.25", "G70\r\n", 4},
      {" +2.5 ", "G71\r\n", 25},
      {"0.1234567", "G71\r\n", 1},
      {"99999999999.5", "G71\r\n", INT32_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    Load(std::string(c.units) + "G01 X1 Y1 Z-1\r\nM30\r\n");
    panel.radiusTenthsText = c.field;
    m.Run();
    EXPECT_EQ(m.DrillRadius, c.drillRadius);
  }
}

// A tool change of the program takes effect at its line: the moves before it
// are made with the field's radius, those from it on with the new one, and
// the log says so where it happens.
TEST_F(RunDriver, ChangesTheToolAtItsLine) {
  Load(kSquare);
  panel.radiusTenthsText = "50";
  m.ToolChanges = {{3, "31.75"}};
  m.Run();
  std::vector<std::pair<int32_t, int32_t>> radii;  // line, tool radius of each move
  for (const PathMove& move : m.Path.Moves()) {
    if (radii.empty() || radii.back() != std::pair{move.Line, move.ToolRadius}) {
      radii.emplace_back(move.Line, move.ToolRadius);
    }
  }
  EXPECT_EQ(radii, (std::vector<std::pair<int32_t, int32_t>>{
                       {1, 500}, {2, 500}, {3, 317}, {4, 317}, {5, 317}, {6, 317}, {7, 317}}));
  const std::string log = Log();
  const size_t change = log.find("Tool change: DrillRadius 31.75 = 317 steps\r\n");
  ASSERT_NE(change, std::string::npos) << log;
  // Right before the block window that executes the line.
  EXPECT_EQ(log.substr(log.find("Data[2]", change), 32), "Data[2] G:001 X:  1000 Y:  1000 ") << log;
}

// Blocks that no handler consumes must never keep a run from ending.
TEST_F(RunDriver, EveryRunComesToAnEnd) {
  const char* programs[] = {
      "G00 X5\r\nG00 X6\r\nG01 X1 Y1\r\nM30\r\n",
      "M03\r\nT1\r\nN10 G01 X5\r\nG04\r\nM30\r\n",
      "G41\r\nN50\r\nG01 X5 Y5\r\nG01 X10 Y5\r\nG01 X10 Y10\r\nG40\r\nM30\r\n",
      "G42\r\nG01 X5 Y5\r\nT2\r\nM05\r\nG01 X10 Y5\r\nG01 X5 Y5\r\nM30\r\n",
      "G00\r\nG00\r\nG00\r\n",
  };
  for (const char* program : programs) {
    SCOPED_TRACE(program);
    Load(program);
    m.Run();
    EXPECT_TRUE(LogHas("End of Program\r\n"));
    ExpectStopSpent();
  }
}

// Blocks that make no move are counted once per run, the first few kept with
// their lines; the next DRAW starts the count again.
TEST_F(RunDriver, CountsTheBlocksThatMakeNoMove) {
  Load(
      "G71\r\nN10 G01 X5 Y5 Z-1\r\ng01 x1\r\nG00 X5\r\nG01 X10 Y0 Z-1\r\nM03\r\nG04\r\n"
      "T1\r\nG01 X0 Y0 Z5\r\nM30\r\n");
  m.Run();
  EXPECT_EQ(m.NoMove.Count, 6u);
  const std::vector<NoMoveLine> first = {
      {1, "N10 G01 X5 Y5 Z-1"}, {2, "g01 x1"}, {3, "G00 X5"}, {5, "M03"}, {6, "G04"}};
  EXPECT_EQ(m.NoMove.First, first);

  Load(kSquare);
  m.Run();
  EXPECT_EQ(m.NoMove.Count, 0u);
  EXPECT_TRUE(m.NoMove.First.empty());
}

// A DRAW after a run that ended under G41 (without arcs, whose outline pass
// would reset the offset) gives the log a fresh window gives:
// the extents pass does not take up what that run left.
TEST_F(RunDriver, EveryDrawOfAProgramGivesTheLogOfTheFirst) {
  constexpr const char* kArcs =
      "G71\r\nG01 X50 Y70 Z0\r\nG02 X50 Y70 I0 J-20 Z-2\r\nG01 X50 Y50 Z5\r\nM30\r\n";
  Load(kArcs);
  m.Run();
  const std::string fresh = Log();

  Load("G71\r\nG41\r\nG01 X10 Y10 Z-1\r\nG01 X20 Y10 Z-1\r\nG01 X30 Y20 Z-1\r\nM30\r\n");
  m.Run();
  ASSERT_NE(m.CorrOffset, 0);
  Load(kArcs);
  m.Run();
  EXPECT_EQ(Log(), fresh);
}

}  // namespace
