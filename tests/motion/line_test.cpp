/*
 * Checks how a line move is split into single steps, and how the machine logs it, refreshes the
 * readout and waits for the operator afterwards. A test places the tool, aims the machine and then
 * calls StepLine, which takes its X and Y target from the aim, so AimAt has to come first. The
 * results are read back from the positions recorded at each drawn step, the log text, and a string
 * of P and W marking which kind of event processing ran. Operator actions are played from the
 * panel's callback, which runs inside that processing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "drive/offset_move.h"
#include "motion/motion_fixture.h"

namespace {

struct LeadCase {
  int32_t dx, dy, dz;
  char lead;
};

// X wins every tie it is part of, and Z beats Y, so Y leads only when strictly longer than both:
// 2, 5, 5 goes to Z but 2, 5, 4 to Y. The return value is the distance along the chosen axis.
TEST(ChooseLead, TiesGoToXThenZThenY) {
  LineStepper m;
  for (const LeadCase c : {LeadCase{0, 0, 0, 'X'}, LeadCase{5, 5, 5, 'X'}, LeadCase{5, 5, 2, 'X'},
                           LeadCase{5, 2, 5, 'X'}, LeadCase{2, 5, 5, 'Z'}, LeadCase{2, 5, 4, 'Y'},
                           LeadCase{2, 4, 5, 'Z'}, LeadCase{6, 4, 5, 'X'}}) {
    m.DeltaX = c.dx;
    m.DeltaY = c.dy;
    m.DeltaZ = c.dz;
    const int32_t lead = m.ChooseLead();
    SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy << " " << c.dz);
    EXPECT_EQ(m.LeadX, c.lead == 'X');
    EXPECT_EQ(m.LeadY, c.lead == 'Y');
    EXPECT_EQ(m.LeadZ, c.lead == 'Z');
    EXPECT_EQ(lead, c.lead == 'X' ? c.dx : c.lead == 'Y' ? c.dy : c.dz);
  }
}

struct PatternCase {
  Point3 from;
  Point3 to;
  // One entry per drawn step, a sum of 1 or 2 for X up or down, 4 or 8 for Y and 16 or 32 for Z.
  // From 0, 0 to 5, 2 gives 1, 5, 1, 5, 1: X steps five times and Y joins on the second and
  // fourth.
  std::vector<int> flags;
};

class LinePatternTest : public MotionTest, public testing::WithParamInterface<PatternCase> {};

TEST_P(LinePatternTest, EmitsTheStepsOfTheDifferentialAnalyser) {
  const PatternCase& c = GetParam();
  m.PenPos = c.from;
  m.AimAt({c.to.X, c.to.Y});
  StepLine(c.to.Z);
  EXPECT_EQ(StepFlags(c.from), c.flags);
  EXPECT_EQ(m.PenPos.X, c.to.X);
  EXPECT_EQ(m.PenPos.Y, c.to.Y);
  EXPECT_EQ(m.PenPos.Z, c.to.Z);
  // A finished move leaves the counter at -1 rather than 0, even the empty move that draws no
  // step.
  EXPECT_EQ(lineStepper.StepsLeft, -1);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, LinePatternTest,
    testing::Values(PatternCase{{0, 0, 10}, {5, 2, 10}, {1, 5, 1, 5, 1}},
                    PatternCase{{0, 0, 10}, {6, 1, 10}, {1, 1, 5, 1, 1, 1}},
                    PatternCase{{0, 0, 10}, {-5, 2, 10}, {2, 6, 2, 6, 2}},
                    // Z leads the tie with Y
                    PatternCase{{0, 0, 0}, {3, 7, 7}, {20, 21, 20, 21, 20, 21, 20}},
                    PatternCase{{4, 4, 10}, {4, 4, 7}, {32, 32, 32}},
                    PatternCase{{0, 0, 10}, {3, -3, 10}, {9, 9, 9}},
                    PatternCase{{7, -7, 1}, {7, -7, 1}, {}},
                    // a long shallow move spreads the minor axes evenly
                    PatternCase{{0, 0, 1}, {-10, -3, -1}, {2, 10, 34, 2, 10, 2, 2, 34, 10, 2}}));

TEST_F(MotionTest, LineMoveInTheSimulationPassIsLogged) {
  m.LivePass = true;
  m.PenPos = {0, 0, 10};
  m.AimAt({1000, 0});
  StepLine(-2);
  // The first record holds the distances, so Z from 10 to -2 reads -12; the second holds the
  // position reached.
  EXPECT_EQ(Log(), LogLines({"LineTo:  1000     0 -12", "PenPos:  1000     0 -2"}));
  EXPECT_EQ(panel.positionText, "1000.00   0.00 -2");
}

TEST_F(MotionTest, EmptyMoveIsLoggedAndWaitedFor) {
  m.LivePass = true;
  m.RunMode = false;
  m.PenPos = {7, 8, 10};
  // With the shown position equal to the tool's, no readout refresh is due, so the single P below
  // can only come from the wait.
  m.ShownPos = {7, 8, 10};
  m.AimAt({7, 8});
  panel.onProcessMessages = [&](int) { m.NextPosRequest = true; };
  StepLine(10);
  EXPECT_EQ(Log(), LogLines({"LineTo:     0     0  0", "PenPos:     7     8 10"}));
  EXPECT_TRUE(canvas.segments.empty());
  EXPECT_EQ(panel.calls, "P");
  EXPECT_FALSE(m.NextPosRequest);
}

TEST_F(MotionTest, StopBeforeTheMoveStillWritesBothRecordsAndDoesNotWait) {
  m.LivePass = true;
  m.RunMode = false;
  m.StopRequest = true;
  m.PenPos = {0, 0, 10};
  m.ShownPos = {0, 0, 10};
  m.AimAt({50, 20});
  StepLine(10);
  EXPECT_TRUE(canvas.segments.empty());
  // The first record still gives the full distance asked for, while the second shows that the tool
  // never left its start.
  EXPECT_EQ(Log(), LogLines({"LineTo:    50    20  0", "PenPos:     0     0 10"}));
  EXPECT_EQ(panel.calls, "");
}

TEST_F(MotionTest, StopDuringTheMoveEndsItAfterTheStepThatSawIt) {
  m.LivePass = true;
  m.RunMode = false;
  m.PenPos = {0, 0, 10};
  m.ShownPos = {0, 0, 10};
  m.AimAt({50, 20});
  // Every step changes the whole units: each refresh lets the operator in.
  panel.onProcessMessages = [&](int count) {
    if (count == 3) m.StopRequest = true;
  };
  StepLine(10);
  EXPECT_EQ(canvas.positions.size(), 3u);
  // The third refresh belongs to the third step, which is completed before the move ends: X has
  // made 3 steps and Y 1. No fourth P follows, so the wait is skipped after STOP.
  EXPECT_EQ(Log(), LogLines({"LineTo:    50    20  0", "PenPos:     3     1 10"}));
  EXPECT_EQ(panel.calls, "PPP");
}

TEST_F(MotionTest, NextPosPressedDuringTheMoveEndsTheWaitAfterOneRound) {
  m.LivePass = true;
  m.RunMode = false;
  m.StepsPerUnit = 100;
  m.PenPos = {0, 0, 10};
  m.ShownPos = {0, 0, 10};
  m.AimAt({120, 0});
  panel.onProcessMessages = [&](int count) {
    if (count == 1) m.NextPosRequest = true;
  };
  StepLine(10);
  // One refresh at X 51 (0.51 rounds to 1; the end, 1.20, still shows as
  // 0.51), then the wait's single round.
  EXPECT_EQ(panel.calls, "PP");
  EXPECT_FALSE(m.NextPosRequest);
  EXPECT_EQ(panel.positionText, "  0.51   0.00 10");
}

struct WaitCase {
  const char* name;
  // Rounds count from 1. The first only processes pending events (P), and later ones block for a
  // message (W), so acting in round 3 gives PWW.
  int round;    // the round of the wait in which the operator acts
  char action;  // 'N' NextPos, 'R' switch to RUN, 'S' STOP
  const char* calls;
  bool nextPosAfter;
};

class StepModeWaitTest : public MotionTest, public testing::WithParamInterface<WaitCase> {};

TEST_P(StepModeWaitTest, EndsOnTheOperatorsActionAndBlocksAfterTheFirstRound) {
  const WaitCase& c = GetParam();
  m.RunMode = false;
  panel.onProcessMessages = [&](int count) {
    if (count != c.round) return;
    if (c.action == 'N') m.NextPosRequest = true;
    if (c.action == 'R') m.RunMode = true;
    if (c.action == 'S') {
      m.NextPosRequest = true;
      m.StopRequest = true;
    }
  };
  m.StepModeWait();
  EXPECT_EQ(panel.calls, c.calls);
  EXPECT_EQ(m.NextPosRequest, c.nextPosAfter);
}

INSTANTIATE_TEST_SUITE_P(Actions, StepModeWaitTest,
                         testing::Values(WaitCase{"NextPosAtOnce", 1, 'N', "P", false},
                                         WaitCase{"NextPosLater", 3, 'N', "PWW", false},
                                         WaitCase{"RunLater", 2, 'R', "PW", false},
                                         // STOP with NextPos pressed in the same round: the NextPos
                                         // test comes first and consumes the press.
                                         WaitCase{"StopAndNextPos", 2, 'S', "PW", false}),
                         [](const testing::TestParamInfo<WaitCase>& caseInfo) {
                           return caseInfo.param.name;
                         });

TEST_F(MotionTest, StopPendingEndsTheWaitWithoutProcessingOrClearingNextPos) {
  m.RunMode = false;
  m.StopRequest = true;
  m.NextPosRequest = true;
  m.StepModeWait();
  EXPECT_EQ(panel.calls, "");
  // STOP is tested before a round processes anything, so an earlier NextPos press stays pending
  // here, unlike one made in the same round as STOP.
  EXPECT_TRUE(m.NextPosRequest);
}

TEST_F(MotionTest, StopPressedInTheWaitEndsItAtTheNextRound) {
  m.RunMode = false;
  panel.onProcessMessages = [&](int count) {
    if (count == 2) m.StopRequest = true;
  };
  m.StepModeWait();
  // STOP set during the second round is noticed before a third one starts.
  EXPECT_EQ(panel.calls, "PW");
}

// The log is kept in memory while nobody looks; when the wait blocks for the
// operator, the file holds every record of the move.
TEST_F(MotionTest, TheLogIsCompleteOnDiskWhileTheStepModeWaitBlocks) {
  class UnseenPanel : public WaitingPanel {
   public:
    bool ShowsRunNow() const override { return false; }
  } unseen;
  Machine machine(canvas, unseen);
  machine.Log.Create((logDir.Path() / "U.LOG").string());
  machine.LivePass = true;
  machine.StepsPerUnit = 100;
  machine.PenPos = {0, 0, 10};
  machine.ShownPos = {0, 0, 10};
  machine.AimAt({200, 0});
  // Snapshots of the file as it stands in each round. They are read directly, because the
  // fixture's Log() flushes first and would hide whether the machine had written the records
  // itself.
  std::vector<std::string> seen;
  unseen.onProcessMessages = [&](int count) {
    seen.push_back(ReadFileBytes(logDir.Path() / "U.LOG"));
    // The fourth call is the blocking round, so the last snapshot shows what the file held while
    // the wait blocked.
    if (count == 4) machine.NextPosRequest = true;
  };
  machine.StepLine(OffsetLineMove{machine.Aim(), machine.PenPos.Z});
  // Two readout changes (X 0.51 rounds to 1, 1.50 to 2: ties go to even),
  // then the wait: a first round that does not block, then a blocking one.
  // The readout keeps the decimals of its last change.
  ASSERT_EQ(unseen.calls, "PPPW");
  const std::string records = "LineTo:   200     0  0\r\nPenPos:   200     0 10\r\n";
  EXPECT_EQ(seen.back(), records);
  EXPECT_EQ(seen.front(), "");
  EXPECT_EQ(unseen.PositionText(), "  1.50   0.00 10");
}

TEST_F(MotionTest, RunModeWaitProcessesEventsOnce) {
  // The fixture starts in RUN mode, where the wait returns after one round without needing
  // NextPos.
  m.StepModeWait();
  EXPECT_EQ(panel.calls, "P");
}

TEST_F(MotionTest, NoWaitMovesAndLogsButDoesNotWait) {
  m.LivePass = true;
  m.RunMode = false;
  m.NoWait = true;
  m.PenPos = {0, 0, 10};
  m.ShownPos = {0, 0, 10};
  m.AimAt({0, 0});
  StepLine(12);
  EXPECT_EQ(Log(), LogLines({"LineTo:     0     0  2", "PenPos:     0     0 12"}));
  EXPECT_EQ(panel.calls, "PP");  // the readout refreshes at Z 11 and 12
  EXPECT_TRUE(m.NoWait);
}

TEST_F(MotionTest, PreviewMoveIsDrawnWithoutRecordsReadoutOrWait) {
  m.RunMode = false;
  m.PenPos = {0, 0, 10};
  m.AimAt({30, -40});
  StepLine(-5);
  // The longest distance sets the step count: Y needs 40 steps, and the 30 of X and 15 of Z fall
  // within them.
  EXPECT_EQ(canvas.positions.size(), 40u);
  EXPECT_EQ(Log(), "");
  EXPECT_EQ(panel.calls, "");
  EXPECT_EQ(panel.positionText, "");
}

}  // namespace
