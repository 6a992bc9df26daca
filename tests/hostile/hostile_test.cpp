// Hostile programs: typos, half-edited files, binary junk, numbers far outside
// the machine's range. Every one must run to its end without a fault, in
// bounded time, and leave a log that says what the run made of it.
//
// Every NAME.CNC in this folder is run headless (radius "50", "keine", 64 x 48
// pixels) with a step budget of kTestStepBudget. Its log is compared whole with
// NAME.LOG when that exists, and otherwise must contain the lines of NAME.KEYS
// in that order. TARNIVO_REGENERATE_HOSTILE=1 writes the actual logs over the
// NAME.LOG files (the tests are then skipped); check them by hand.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "golden/golden_compare.h"
#include "hostile/hostile_run.h"
#include "support/scripted_panel.h"

namespace {

namespace fs = std::filesystem;

const fs::path kHostileDir = fs::path(TARNIVO_TEST_DATA) / "hostile";
constexpr const char* kLimitRecord = "Step limit reached: run stopped";

std::vector<std::string> CorpusNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kHostileDir)) {
    if (entry.path().extension() == ".CNC") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> KeyLines(const fs::path& path) {
  std::vector<std::string> keys;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    keys.push_back(line);
  }
  return keys;
}

// Every run ends with the return move: its "LineTo:" record and the "PenPos:"
// record of where the tool came to rest, X 0, Y 0, Z 10 unless a step limit
// stopped the run (its record may then follow).
void ExpectRunEnded(const std::string& log) {
  const std::vector<std::string> lines = hostile::LogLines(log);
  const auto lineTo = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& line) {
    return line.rfind("LineTo:", 0) == 0;
  });
  ASSERT_NE(lineTo, lines.rend()) << log;
  ASSERT_NE(lineTo, lines.rbegin()) << log;
  const std::string& penPos = *std::prev(lineTo);
  if (log.find(kLimitRecord) == std::string::npos) {
    EXPECT_EQ(penPos, "PenPos:     0     0 10") << log;
  } else {
    EXPECT_EQ(penPos.rfind("PenPos:", 0), 0u) << log;
  }
}

class HostileCorpus : public testing::TestWithParam<std::string> {};

TEST_P(HostileCorpus, RunEndsAndLogSaysWhatHappened) {
  const std::string name = GetParam();
  TempDir dir;
  const fs::path program = dir.Path() / (name + ".CNC");
  fs::copy_file(kHostileDir / program.filename(), program);
  HeadlessPanel panel(RunOptions{});
  const hostile::Result result = hostile::RunProgram(program, panel);
  ExpectRunEnded(result.log);

  const fs::path expectedLog = kHostileDir / (name + ".LOG");
  const fs::path keys = kHostileDir / (name + ".KEYS");
  if (std::getenv("TARNIVO_REGENERATE_HOSTILE") != nullptr && !fs::exists(keys)) {
    std::ofstream(expectedLog, std::ios::binary)
        << "Log of:" << name << ".CNC" << result.log.substr(result.log.find("\r\n"));
    GTEST_SKIP() << "regenerated " << expectedLog << ": check it by hand before committing";
  }
  if (fs::exists(keys)) {
    EXPECT_EQ(hostile::MissingKeyLine(result.log, KeyLines(keys)), "")
        << "the log of " << name << ".CNC lacks this line of " << keys;
  } else {
    ASSERT_TRUE(fs::exists(expectedLog)) << expectedLog << " or " << keys << " is missing";
    // The log's first line names the program by its path in the scratch folder.
    const std::string firstLine = "Log of:" + program.string() + "\r\n";
    ASSERT_EQ(result.log.rfind(firstLine, 0), 0u);
    const std::string expected = ReadFileBytes(expectedLog);
    EXPECT_EQ(golden::FirstDifference(expected.substr(expected.find('\n') + 1),
                                      result.log.substr(firstLine.size())),
              "")
        << "the log of " << name << ".CNC differs from " << expectedLog;
  }
}

std::string TestName(const testing::TestParamInfo<std::string>& caseInfo) {
  return golden::TestNameOf(caseInfo.param);
}

INSTANTIATE_TEST_SUITE_P(Programs, HostileCorpus, testing::ValuesIn(CorpusNames()), TestName);

// Programs too large to keep as files: long lines of every kind. Nothing in a
// block's way through the run may cost more than a few passes over its line.
TEST(HostileLongLines, RunEndsQuicklyAndReadsTheWords) {
  const std::string longRun(100'000, '1');
  const struct Case {
    const char* what;
    std::string program;
    std::vector<std::string> keys;
  } cases[] = {
      {"a long comment",
       "G01 X5 Y5 ;" + std::string(100'000, 'c') + "\r\nM02\r\n",
       {"G01X5Y5" + std::string(100'000 - 254, 'c'), "End of Program"}},
      {"a number of 100,000 digits",
       "G01 X" + longRun + " Y7\r\nM02\r\n",
       {"Data[2] G:001 X:2147483647 Y:     7 Z:  0 m: 0.000000003", kLimitRecord}},
      {"100,000 blanks before the words",
       std::string(100'000, ' ') + "G01X3Y4\r\nM02\r\n",
       {"G01X3Y4", "End of Program"}},
      {"100,000 letters",
       "G01" + std::string(100'000, 'X') + "\r\nM02\r\n",
       {"Data[2] G:001 X:     0 Y:     0 Z:  0 m: 0.000000000", "End of Program"}},
      {"100,000 points and signs",
       "G01X" + std::string(50'000, '.') + std::string(50'000, '-') + "Y2\r\nM02\r\n",
       {"End of Program"}},
      {"a G4? line of 100,000 characters",
       "G4?" + std::string(100'000, 'Y') + "\r\nM02\r\n",
       {"G40", "SET Korrektur off", "End of Program"}},
      {"100,000 lines of LF only",
       std::string(100'000, '\n') + "G01X1\r\nM02\r\n",
       {"End of Program"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    HeadlessPanel panel(RunOptions{});
    const hostile::Result result = hostile::RunProgram(dir.Write("LONG.CNC", c.program), panel);
    ExpectRunEnded(result.log);
    EXPECT_EQ(hostile::MissingKeyLine(result.log, c.keys), "");
    EXPECT_LT(result.seconds, 5.0);
  }
}

// Moves that would run for minutes at the default budget: an arc whose end
// lies far off its tiny circle closes with a line of 2^31 steps at some 50
// pixels a step, above the surface, and its helix must not sink below its end
// height on the way. Each ends in a moment, with the marks of an arc whose
// end was not met.
TEST(HostileDefaultBudget, FarEndsOfTinyArcsEndQuickly) {
  const struct Case {
    const char* what;
    const char* program;
    std::vector<std::string> keys;
  } cases[] = {
      {"a tiny arc with a far end",
       "G71\r\nG02 X0 Y21474836 Z-1 I0.04 J0\r\nM02\r\n",
       {"Circle:     0     0 to      0 2147483600 KR:4 DR:0", "PenPos:     8     3  0",
        "Stop not found!", "PenPos:     8     2 -1", "Insert Line after Circle",
        "PenPos:     0 2147483600 -1", "End of Program"}},
      {"a tiny arc with a far end to the right",
       "G71\r\nG01 X0 Y0 Z-1\r\nG03 X21474836 Y0 Z-3 I0 J0.03\r\nM02\r\n",
       {"Insert Line after Circle", "End of Program"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    HeadlessPanel panel(RunOptions{});
    const hostile::Result result =
        hostile::RunProgram(dir.Write("FAR.CNC", c.program), panel, Machine::kDefaultStepBudget);
    ExpectRunEnded(result.log);
    EXPECT_EQ(hostile::MissingKeyLine(result.log, c.keys), "");
    EXPECT_EQ(result.outcome.statusText, "E-");
    EXPECT_LT(result.seconds, 5.0);
  }
}

// The step budget ends a run that would go on too long as STOP would: the
// step that goes over the budget is the last one made, the record is written
// once, the return move makes no steps and the tool stays where it stopped.
TEST(StepBudget, EndsTheRunAsStopDoes) {
  TempDir dir;
  const fs::path program = dir.Write("BIG.CNC", "G01X2147483647\r\nG01X5\r\nM02\r\n");
  HeadlessPanel panel(RunOptions{});
  const hostile::Result result = hostile::RunProgram(program, panel, 1000);
  const std::vector<std::string> lines = hostile::LogLines(result.log);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), kLimitRecord), 1) << result.log;
  EXPECT_EQ(
      hostile::MissingKeyLine(result.log, {"G01X5", "Make Corner:3", "LineTo:2147483647     0 -10",
                                           kLimitRecord, "PenPos:  1001     0 10",
                                           "LineTo: -1001     0  0", "PenPos:  1001     0 10"}),
      "")
      << result.log;
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Make Corner:3"), 1) << "the run went on";
}

// A run that stays within the budget logs exactly what it logs without one,
// down to the last step the budget allows; one step less ends it early.
TEST(StepBudget, ExactBudgetLeavesTheLogUnchanged) {
  TempDir dir;
  const fs::path program = dir.Write(
      "ARCS.CNC", "G71\r\nG01X10Y0Z-1\r\nG02X0Y10I-10J0Z-1\r\nG01X0Y0Z-1\r\nG02X0Y0I5Z-1\r\n");
  HeadlessPanel panel(RunOptions{});
  const hostile::Result unbounded =
      hostile::RunProgram(program, panel, Machine::kDefaultStepBudget);
  EXPECT_EQ(unbounded.log.find(kLimitRecord), std::string::npos);

  uint64_t needed = 0;
  {
    RasterCanvas canvas(64, 48);
    HeadlessPanel counting(RunOptions{});
    Machine machine(canvas, counting);
    machine.RunMode = true;
    machine.LoadProgram(program.string());
    machine.Run();
    needed = machine.StepsSpent;
  }
  ASSERT_GT(needed, 1000u);
  EXPECT_EQ(hostile::RunProgram(program, panel, needed).log, unbounded.log);
  const std::string cut = hostile::RunProgram(program, panel, needed - 1).log;
  EXPECT_NE(cut.find(kLimitRecord), std::string::npos);
  ExpectRunEnded(cut);
}

// STOP is seen within a second in every pass, whatever the program: the
// preview steps its arcs without the readout, the extents pass and the
// preview's lines never let events through, and blocks without moves do not
// either. The scripted operator presses STOP at the first event of the pass
// under test.
TEST(StopInEveryPass, EndsTheRunWithinASecond) {
  const auto repeated = [](const std::string& line, int count) {
    std::string program;
    for (int i = 0; i < count; ++i) program += line;
    return program;
  };
  const struct Case {
    const char* what;
    std::string program;
    bool stopInSimulation;
    const char* blockLine;   // a program-line record of the program
    size_t maxBlocksLogged;  // the simulation pass reads one line before it tests STOP
  } cases[] = {
      {"large arcs in the preview",
       "G71\r\n" + repeated("G02X0Y0I9000J0Z-1\r\nG03X0Y0I9000J0Z-1\r\n", 40), false,
       "G02X0Y0I9000J0Z-1", 1},
      {"lines in the extents pass", repeated("G01X1Y1Z5\r\nG01X0Y0Z5\r\n", 50'000), false,
       "G01X1Y1Z5", 1},
      {"blocks without moves in the simulation pass", repeated("M03\r\n", 100'000), true, "M03",
       4096},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    ScriptedPanel panel;
    Machine* running = nullptr;
    // Measured from the press on; without a press, from the start of the run.
    auto pressed = std::chrono::steady_clock::now();
    panel.onProcessMessages = [&](int) {
      if (running->LivePass == c.stopInSimulation && !running->StopRequest) {
        running->StopRequest = true;
        pressed = std::chrono::steady_clock::now();
      }
    };
    RasterCanvas canvas(64, 48);
    Machine machine(canvas, panel);
    running = &machine;
    machine.RunMode = true;
    machine.LoadProgram(dir.Write("MANY.CNC", c.program).string());
    pressed = std::chrono::steady_clock::now();
    machine.Run();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - pressed;
    EXPECT_LT(elapsed.count(), 1.0);
    const std::string log = ReadFileBytes(machine.Log.Path());
    const std::vector<std::string> lines = hostile::LogLines(log);
    EXPECT_LE(static_cast<size_t>(std::count(lines.begin(), lines.end(), c.blockLine)),
              c.maxBlocksLogged);
    ExpectRunEnded(log);
  }
}

// The files around a run: the program is never overwritten by its own log,
// and a log that cannot be written does not stop the run.
TEST(HostileFiles, ProgramNamedLikeALogSurvivesTheRun) {
  const std::string text = "G01X10Y10\r\nM02\r\n";
  for (const char* name : {"part.LOG", "PART.log", "part.Log"}) {
    SCOPED_TRACE(name);
    TempDir dir;
    const fs::path program = dir.Write(name, text);
    HeadlessPanel panel(RunOptions{});
    const hostile::Result result = hostile::RunProgram(program, panel);
    EXPECT_EQ(ReadFileBytes(program), text);
    EXPECT_EQ(result.outcome.logPath, program.string() + ".LOG");
    EXPECT_EQ(hostile::MissingKeyLine(result.log, {"G01X10Y10", "End of Program"}), "");
  }
}

TEST(HostileFiles, UnwritableLogLeavesTheRunAndTheProgramAlone) {
  TempDir dir;
  const std::string text = "G01X10Y10\r\nG02X0Y0R10\r\nM02\r\n";
  const fs::path program = dir.Write("PART.CNC", text);

  // The log's name is taken by a folder: no log at all.
  fs::create_directory(dir.Path() / "PART.LOG");
  HeadlessPanel panel(RunOptions{});
  hostile::RunProgram(program, panel);
  EXPECT_TRUE(fs::is_directory(dir.Path() / "PART.LOG"));
  EXPECT_EQ(ReadFileBytes(program), text);
  fs::remove(dir.Path() / "PART.LOG");

  // A folder without write permission, where the bits bind (not for root).
  const fs::path locked = dir.Path() / "locked";
  fs::create_directory(locked);
  const fs::path lockedProgram = locked / "PART.CNC";
  std::ofstream(lockedProgram, std::ios::binary) << text;
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  if (std::ofstream(locked / "probe").is_open()) {
    GTEST_SKIP() << "permission bits do not bind for this user (root): the read-only folder "
                    "case is covered by the folder-named log above";
  }
  HeadlessPanel lockedPanel(RunOptions{});
  hostile::RunProgram(lockedProgram, lockedPanel);
  EXPECT_FALSE(fs::exists(locked / "PART.LOG"));
  EXPECT_EQ(ReadFileBytes(lockedProgram), text);
}

}  // namespace
