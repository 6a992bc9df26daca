// Compensated runs on closed outlines: no step made at cutting depth under
// G41 or G42, the approach and the last line before G40 included, comes
// nearer to the programmed contour than the tool radius (one step of rounding
// aside), for entries from outside the part in varying directions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "core/machine.h"
#include "run/headless_run.h"
#include "support/temp_dir.h"

namespace {

constexpr int kStepsPerUnit = 100;
constexpr double kToolRadius = 500;  // radius field 50 at G71

// One element of an outline, in program units: a line to (x, y), or an arc
// (G02 clockwise, G03 counter-clockwise) to (x, y) about start + (i, j).
struct Element {
  int g = 1;
  double x = 0;
  double y = 0;
  double i = 0;
  double j = 0;
};

struct OutlineCase {
  const char* name;
  const char* side;  // "G41" or "G42"
  double entryX, entryY;
  std::vector<Element> path;  // from the contour's start (the first point) round to it
  bool overlap = false;       // the program cuts the first element once more at the end
};

void PrintTo(const OutlineCase& c, std::ostream* os) {
  *os << c.name;
}

std::string ProgramOf(const OutlineCase& c) {
  std::ostringstream text;
  text << "G71\r\nG01 X" << c.entryX << " Y" << c.entryY << " Z5\r\n";
  text << "G01 X" << c.entryX << " Y" << c.entryY << " Z-1\r\n" << c.side << "\r\n";
  text << "G01 X" << c.path.back().x << " Y" << c.path.back().y << " Z-1\r\n";  // the entry
  for (const Element& e : c.path) {
    text << "G0" << e.g << " X" << e.x << " Y" << e.y;
    if (e.g != 1) text << " I" << e.i << " J" << e.j;
    text << " Z-1\r\n";
  }
  if (c.overlap) {
    const Element& e = c.path.front();
    text << "G01 X" << e.x << " Y" << e.y << " Z-1\r\n";
  }
  text << "G40\r\nG01 X" << c.entryX << " Y" << c.entryY << " Z-1\r\nM02\r\n";
  return text.str();
}

// A canvas that keeps the tool position of every step drawn at cutting depth
// while correction is on.
class StepRecorder : public Canvas {
 public:
  int Width() const override { return 880; }
  int Height() const override { return 496; }
  void MoveTo(int, int) override {}
  void LineTo(int, int) override {
    if (machine != nullptr && machine->LivePass && machine->Korrektur != 0 &&
        machine->PenPos.Z < 0) {
      steps.push_back(machine->PenPos);
    }
  }
  void FillRect(int, int, int, int) override {}
  void SetPenColor(Color color) override { color_ = color; }
  Color PenColor() const override { return color_; }
  void SetPenWidth(int width) override { width_ = width; }
  int PenWidth() const override { return width_; }

  const Machine* machine = nullptr;
  std::vector<Point3> steps;

 private:
  Color color_ = kBlack;
  int width_ = 1;
};

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double ux = bx - ax;
  const double uy = by - ay;
  const double length2 = ux * ux + uy * uy;
  double s = length2 == 0 ? 0 : ((px - ax) * ux + (py - ay) * uy) / length2;
  s = std::clamp(s, 0.0, 1.0);
  return std::hypot(px - (ax + s * ux), py - (ay + s * uy));
}

double ArcDistance(double px, double py, double ax, double ay, const Element& e) {
  const double cx = ax + e.i * kStepsPerUnit;
  const double cy = ay + e.j * kStepsPerUnit;
  const double bx = e.x * kStepsPerUnit;
  const double by = e.y * kStepsPerUnit;
  const double radius = std::hypot(ax - cx, ay - cy);
  const double twoPi = 2 * std::numbers::pi;
  // Angles measured from the start in the arc's direction.
  auto along = [&](double x, double y) {
    double a = std::atan2(y - cy, x - cx) - std::atan2(ay - cy, ax - cx);
    if (e.g == 2) a = -a;
    return std::fmod(std::fmod(a, twoPi) + twoPi, twoPi);
  };
  double sweep = along(bx, by);
  if (sweep == 0) sweep = twoPi;
  if (along(px, py) <= sweep) return std::fabs(std::hypot(px - cx, py - cy) - radius);
  return std::min(std::hypot(px - ax, py - ay), std::hypot(px - bx, py - by));
}

double ContourDistance(const OutlineCase& c, const Point3& p) {
  double nearest = std::numeric_limits<double>::infinity();
  double ax = c.path.back().x * kStepsPerUnit;
  double ay = c.path.back().y * kStepsPerUnit;
  for (const Element& e : c.path) {
    const double d =
        e.g == 1 ? SegmentDistance(p.X, p.Y, ax, ay, e.x * kStepsPerUnit, e.y * kStepsPerUnit)
                 : ArcDistance(p.X, p.Y, ax, ay, e);
    nearest = std::min(nearest, d);
    ax = e.x * kStepsPerUnit;
    ay = e.y * kStepsPerUnit;
  }
  return nearest;
}

class ClearanceTest : public testing::TestWithParam<OutlineCase> {};

TEST_P(ClearanceTest, NoCutComesNearerToTheContourThanTheToolRadius) {
  const OutlineCase& c = GetParam();
  TempDir dir;
  const std::string path = dir.Write("outline.CNC", ProgramOf(c)).string();
  RunOptions options;
  HeadlessPanel panel(options);
  StepRecorder canvas;
  Machine machine(canvas, panel);
  canvas.machine = &machine;
  machine.RunMode = true;
  machine.LoadProgram(path);
  machine.LineButtonClick();

  ASSERT_FALSE(canvas.steps.empty());
  EXPECT_EQ(panel.statusText, "") << "an arc was not traced";
  double nearest = std::numeric_limits<double>::infinity();
  Point3 worst;
  for (const Point3& p : canvas.steps) {
    const double d = ContourDistance(c, p);
    if (d < nearest) {
      nearest = d;
      worst = p;
    }
  }
  EXPECT_GE(nearest, kToolRadius - 1.5) << "at (" << worst.X << ", " << worst.Y << ")";
}

// The square (10, 10) to (90, 60), counter-clockwise, and the same clockwise.
const std::vector<Element> kSquareLeftTurns = {{1, 90, 10}, {1, 90, 60}, {1, 10, 60}, {1, 10, 10}};
const std::vector<Element> kSquareRightTurns = {{1, 10, 60}, {1, 90, 60}, {1, 90, 10}, {1, 10, 10}};
// A plate with rounded corners, counter-clockwise from (20, 10).
const std::vector<Element> kRoundedLeftTurns = {
    {1, 80, 10}, {3, 90, 20, 0, 10},  {1, 90, 50}, {3, 80, 60, -10, 0},
    {1, 20, 60}, {3, 10, 50, 0, -10}, {1, 10, 20}, {3, 20, 10, 10, 0}};
// The same clockwise, from (10, 20).
const std::vector<Element> kRoundedRightTurns = {
    {1, 10, 50}, {2, 20, 60, 10, 0},  {1, 80, 60}, {2, 90, 50, 0, -10},
    {1, 90, 20}, {2, 80, 10, -10, 0}, {1, 20, 10}, {2, 10, 20, 0, 10}};
// An L that starts at its inside corner (40, 30), counter-clockwise.
const std::vector<Element> kLFromInsideCorner = {{1, 40, 60}, {1, 10, 60}, {1, 10, 10},
                                                 {1, 90, 10}, {1, 90, 30}, {1, 40, 30}};
// A triangle, clockwise from (10, 10).
const std::vector<Element> kTriangleRightTurns = {{1, 50, 70}, {1, 90, 10}, {1, 10, 10}};
// LinuxCNC's sample outline comp-g1 in millimetres, clockwise from (50.8, 76.2).
const std::vector<Element> kSampleOutline = {
    {2, 76.2, 50.8, 0, -25.4}, {1, 76.2, -25.4},  {2, 50.8, -50.8, -25.4, 0},
    {1, -76.2, -50.8},         {1, 35.56, 71.12}, {2, 50.8, 76.2, 15.24, -20.32}};

INSTANTIATE_TEST_SUITE_P(
    Outlines, ClearanceTest,
    testing::Values(
        OutlineCase{"SquareFromBelowLeft", "G42", 0, 0, kSquareLeftTurns},
        OutlineCase{"SquareFromTheLeft", "G42", -10, 10, kSquareLeftTurns},
        OutlineCase{"SquareFromAboveLeft", "G42", 0, 30, kSquareLeftTurns},
        OutlineCase{"SquareFromBelow", "G42", 30, -10, kSquareLeftTurns},
        OutlineCase{"SquareClockwiseFromBelowLeft", "G41", 0, 0, kSquareRightTurns},
        OutlineCase{"SquareClockwiseFromBelow", "G41", 10, -10, kSquareRightTurns},
        OutlineCase{"SquareClockwiseFromTheRight", "G41", 40, 5, kSquareRightTurns},
        OutlineCase{"RoundedFromBelowLeft", "G42", 0, 0, kRoundedLeftTurns},
        OutlineCase{"RoundedFromBelowRight", "G42", 40, 0, kRoundedLeftTurns},
        OutlineCase{"RoundedClockwiseFromTheLeft", "G41", 0, 30, kRoundedRightTurns},
        OutlineCase{"RoundedClockwiseFromAbove", "G41", 5, 40, kRoundedRightTurns},
        OutlineCase{"LFromItsInsideCorner", "G42", 60, 50, kLFromInsideCorner},
        OutlineCase{"SampleOutline", "G41", 0, 88.9, kSampleOutline},
        OutlineCase{"SquareOverlappingItsFirstEdge", "G42", 0, 0, kSquareLeftTurns, true},
        OutlineCase{"LOverlappingItsFirstEdge", "G42", 60, 50, kLFromInsideCorner, true},
        OutlineCase{"TriangleFromTheLeft", "G41", 0, 40, kTriangleRightTurns},
        OutlineCase{"TriangleFromBelow", "G41", 30, -10, kTriangleRightTurns}),
    [](const testing::TestParamInfo<OutlineCase>& caseInfo) {
      return std::string(caseInfo.param.name);
    });

}  // namespace
