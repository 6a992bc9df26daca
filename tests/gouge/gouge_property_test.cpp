// The gouge check on random outlines, against measures of its own: the
// depth a rectangular notch must be cut into (twice the radius less its
// width), and the distance of every step the tool really made at cutting
// depth to the programmed outline. A run whose every step keeps the tool
// radius less one step is never reported; one with a step more than three
// steps into the part always is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "core/machine.h"
#include "gouge/gouge.h"
#include "gouge/notch_program.h"
#include "run/headless_panel.h"
#include "support/step_recorder.h"
#include "support/temp_dir.h"

namespace {

struct OutlineRun {
  std::vector<Gouge> gouges;
  std::vector<Point3> steps;
};

// Runs the outline so that the canvas sees every step.
OutlineRun RunOutline(const NotchOutline& outline, int32_t radiusSteps) {
  TempDir dir;
  const std::string path = dir.Write("outline.CNC", ProgramOf(outline)).string();
  RunOptions options;
  options.radiusTenthsText = std::to_string(radiusSteps / 10);
  HeadlessPanel panel(options);
  StepRecorder canvas;
  Machine machine(canvas, panel);
  RunEveryStep(machine, canvas, path);
  return {FindGouges(machine.Path, machine.Programmed), std::move(canvas.steps)};
}

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double ux = bx - ax, uy = by - ay;
  const double s = std::clamp(((px - ax) * ux + (py - ay) * uy) / (ux * ux + uy * uy), 0.0, 1.0);
  return std::hypot(px - (ax + s * ux), py - (ay + s * uy));
}

// The outline's corners in order, closed.
std::vector<std::pair<double, double>> Corners(const NotchOutline& outline) {
  std::vector<std::pair<double, double>> corners{{0, 0}};
  for (const Notch& n : outline.notches) {
    corners.insert(corners.end(),
                   {{n.x, 0}, {n.x, -n.depth}, {n.x + n.width, -n.depth}, {n.x + n.width, 0}});
  }
  corners.insert(
      corners.end(),
      {{outline.length, 0}, {outline.length, -outline.height}, {0, -outline.height}, {0, 0}});
  return corners;
}

double NearestStep(const NotchOutline& outline, const std::vector<Point3>& steps) {
  const auto corners = Corners(outline);
  double nearest = std::numeric_limits<double>::infinity();
  for (const Point3& p : steps) {
    for (size_t i = 0; i + 1 < corners.size(); ++i) {
      nearest = std::min(nearest, SegmentDistance(p.X, p.Y, corners[i].first, corners[i].second,
                                                  corners[i + 1].first, corners[i + 1].second));
    }
  }
  return nearest;
}

// Notches far apart along a bar, widths drawn from [low, high], deeper than
// the tool radius.
NotchOutline RandomOutline(std::mt19937& random, int32_t radius, int32_t low, int32_t high) {
  std::uniform_int_distribution<int32_t> count(1, 3), width(low, high),
      depth(radius + 100, 3 * radius), gap(3 * radius, 6 * radius);
  NotchOutline outline;
  int32_t x = 0;
  for (int i = count(random); i > 0; --i) {
    x += gap(random);
    outline.notches.push_back({x, width(random), depth(random)});
    x += outline.notches.back().width;
  }
  outline.length = x + gap(random);
  return outline;
}

constexpr int32_t kRadii[] = {300, 500, 700};

// Each notch narrower than the tool is one gouge over its walls, as deep as
// it is too narrow and at most the 2 steps deeper the corner arc's end goes;
// the notches wider than the tool by 3 steps or more are none.
TEST(GougePropertyTest, NotchesNarrowerThanTheToolAreEachOneGouge) {
  std::mt19937 random(19);
  for (int round = 0; round < 12; ++round) {
    const int32_t radius = kRadii[round % 3];
    NotchOutline outline = RandomOutline(random, radius, radius + 50, 2 * radius + 50);
    for (Notch& notch : outline.notches) {
      if (notch.width > 2 * radius) notch.width += 3;
    }
    const OutlineRun run = RunOutline(outline, radius);
    std::vector<Gouge> expected;
    for (size_t i = 0; i < outline.notches.size(); ++i) {
      const int32_t tooNarrow = 2 * radius - outline.notches[i].width;
      if (tooNarrow >= 0)
        expected.push_back({.Lines = {WallLine(i) - 1}, .Depth = double(tooNarrow)});
    }
    ASSERT_EQ(run.gouges.size(), expected.size()) << "round " << round;
    for (size_t i = 0; i < expected.size(); ++i) {
      const Gouge& gouge = run.gouges[i];
      EXPECT_GE(gouge.Depth, expected[i].Depth - 0.5) << "round " << round << ", gouge " << i;
      EXPECT_LE(gouge.Depth, expected[i].Depth + 2.5) << "round " << round << ", gouge " << i;
      EXPECT_NE(std::find(gouge.Lines.begin(), gouge.Lines.end(), expected[i].Lines.front()),
                gouge.Lines.end())
          << "round " << round << ", gouge " << i;
    }
  }
}

TEST(GougePropertyTest, CleanRunsAreNeverReportedAndCutsAlwaysAre) {
  std::mt19937 random(1919);
  int clean = 0, cut = 0;
  for (int round = 0; round < 24; ++round) {
    const int32_t radius = kRadii[round % 3];
    // Widths about twice the radius: within a few steps of the tolerance.
    const NotchOutline outline = RandomOutline(random, radius, 2 * radius - 8, 2 * radius + 4);
    const OutlineRun run = RunOutline(outline, radius);
    const double nearest = NearestStep(outline, run.steps);
    if (nearest >= radius - 1) {
      ++clean;
      EXPECT_TRUE(run.gouges.empty()) << "round " << round << ": nearest step " << nearest;
    } else if (nearest < radius - 3) {
      ++cut;
      EXPECT_FALSE(run.gouges.empty()) << "round " << round << ": nearest step " << nearest;
    }
  }
  EXPECT_GT(clean, 0);
  EXPECT_GT(cut, 0);
}

}  // namespace
