// The circle stepper in jumps against the quarter passes made step by step:
// random arcs and helices of every size, in every octant and view, run on two
// machines that differ only in the stepper, must leave the same pixels,
// positions, registers, readout, budget and log.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "core/machine.h"
#include "motion/jump_rig.h"

namespace {

struct Random {
  std::mt19937 engine;
  int64_t Pick(int64_t lo, int64_t hi) {
    return std::uniform_int_distribution<int64_t>(lo, hi)(engine);
  }
  bool OneIn(int64_t n) { return Pick(1, n) == 1; }
};

// Radii from the ones stepped one by one to the largest traced, and beyond.
int32_t RandomRadius(Random& random) {
  const int64_t kind = random.Pick(0, 39);
  if (kind == 0) return static_cast<int32_t>(random.Pick(-5, 15));
  if (kind <= 6) return static_cast<int32_t>(random.Pick(16, 40));
  if (kind == 7) return static_cast<int32_t>(random.Pick(200000, 1000000));
  if (kind == 8) return static_cast<int32_t>(random.Pick(1000000, 1000100));
  if (kind <= 11) return static_cast<int32_t>(random.Pick(5000, 50000));
  return static_cast<int32_t>(random.Pick(40, 5000));
}

// A point at the given angle on the circle, moved by up to 2 steps along one
// axis so that the meeting tests find it, or not, in every way.
Point2 OnCircle(Point2 center, int32_t r, double angle, Random& random) {
  Point2 p{WrapAdd(center.X, static_cast<int32_t>(std::lround(r * std::cos(angle)))),
           WrapAdd(center.Y, static_cast<int32_t>(std::lround(r * std::sin(angle))))};
  const int32_t jitter = static_cast<int32_t>(random.Pick(-3, 3));
  if (random.OneIn(2)) {
    p.X = WrapAdd(p.X, jitter);
  } else {
    p.Y = WrapAdd(p.Y, jitter);
  }
  return p;
}

// The StepTotal an arc inherits from the line before it, which paces its Z:
// on a large circle a Z step at almost every step would only fill the log.
uint32_t RandomStepTotal(int32_t r, Random& random) {
  if (r >= 5000) return static_cast<uint32_t>(random.Pick(100000, UINT32_MAX));
  switch (random.Pick(0, 5)) {
    case 0:
      return 0;
    case 1:
      return uint32_t{1} << 31;
    case 2:
      return static_cast<uint32_t>(random.Pick(0, UINT32_MAX));
    case 3:
      return static_cast<uint32_t>(random.Pick(1, 20));
    default:
      return static_cast<uint32_t>(random.Pick(1, 100000));
  }
}

// The end height: the same, a few units across 0, far, or half the 32-bit
// circle away.
int32_t RandomZEnd(int32_t z, int32_t r, Random& random) {
  switch (random.Pick(0, 9)) {
    case 0:
    case 1:
    case 2:
      return static_cast<int32_t>(random.Pick(-20, 20));
    case 3:
      return r < 5000 ? static_cast<int32_t>(random.Pick(-100000000, 100000000)) : z;
    case 4:
      return WrapAdd(z, INT32_MIN);
    default:
      return z;
  }
}

TEST(CircleJumps, RandomArcsMatchTheStepByStepPasses) {
  TempDir dir;
  Random random{std::mt19937(20270117)};
  for (int run = 0; run < 150; ++run) {
    SCOPED_TRACE(testing::Message() << "run " << run);
    const int width = static_cast<int>(random.Pick(1, 120));
    const int height = static_cast<int>(random.Pick(1, 90));
    const int32_t firstRadius = RandomRadius(random);
    MoveSetup setup;
    // The first arc about whole on the surface, or far smaller or larger.
    const Single scales[] = {Single(60.0 / std::max(1, std::abs(firstRadius))),
                             0.0003f,
                             0.0071f,
                             0.08f,
                             1.0f,
                             3.7f,
                             -0.02f};
    setup.scale = scales[random.Pick(0, 6)];
    setup.start = {static_cast<int32_t>(random.Pick(-3000000, 3000000)),
                   static_cast<int32_t>(random.Pick(-3000000, 3000000)),
                   static_cast<int32_t>(random.Pick(-3, 3))};
    // Coordinates, differences from the offset and pixel products that wrap
    // around 32 bits on the way.
    if (random.OneIn(6)) setup.start.X = static_cast<int32_t>(INT32_MAX - random.Pick(0, 300000));
    if (random.OneIn(6)) setup.start.Y = static_cast<int32_t>(INT32_MIN + random.Pick(0, 300000));
    const int32_t reach = static_cast<int32_t>(std::min(1e9f, std::abs(140 / setup.scale)));
    setup.offsetX = WrapAdd(setup.start.X, static_cast<int32_t>(random.Pick(-reach, reach / 4)));
    setup.offsetY = WrapAdd(setup.start.Y, static_cast<int32_t>(random.Pick(-reach, reach / 4)));
    if (random.OneIn(8)) setup.offsetX = static_cast<int32_t>(INT32_MIN + random.Pick(0, 3000000));
    if (random.OneIn(8)) setup.scale = 2500.0f;
    const int32_t stepsPerUnit[] = {1, 39, 100};
    setup.stepsPerUnit = stepsPerUnit[random.Pick(0, 2)];
    setup.cutWidth =
        random.OneIn(2)
            ? 1
            : static_cast<int32_t>(random.Pick(2, 15) / std::max(1e-9f, std::abs(setup.scale)));
    setup.startColor = random.OneIn(2) ? kBlue : kRed;
    setup.startWidth = random.OneIn(2) ? 1 : setup.cutWidth;
    setup.shown = {static_cast<int32_t>(random.Pick(-2, 2)),
                   static_cast<int32_t>(random.Pick(-2, 2)),
                   static_cast<int32_t>(random.Pick(-1, 1))};
    setup.spent = 0;
    setup.budget = Machine::kDefaultStepBudget;
    // The budget runs out somewhere in the arcs.
    if (random.OneIn(4)) setup.budget = static_cast<uint64_t>(random.Pick(0, 3000000));

    Rig jumps(dir, "J.LOG", width, height, false);
    Rig reference(dir, "R.LOG", width, height, true);
    setup.Apply(jumps.m);
    setup.Apply(reference.m);
    for (int arc = 0; arc < 3 && !reference.m.StopRequest; ++arc) {
      const int32_t r = arc == 0 ? firstRadius : RandomRadius(random);
      const Point2 pen{jumps.m.PenPos.X, jumps.m.PenPos.Y};
      // The tool on the circle, or far from it.
      const Point2 center = random.OneIn(10)
                                ? Point2{WrapAdd(pen.X, static_cast<int32_t>(random.Pick(-99, 99))),
                                         WrapAdd(pen.Y, static_cast<int32_t>(random.Pick(-99, 99)))}
                                : OnCircle(pen, r, random.Pick(0, 6283) / 1000.0, random);
      const double startAngle =
          std::atan2(double(WrapSub(pen.Y, center.Y)), double(WrapSub(pen.X, center.X)));
      const Point2 target =
          random.OneIn(10)
              ? Point2{WrapAdd(center.X, 7), WrapAdd(center.Y, -5)}
              : OnCircle(center, r, startAngle + random.Pick(-7000, 7000) / 1000.0, random);
      const int32_t dir01 = static_cast<int32_t>(random.Pick(0, 1));
      const uint32_t stepTotal = RandomStepTotal(r, random);
      const int32_t zEnd = RandomZEnd(jumps.m.PenPos.Z, r, random);
      const bool live = !random.OneIn(5);
      SCOPED_TRACE(testing::Message()
                   << "arc " << arc << " R " << r << " about " << center.X << ", " << center.Y
                   << " from " << pen.X << ", " << pen.Y << " to " << target.X << ", " << target.Y
                   << " dir " << dir01 << " Z " << jumps.m.PenPos.Z << " to " << zEnd
                   << " StepTotal " << stepTotal << (live ? "" : " preview"));
      for (Rig* rig : {&jumps, &reference}) {
        Machine& m = rig->m;
        rig->center = center;
        rig->circleRadius = r;
        rig->circleDir = dir01;
        m.AimAt(target);
        rig->arcSteps = stepTotal;
        m.LivePass = live;
        rig->StepCircle(zEnd);
      }
      ExpectSameOutcome(jumps, reference);
      if (testing::Test::HasFailure()) return;
    }
  }
}

// STOP pressed while an arc is in jumps: the pass ends after the step where
// the operator's events ran, and every later pass makes its first step; the
// passes made one by one, stopped by the budget right after the same step,
// leave the same picture, positions, registers and log, but for the budget's
// record.
TEST(CircleJumps, StopDuringAnArcEndsItWhereThePassesWouldHaveStood) {
  TempDir dir;
  const MoveSetup setup{0.003f, -30000, -30000,         100,       1500,
                        kBlue,  1,      {40000, 0, -1}, {0, 0, 0}, Machine::kDefaultStepBudget,
                        0};
  const auto arc = [](Rig& rig) {
    Machine& m = rig.m;
    rig.center = {20000, 0};
    rig.circleRadius = 20000;
    rig.circleDir = 1;
    m.AimAt({20000, -20000});
    rig.arcSteps = 500;
    rig.StepCircle(-3);
  };
  Rig jumps(dir, "J.LOG", 200, 150, false);
  setup.Apply(jumps.m);
  uint64_t stoppedAfter = 0;
  int rounds = 0;
  jumps.panel.onProcessMessages = [&](int) {
    if (++rounds == 40) {
      jumps.m.StopRequest = true;
      stoppedAfter = jumps.m.StepsSpent;
    }
  };
  arc(jumps);
  ASSERT_TRUE(jumps.m.StopRequest);
  ASSERT_GT(stoppedAfter, 1000u);

  MoveSetup limited = setup;
  limited.budget = stoppedAfter - 1;
  Rig reference(dir, "R.LOG", 200, 150, true);
  limited.Apply(reference.m);
  arc(reference);
  std::string referenceLog = reference.Log();
  const std::string record = "Step limit reached: run stopped\r\n";
  ASSERT_NE(referenceLog.find(record), std::string::npos);
  referenceLog.erase(referenceLog.find(record), record.size());
  EXPECT_EQ(jumps.Log(), referenceLog);
  ExpectSameOutcome(jumps, reference, false);
}

}  // namespace
