// One DRAW through the session: the steps a front end adds, in their order,
// the program's own tools, and the operator's requests during the run.
#include "run/run_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gouge/notch_program.h"
#include "run/program_load.h"
#include "support/recording_canvas.h"
#include "support/scripted_panel.h"
#include "support/temp_dir.h"

namespace {

// A machine at the panel of a scripted operator, with a program loaded in
// the dialect its file's name implies.
struct SessionRig {
  SessionRig(const std::string& name, const std::string& program, CorrectionSide side) {
    panel.side = side;
    EXPECT_TRUE(
        LoadProgramIn(machine, dir.Write(name, program).string(), DialectOfFile(name)).empty());
    options.side = side;
    options.radiusTenthsText = panel.radiusTenthsText;
    options.radiusGiven = true;
  }
  std::string Log() const { return ReadFileBytes(machine.Log.Path()); }
  // The log after its first line, which names the program's folder.
  std::string LogBody() const {
    const std::string log = Log();
    return log.substr(log.find('\n'));
  }

  TempDir dir;
  NullCanvas canvas;
  ScriptedPanel panel;
  Machine machine{canvas, panel};
  RunOptions options;
};

// A notch narrower than the tool: it must gouge, and the run does.
std::string NotchedBar() {
  NotchOutline outline;
  outline.notches = {{10000, 600, 1000}};
  return ProgramOf(outline);
}

// The window tells what must gouge before the run, the batch reads it after:
// the same warnings, and the run, its log and its gouges the same.
TEST(RunSession, WarningsBeforeTheRunOrAfterItGiveTheSameDraw) {
  for (const CorrectionSide side : {CorrectionSide::kLeft, CorrectionSide::kRight}) {
    SCOPED_TRACE(side == CorrectionSide::kLeft ? "links" : "rechts");
    SessionRig after("bar.CNC", NotchedBar(), side);
    after.machine.RunMode = true;
    const RunOutcome batch = RunSession(after.machine, after.options).Draw();

    SessionRig before("bar.CNC", NotchedBar(), side);
    before.machine.RunMode = true;
    std::vector<std::string> told;
    int eventsWhenTold = -1;
    const RunOutcome window =
        RunSession(before.machine, before.options)
            .Draw({.mustGougeBeforeRun = [&](const std::vector<std::string>& warnings) {
              told = warnings;
              eventsWhenTold = before.panel.processCount;
            }});
    EXPECT_EQ(eventsWhenTold, 0) << "told before the run began";
    EXPECT_EQ(told, window.gougeWarnings);
    EXPECT_EQ(window.gougeWarnings, batch.gougeWarnings);
    EXPECT_EQ(window.gougeSummary, batch.gougeSummary);
    EXPECT_EQ(window.statusText, batch.statusText);
    EXPECT_EQ(window.steps, batch.steps);
    EXPECT_EQ(before.LogBody(), after.LogBody());
    EXPECT_TRUE(side != CorrectionSide::kLeft || !batch.gouges.empty())
        << "the notch is gouged from outside";
  }
}

constexpr const char* kTwoTools =
    "(T1 D=6.35 CR=0 - flat end mill)\n(T2 D=3. CR=0 - flat end mill)\nG21\nT1 M6\n"
    "G1 X10 Z-1 F100\nT2 M6\nG1 X20\nG0 Z5\nM30\n";

// The program's tools take over unless the operator gave the radius, which
// then holds for the whole run, whatever tool changes a run before left.
TEST(RunSession, TakesTheProgramsToolsUnlessTheRadiusWasGiven) {
  for (const bool given : {false, true}) {
    SCOPED_TRACE(given ? "radius given" : "no radius given");
    SessionRig rig("tools.ngc", kTwoTools, CorrectionSide::kOff);
    rig.machine.RunMode = true;
    rig.machine.ToolChanges = {{0, "99"}};
    rig.options.radiusGiven = given;
    std::string shown;
    RunSession session(rig.machine, rig.options);
    const RunOutcome outcome = session.Draw({.showRadius = [&](const std::string& text) {
      shown = text;
      rig.panel.radiusTenthsText = text;
    }});
    ASSERT_EQ(outcome.end, RunEnd::kCompleted);
    if (given) {
      EXPECT_EQ(shown, "");
      EXPECT_EQ(outcome.toolNote, "");
      EXPECT_TRUE(rig.machine.ToolChanges.empty());
      EXPECT_EQ(rig.Log().find("Tool change"), std::string::npos);
    } else {
      EXPECT_EQ(shown, "31.75");
      EXPECT_EQ(session.Options().radiusTenthsText, "31.75");
      EXPECT_EQ(outcome.toolNote,
                "DrillRadius 31.75 from line 1 \"T1 D=6.35 CR=0 - flat end mill\", 1 later "
                "tool change");
      ASSERT_EQ(rig.machine.ToolChanges.size(), 1u);
      EXPECT_EQ(rig.machine.ToolChanges[0].RadiusText, "15");
      EXPECT_NE(rig.Log().find("Tool change: DrillRadius 15 = "), std::string::npos);
    }
  }
}

// STOP, NextPos and STEP/RUN reach the run through the session.
TEST(RunSession, TheOperatorsRequestsReachTheRun) {
  SessionRig rig("bar.CNC", NotchedBar(), CorrectionSide::kLeft);
  RunSession session(rig.machine, rig.options);
  session.SetRunMode(false);
  int nextPos = 0;
  rig.panel.onProcessMessages = [&](int) {
    if (nextPos < 3) {
      ++nextPos;
      session.NextPos();
    } else if (nextPos == 3) {
      ++nextPos;
      session.SetRunMode(true);
    } else {
      session.Stop();
    }
  };
  const RunOutcome outcome = session.Draw();
  EXPECT_EQ(outcome.end, RunEnd::kStopped);
  EXPECT_TRUE(rig.machine.RunMode);
  EXPECT_FALSE(rig.machine.StopRequest) << "a STOP is spent by the run it ended";
}

}  // namespace
