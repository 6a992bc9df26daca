/*
 * Checks the circle stepper by driving it step by step and comparing drawn positions, log, status
 * marks and readout calls with fixed expectations. Some tests run the eight quarter passes
 * directly and look at where the traced point ends each one. The others set up an arc and let
 * StepCircle find the start and the end, follow the trace in between and close the remaining gap
 * with a straight line. Drawn positions pile up in the canvas, so a test that makes several runs
 * clears them before it counts again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "motion/motion_fixture.h"

namespace {

// The quarter passes step by step, as the reference stepper makes them: the
// tests count the drawn steps.
class CircleTest : public MotionTest {
 protected:
  CircleTest() { m.StepCirclesOneByOne = true; }

  // An arc about centre with radius r, from the tool's position to target.
  void SetArc(Point2 centre, int32_t r, int32_t dir, Point3 pen, Point2 target) {
    // Sets the geometry and the tool only. The end height is not part of it: each test hands that
    // to StepCircle, and a value equal to pen.Z gives a flat arc.
    center = centre;
    circleRadius = r;
    circleDir = dir;
    m.PenPos = pen;
    m.AimAt(target);
  }

  // Runs the eight passes of the pass table one by one, with the tool
  // standing on the trace's start so that it copies every step, and returns
  // the step count and the end point (from the centre) of each pass.
  struct PassEnd {
    size_t steps;
    int32_t x, y;
    bool operator==(const PassEnd&) const = default;
  };
  // Since StepCircle is bypassed, the stepper's state is reset by hand here, or flags and counters
  // of the previous radius would carry over. The target at 1 << 20 is out of reach of the circles
  // drawn, so the end is not met and all eight passes, two full turns, run through. With DeltaZ at
  // 0 the tool keeps its height.
  std::vector<PassEnd> RunPasses(int32_t r, int32_t dir) {
    SetArc({0, 0}, r, dir, {r, 0, 1}, {1 << 20, 1 << 20});
    circleStepper.Traced = {r, 0};
    circleStepper.StartFound = false;
    circleStepper.StopFound = false;
    circleStepper.CircSteps = 0;
    circleStepper.DeltaZ = 0;
    const StepBits forward = CircleStepper::DirTable[dir];
    const StepBits backward = CircleStepper::DirTable[dir ^ 1];
    const ArcMove arc = Arc();
    MachineRun run(m);
    std::vector<PassEnd> ends;
    // Passes alternate between A, which goes from the X axis to the Y axis, and B, which goes back
    // to the X axis. X runs down for two passes and up for two; Y uses forward, backward,
    // backward, forward. For dir 0 that leads from (r, 0) over (0, r), (-r, 0) and (0, -r) back to
    // (r, 0); dir 1 swaps the two Y directions.
    for (int pass = 0; pass < 8; ++pass) {
      const size_t before = canvas.positions.size();
      switch (pass % 4) {
        case 0:
          circleStepper.QuadrantA(arc, run.run, 2, forward);
          break;
        case 1:
          circleStepper.QuadrantB(arc, run.run, 2, backward);
          break;
        case 2:
          circleStepper.QuadrantA(arc, run.run, 1, backward);
          break;
        case 3:
          circleStepper.QuadrantB(arc, run.run, 1, forward);
          break;
      }
      // The canvas gives the steps of this pass alone by difference, while the end point is read
      // from the traced point, not from the tool.
      ends.push_back(
          {canvas.positions.size() - before, circleStepper.Traced.X, circleStepper.Traced.Y});
    }
    return ends;
  }
};

// A quarter of radius 100 needs 100 moves in X and 100 in Y; done in 141 steps, 59 of them move
// both axes at once.
TEST_F(CircleTest, PassesOfRadius100EndOnTheAxesInBothDirections) {
  using E = PassEnd;
  const std::vector<PassEnd> counterClockwise{{141, 0, 100},  {141, -100, 0}, {141, 0, -100},
                                              {141, 100, 0},  {141, 0, 100},  {141, -100, 0},
                                              {141, 0, -100}, {141, 100, 0}};
  EXPECT_EQ(RunPasses(100, 0), counterClockwise);
  canvas.positions.clear();
  const std::vector<PassEnd> clockwise{E{141, 0, -100}, E{141, -100, 0}, E{141, 0, 100},
                                       E{141, 100, 0},  E{141, 0, -100}, E{141, -100, 0},
                                       E{141, 0, 100},  E{141, 100, 0}};
  EXPECT_EQ(RunPasses(100, 1), clockwise);
}

TEST_F(CircleTest, TracedPointStaysWithinOneStepOfTheCircle) {
  for (const int32_t r : {8, 9, 10, 17, 100, 101, 999, 2000}) {
    for (const int32_t dir : {0, 1}) {
      canvas.positions.clear();
      const std::vector<PassEnd> ends = RunPasses(r, dir);
      // Only the sign of the Y axis crossings depends on the direction; the X axis crossings are
      // the same both ways round.
      const int32_t turn = dir == 0 ? 1 : -1;
      const std::vector<std::pair<int32_t, int32_t>> axes{
          {0, turn * r}, {-r, 0}, {0, -turn * r}, {r, 0}};
      for (size_t pass = 0; pass < ends.size(); ++pass) {
        EXPECT_EQ(ends[pass].x, axes[pass % 4].first) << "R " << r << " pass " << pass + 1;
        EXPECT_EQ(ends[pass].y, axes[pass % 4].second) << "R " << r << " pass " << pass + 1;
      }
      for (const Point3& p : canvas.positions) {
        ASSERT_LT(std::fabs(std::hypot(double(p.X), double(p.Y)) - r), 1.0)
            << "R " << r << " at " << p.X << ", " << p.Y;
      }
    }
  }
}

// Very small circles may miss the axis point between passes, so only the return to (r, 0) after
// each full turn is required. Radius 7 shows it: its first pass takes 10 steps and ends at (0, 8),
// not (0, 7).
TEST_F(CircleTest, SmallRadiiComeBackEveryFourthPass) {
  for (const int32_t r : {1, 2, 3, 4, 5, 7}) {
    for (const int32_t dir : {0, 1}) {
      canvas.positions.clear();
      const std::vector<PassEnd> ends = RunPasses(r, dir);
      EXPECT_EQ(ends[3].x, r) << r;
      EXPECT_EQ(ends[3].y, 0) << r;
      EXPECT_EQ(ends[7].x, r) << r;
      EXPECT_EQ(ends[7].y, 0) << r;
    }
  }
  canvas.positions.clear();
  EXPECT_EQ(RunPasses(7, 0)[0], (PassEnd{10, 0, 8}));
}

// The start is still (r, 0), here at or left of the centre, and each turn must come back to it
// although every pass is only two steps long.
TEST_F(CircleTest, RadiusZeroOrLessMakesTwoStepsAPass) {
  for (const int32_t r : {0, -1, -5, -2000000000}) {
    canvas.positions.clear();
    m.OffSetX = std::min(-100000, r - 100);  // keep the steps on the surface
    const std::vector<PassEnd> ends = RunPasses(r, 0);
    for (const PassEnd& end : ends) EXPECT_EQ(end.steps, 2u) << r;
    EXPECT_EQ(ends[3].x, r) << r;
    EXPECT_EQ(ends[3].y, 0) << r;
    EXPECT_EQ(ends[7].x, r) << r;
    EXPECT_EQ(ends[7].y, 0) << r;
  }
}

// A whole turn is 4 x 141 = 564 steps. The end counts as met two steps before it, so the arc makes
// 562 and leaves the tool at (100, -2); the closing line adds the 2 missing steps in Y.
TEST_F(CircleTest, FullCircleFromTheTraceStartStopsTwoStepsEarlyAndCloses) {
  m.LivePass = true;
  SetArc({0, 0}, 100, 0, {100, 0, -1}, {100, 0});
  StepCircle(-1);
  EXPECT_EQ(canvas.positions.size(), 562u + 2u);
  EXPECT_EQ(Log(),
            LogLines({"Circle:   100     0 to    100     0 KR:100 DR:0", "Center:     0     0",
                      "PenPos:   100    -2 -1", "Insert Line after Circle",
                      "LineTo:     0     2  0", "PenPos:   100     0 -1"}));
  EXPECT_EQ(panel.statusText, "");
  EXPECT_FALSE(m.NoWait);
}

// The trace meets the start while still two steps short of it, and the end likewise one turn
// later. Both leads cancel out: the tool copies exactly 564 steps, stands on the end point, and no
// closing line is logged. DR shows 50 for a CorrOffset of -50, yet the path keeps radius 100.
TEST_F(CircleTest, StartMetTwoStepsEarlyKeepsTheToolOnTheEndPoint) {
  m.LivePass = true;
  m.CorrOffset = -50;
  SetArc({0, 0}, 100, 0, {0, 100, -1}, {0, 100});
  StepCircle(-1);
  EXPECT_EQ(canvas.positions.size(), 564u);
  EXPECT_EQ(Log(), LogLines({"Circle:     0   100 to      0   100 KR:100 DR:50",
                             "Center:     0     0", "PenPos:     0   100 -1"}));
  EXPECT_EQ(panel.calls.back(), 'P');  // the wait, in RUN mode
}

// The end lies two steps past the start and would be met at once. It has to be passed over the
// first time; after 564 steps the tool is back at (100, 0), two steps short, and the line makes
// the last 2.
TEST_F(CircleTest, ArcShorterThanFiveStepsGoesOnForAFullTurn) {
  SetArc({0, 0}, 100, 0, {100, 0, -1}, {100, 2});
  StepCircle(-1);
  EXPECT_EQ(canvas.positions.size(), 564u + 2u);
  EXPECT_EQ(m.PenPos.X, 100);
  EXPECT_EQ(m.PenPos.Y, 2);
}

// Ten Z steps over 141 steps are 14.1 apart, the first after half that distance: 7.05, hence in
// step 8, with the tool at (100, 7) in the record before it. The last is due near step 134, before
// the arc stops two steps short of its end.
TEST_F(CircleTest, HelixSpreadsZOverTheToolSteps) {
  m.LivePass = true;
  SetArc({0, 0}, 100, 0, {100, 0, 0}, {0, 100});
  arcSteps = 141;
  StepCircle(-10);
  const std::vector<int> flags = StepFlags({100, 0, 0});
  std::vector<size_t> zSteps;
  for (size_t i = 0; i < flags.size(); ++i) {
    if (flags[i] & 32) zSteps.push_back(i + 1);
  }
  ASSERT_EQ(zSteps.size(), 10u);
  EXPECT_EQ(zSteps.front(), 8u);
  EXPECT_EQ(m.PenPos.Z, -10);
  // One "PenPos:" record before each Z step, with the position before it.
  const std::string log = Log();
  EXPECT_NE(log.find("Center:     0     0\r\nPenPos:   100     7  0\r\nPenPos:"), std::string::npos)
      << log;
  size_t records = 0;
  for (size_t at = log.find("PenPos:"); at != std::string::npos; at = log.find("PenPos:", at + 1)) {
    ++records;
  }
  EXPECT_EQ(records, 10u + 1u + 1u);  // the Z steps, the circle's end, the closing line's end
}

struct MissCase {
  const char* name;
  Point3 pen;
  Point2 target;
  const char* status;
  std::vector<std::string> log;
};

class CircleMissTest : public CircleTest, public testing::WithParamInterface<MissCase> {};

// StatusMarks starts with "E-" to show that new marks are appended to the old ones: a missed start
// adds "A-", a missed end adds "E-".
TEST_P(CircleMissTest, MarksTheMissAndClosesWithALine) {
  const MissCase& c = GetParam();
  m.LivePass = true;
  m.StatusMarks = "E-";
  SetArc({0, 0}, 100, 1, c.pen, c.target);
  StepCircle(c.pen.Z);
  EXPECT_EQ(m.PenPos.X, c.target.X);
  EXPECT_EQ(m.PenPos.Y, c.target.Y);
  EXPECT_EQ(panel.statusText, c.status);
  std::string expected;
  for (const std::string& line : c.log) expected += line + "\r\n";
  EXPECT_EQ(Log(), expected);
}

// In the first case the target is on the circle, but the end is not found either as long as the
// start is missing; the tool stays at (5, 5) and the line does the whole way. In the second the
// tool keeps its offset of -2 in X from the trace, so it ends at 98 when the trace ends at 100,
// and the line covers -48, 50.
INSTANTIATE_TEST_SUITE_P(
    Misses, CircleMissTest,
    testing::Values(
        MissCase{"StartNotFound",
                 {5, 5, 3},
                 {0, -100},
                 "E-A-E-",
                 {"Circle:     5     5 to      0  -100 KR:100 DR:0", "Center:     0     0",
                  "Start not found!", "Stop not found!", "PenPos:     5     5  3",
                  "Insert Line after Circle", "LineTo:    -5  -105  0", "PenPos:     0  -100  3"}},
        MissCase{"StopNotFound",
                 {0, -100, 3},
                 {50, 50},
                 "E-E-",
                 // met 2 steps early: the tool follows 2 steps behind the traced
                 // point to the end of the eighth pass
                 {"Circle:     0  -100 to     50    50 KR:100 DR:0", "Center:     0     0",
                  "Stop not found!", "PenPos:    98     0  3", "Insert Line after Circle",
                  "LineTo:   -48    50  0", "PenPos:    50    50  3"}}),
    [](const testing::TestParamInfo<MissCase>& caseInfo) { return caseInfo.param.name; });

// Bits 1 and 2 are X up and down, 4 and 8 are Y up and down. One step from each pass cancels out
// over a turn, so the tool is back at (100, 0). The closing line is logged but makes no step.
TEST_F(CircleTest, StopAlreadySetLetsEachPassMakeItsFirstStep) {
  m.LivePass = true;
  m.RunMode = false;
  m.StopRequest = true;
  SetArc({0, 0}, 100, 0, {100, 0, -1}, {0, 100});
  StepCircle(-1);
  const std::vector<int> flags{4, 2, 8, 1, 4, 2, 8, 1};
  EXPECT_EQ(StepFlags({100, 0, -1}), flags);
  EXPECT_EQ(Log(),
            LogLines({"Circle:   100     0 to      0   100 KR:100 DR:0", "Center:     0     0",
                      "Stop not found!", "PenPos:   100     0 -1", "Insert Line after Circle",
                      "LineTo:  -100   100  0", "PenPos:   100     0 -1"}));
}

// Five steps lead to (100, 5). The seven later passes add one step each: X down, Y down, X up, Y
// up, X down, Y down, X up, which ends at (100, 4).
TEST_F(CircleTest, StopDuringTheArcEndsThePassAndLetsTheRestStartOnce) {
  m.LivePass = true;
  m.RunMode = false;
  m.ShownPos = {100, 0, -1};
  SetArc({0, 0}, 100, 0, {100, 0, -1}, {0, 100});
  // Every tool step changes a whole unit: the operator presses STOP in the
  // readout refresh of the fifth step.
  panel.onProcessMessages = [&](int count) {
    if (count == 5) m.StopRequest = true;
  };
  StepCircle(-1);
  EXPECT_EQ(canvas.positions.size(), 5u + 7u);
  EXPECT_EQ(panel.calls, std::string(12, 'P'));
  EXPECT_EQ(Log(),
            LogLines({"Circle:   100     0 to      0   100 KR:100 DR:0", "Center:     0     0",
                      "Stop not found!", "PenPos:   100     4 -1", "Insert Line after Circle",
                      "LineTo:  -100    96  0", "PenPos:   100     4 -1"}));
}

TEST_F(CircleTest, PreviewDrawsTheArcAndTheClosingLineSilently) {
  m.RunMode = false;
  SetArc({0, 0}, 100, 0, {100, 0, -1}, {100, 0});
  StepCircle(-1);
  EXPECT_EQ(canvas.positions.size(), 562u + 2u);
  EXPECT_EQ(Log(), "");
  EXPECT_EQ(panel.calls, "");
  EXPECT_EQ(panel.positionText, "");

  // A missed start leaves no mark in the status text either when previewing.
  SetArc({0, 0}, 100, 0, {5, 5, -1}, {100, 0});
  StepCircle(-1);
  EXPECT_EQ(panel.statusText, "");
  EXPECT_EQ(m.PenPos.X, 100);
}

// Eight passes at this radius would take over 11 billion steps, hence the time limit. The start is
// reported as not found although the tool stands exactly on the circle, because nothing was
// traced.
TEST_F(CircleTest, HugeRadiusIsNotTracedButTheToolStillReachesTheEnd) {
  m.LivePass = true;
  const int32_t r = 1000000000;  // 10,000,000 units at G71
  SetArc({-r + 3, 0}, r, 0, {3, 0, -1}, {3, 5});
  const auto start = std::chrono::steady_clock::now();
  StepCircle(-1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(Log(), LogLines({"Circle:     3     0 to      3     5 KR:1000000000 DR:0",
                             "Center:-999999997     0", "Radius too large: circle not traced",
                             "Start not found!", "Stop not found!", "PenPos:     3     0 -1",
                             "Insert Line after Circle", "LineTo:     0     5  0",
                             "PenPos:     3     5 -1"}));
  EXPECT_EQ(panel.statusText, "A-E-");
}

// A radius of 2^31 steps wraps round to -2^31: its registers would wrap
// again in every pass, so it is not traced, nor is the one next to it.
TEST_F(CircleTest, RadiiThatWrapRoundAreNotTraced) {
  m.LivePass = true;
  for (const int32_t r : {INT32_MIN, INT32_MIN + 1}) {
    SCOPED_TRACE(r);
    SetArc({0, 0}, r, 0, {3, 0, -1}, {3, 5});
    StepCircle(-1);
    EXPECT_EQ(m.StepsSpent, 5u);  // the closing line's
    EXPECT_NE(Log().find("Radius too large: circle not traced"), std::string::npos);
    // Steps add up over runs, so the count is cleared for the next radius and for the run after
    // the loop.
    m.StepsSpent = 0;
  }
  // The first radius above the two refused ones is traced with two steps a pass. The tool does not
  // follow, yet the traced steps are spent: 16 of them, plus 5 for the line, make 21.
  SetArc({0, 0}, INT32_MIN + 2, 0, {3, 0, -1}, {3, 5});
  StepCircle(-1);
  EXPECT_EQ(m.StepsSpent, 8u * 2u + 5u);
}

// The closing line would bring the tool to the target even without a trace, so it is the two flags
// that prove the circle was really followed.
TEST_F(CircleTest, LargestTracedRadiusIsStillTracedExactly) {
  const int32_t r = 1000000;
  SetArc({0, 0}, r, 1, {r, 0, 1}, {0, -r});
  StepCircle(1);
  EXPECT_EQ(m.PenPos.X, 0);
  EXPECT_EQ(m.PenPos.Y, -r);
  EXPECT_TRUE(circleStepper.StartFound);
  EXPECT_TRUE(circleStepper.StopFound);
}

}  // namespace
