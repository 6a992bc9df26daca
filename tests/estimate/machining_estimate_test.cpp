// The machining time and the extents of the cut, against small programs
// worked out by hand.
#include "estimate/machining_estimate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/origins_run.h"
#include "support/path_run.h"
#include "support/temp_dir.h"

namespace {

// A standard program: rapids to Z5 and over to X10, a plunge to Z-1.5 at
// F150, 20 mm at F600, a half circle of radius 10 at F600, a dwell of 2 s,
// the rapid back up.
TEST(MachiningEstimate, StandardProgramByHand) {
  ProgramOrigins origins;
  origins.standard = true;
  origins.lines = {{0, false, false, 0, 0},      {1, true, false, 0, 500},
                   {3, true, false, 0, 500},     {4, false, false, 150, -150},
                   {5, false, false, 600, -150}, {6, false, false, 600, -150},
                   {8, true, false, 0, 500}};
  origins.functions = {{2, 2, "M3 S12000"}, {6, 7, "G4 P2"}, {7, 9, "M5"}};
  TempDir dir;
  OriginsRun run(dir,
                 "G71\nG01 X0 Y0 Z5\nG01 X10 Y0 Z5\nG01 X10 Y0 Z-1.5\nG01 X30 Y0 Z-1.5\n"
                 "G02 X30 Y20 Z-1.5 I0 J10\nG01 X30 Y20 Z5\n",
                 origins);
  const MachiningEstimate estimate =
      EstimateMachining(run.machine().Path, run.machine().Origins, {});
  const double rapids = (5 + 10 + 6.5) / 5000.0;
  const double feeds = 6.5 / 150 + 20 / 600.0 + 10 * std::numbers::pi / 600;
  const double dwell = 2 / 60.0;
  // The circle stepper turned the tool about a centre 2 steps aside: its arc
  // is 0.04 mm shorter.
  EXPECT_NEAR(estimate.minutes, rapids + feeds + dwell, 1e-4);
  EXPECT_EQ(estimate.unit, LengthUnit::kMillimetre);
  EXPECT_NEAR(estimate.cut.minX, 10, 1e-9);
  EXPECT_NEAR(estimate.cut.maxX, 30, 1e-9);
  EXPECT_NEAR(estimate.cut.minY, 0, 1e-4);
  EXPECT_NEAR(estimate.cut.maxY, 20, 1e-4);
  EXPECT_NEAR(estimate.cut.minZ, -1.5, 1e-9);
  EXPECT_NEAR(estimate.cut.maxZ, 0, 1e-9);
  EXPECT_EQ(EstimateText(estimate),
            "time 0:00:10, cut X 10.000 to 30.000, Y 0.000 to 20.000, Z -1.500 to 0.000 mm");

  const MachiningEstimate slowRapids =
      EstimateMachining(run.machine().Path, run.machine().Origins, {.rapid = 500});
  EXPECT_NEAR(slowRapids.minutes - estimate.minutes, rapids * 9, 1e-9);
}

// Tarnivo's own dialect: every move at the one feed, the return to rest
// included; the cut takes the part of that return below Z 0.
TEST(MachiningEstimate, OwnDialectAtOneFeed) {
  TempDir dir;
  const auto program = dir.Write("p.CNC", "G71\r\nG01 X30 Y40 Z0\r\nG01 X30 Y40 Z-2\r\n");
  const path_run::Result run = path_run::Run(program, RunOptions{});
  const double length = std::sqrt(2500.0 + 100) + 2 + std::sqrt(2500.0 + 144);
  const ProgramOrigins none;
  EXPECT_NEAR(EstimateMachining(run.path, none, {}).minutes, length / 300, 1e-9);
  EXPECT_NEAR(EstimateMachining(run.path, none, {.feed = 100}).minutes, length / 100, 1e-9);
  EXPECT_EQ(EstimateText(EstimateMachining(run.path, none, {})),
            "time 0:00:21, cut X 25.00 to 30.00, Y 33.33 to 40.00, Z -2.00 to 0.00 mm");
}

// An inch program, stepped in millimetres: lengths and feeds in inches, the
// rapid rate in millimetres, the extents in inches.
TEST(MachiningEstimate, InchProgram) {
  ProgramOrigins origins;
  origins.standard = true;
  origins.lines = {{0, false, true, 0, 0},
                   {1, false, true, 10, -127},
                   {2, false, true, 10, -127},
                   {3, true, true, 0, 508}};
  TempDir dir;
  OriginsRun run(dir, "G71\nG01 X0 Y0 Z-1.27\nG01 X25.4 Y0 Z-1.27\nG01 X25.4 Y0 Z5.08\n", origins);
  const MachiningEstimate estimate =
      EstimateMachining(run.machine().Path, run.machine().Origins, {});
  // The first move starts at the origin, where a controller starts.
  EXPECT_NEAR(estimate.minutes, 0.05 / 10 + 1.0 / 10 + 6.35 / 5000, 1e-9);
  EXPECT_EQ(EstimateText(estimate),
            "time 0:00:06, cut X 0.0000 to 1.0000, Y 0.0000 to 0.0000, Z -0.0500 to 0.0000 inch");
}

TEST(MachiningEstimate, NoCut) {
  TempDir dir;
  const auto program = dir.Write("p.CNC", "G71\r\nG01 X30 Y40 Z0\r\n");
  const path_run::Result run = path_run::Run(program, RunOptions{});
  EXPECT_EQ(EstimateText(EstimateMachining(run.path, {}, {})), "time 0:00:20, no cut below Z 0");
}

}  // namespace
