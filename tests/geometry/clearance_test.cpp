// Compensated runs: no step made at cutting depth under G41 or G42, the
// approach and the last line before G40 included, comes nearer to the
// programmed contour than the tool radius (a step or two of rounding aside),
// and the tool traces every programmed element along its offset. On closed
// outlines entered from outside the part in varying directions, cut in one
// pass or in several joined by a move in Z alone, and on entries that are
// degenerate: a start inside the tool radius of the first element, a first
// arc met far from its start, a block that breaks the contour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/contour_clearance.h"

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
  std::string name;
  const char* side;  // "G41" or "G42"
  double entryX, entryY;
  std::vector<Element> path;  // from the contour's start (the first point) round to it
  bool overlap = false;       // the program cuts the first element once more at the end
  int passes = 1;             // each 1 deeper, joined by a move in Z alone at the start
};

void PrintTo(const OutlineCase& c, std::ostream* os) {
  *os << c.name;
}

std::string ProgramOf(const OutlineCase& c) {
  std::ostringstream text;
  const Element& start = c.path.back();
  text << "G71\r\nG01 X" << c.entryX << " Y" << c.entryY << " Z5\r\n";
  text << "G01 X" << c.entryX << " Y" << c.entryY << " Z-1\r\n" << c.side << "\r\n";
  text << "G01 X" << start.x << " Y" << start.y << " Z-1\r\n";  // the entry
  for (int pass = 1; pass <= c.passes; ++pass) {
    if (pass > 1) text << "G01 X" << start.x << " Y" << start.y << " Z" << -pass << "\r\n";
    for (const Element& e : c.path) {
      text << "G0" << e.g << " X" << e.x << " Y" << e.y;
      if (e.g != 1) text << " I" << e.i << " J" << e.j;
      text << " Z" << -pass << "\r\n";
    }
  }
  if (c.overlap) {
    const Element& e = c.path.front();
    text << "G01 X" << e.x << " Y" << e.y << " Z" << -c.passes << "\r\n";
  }
  text << "G40\r\nG01 X" << c.entryX << " Y" << c.entryY << " Z-1\r\nM02\r\n";
  return text.str();
}

// The outline in steps, from its start round to it.
std::vector<clearance::Piece> PiecesOf(const OutlineCase& c) {
  std::vector<clearance::Piece> pieces;
  double ax = c.path.back().x * kStepsPerUnit;
  double ay = c.path.back().y * kStepsPerUnit;
  for (const Element& e : c.path) {
    const double bx = e.x * kStepsPerUnit;
    const double by = e.y * kStepsPerUnit;
    pieces.push_back({e.g, ax, ay, bx, by, ax + e.i * kStepsPerUnit, ay + e.j * kStepsPerUnit});
    ax = bx;
    ay = by;
  }
  return pieces;
}

class ClearanceTest : public testing::TestWithParam<OutlineCase> {};

TEST_P(ClearanceTest, CutsEveryElementNoNearerToTheContourThanTheToolRadius) {
  const OutlineCase& c = GetParam();
  const clearance::Cut cut = clearance::RunCut(ProgramOf(c), "50");
  ASSERT_FALSE(cut.steps.empty());
  EXPECT_EQ(cut.status, "") << "an arc was not traced";
  const std::vector<clearance::Piece> contour = PiecesOf(c);
  const clearance::Nearest nearest = clearance::NearestStep(contour, cut.steps);
  // A step of rounding, and one more where passes join.
  const double slack = c.passes > 1 ? 2 : 1.5;
  EXPECT_GE(nearest.distance, kToolRadius - slack)
      << "at (" << nearest.at.X << ", " << nearest.at.Y << ")";
  const int side = std::string(c.side) == "G41" ? -1 : 1;
  EXPECT_EQ(clearance::Untraced(contour, cut.steps, side, kToolRadius), std::vector<size_t>{});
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
        OutlineCase{"TriangleFromBelow", "G41", 30, -10, kTriangleRightTurns},
        OutlineCase{"SquareInThreePasses", "G42", 0, 0, kSquareLeftTurns, false, 3},
        OutlineCase{"LInThreePassesFromItsInsideCorner", "G42", 60, 50, kLFromInsideCorner, false,
                    3},
        OutlineCase{"RoundedClockwiseInThreePasses", "G41", 0, 30, kRoundedRightTurns, false, 3},
        OutlineCase{"SampleOutlineInThreePasses", "G41", 0, 88.9, kSampleOutline, false, 3}),
    [](const testing::TestParamInfo<OutlineCase>& caseInfo) { return caseInfo.param.name; });

// A point on the grid of 0.04 units, so that the midpoint of two such points
// and the centres built on it below are whole steps, and an arc's two ends
// lie exactly on its circle.
double OnGrid(double v) {
  return std::round(v * 25) / 25;
}

// Random outlines of a part cut from outside in three passes: a star of 4 to
// 8 corners about (100, 80), 35 to 55 units from it, counter-clockwise under
// G42 or clockwise under G41; some edges bulge outwards as arcs whose centres
// lie inside, on the edge's perpendicular bisector, never two arcs in a row.
// Each is entered along the radius of its start corner from 25 units outside.
std::vector<OutlineCase> RandomOutsideOutlines() {
  std::mt19937 random(22);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<OutlineCase> cases;
  for (int n = 0; n < 20; ++n) {
    const int corners = 4 + static_cast<int>(random() % 5);
    const bool clockwise = n % 2 == 1;
    const double turn = 2 * std::numbers::pi / corners;
    const double first = unit(random) * 2 * std::numbers::pi;
    std::vector<std::pair<double, double>> points;
    for (int k = 0; k < corners; ++k) {
      const double angle = first + (clockwise ? -1 : 1) * turn * (k + 0.6 * unit(random) - 0.3);
      const double radius = 35 + 20 * unit(random);
      points.emplace_back(OnGrid(100 + radius * std::cos(angle)),
                          OnGrid(80 + radius * std::sin(angle)));
    }
    OutlineCase c{"Random" + std::to_string(n), clockwise ? "G41" : "G42", 0, 0, {}, false, 3};
    for (int k = 1; k <= corners; ++k) {
      const auto [ax, ay] = points[k - 1];
      const auto [bx, by] = points[k % corners];
      Element e{1, bx, by};
      const bool afterLine = c.path.empty() || c.path.back().g == 1;
      if (afterLine && k < corners && random() % 3 == 0) {
        // The centre on the inner side of the edge, lambda edge lengths from it.
        const double lambda = random() % 2 == 0 ? 0.5 : 1;
        const double inner = clockwise ? -1 : 1;
        const double cx = (ax + bx) / 2 - inner * lambda * (by - ay);
        const double cy = (ay + by) / 2 + inner * lambda * (bx - ax);
        e = {clockwise ? 2 : 3, bx, by, std::round((cx - ax) * 100) / 100,
             std::round((cy - ay) * 100) / 100};
      }
      c.path.push_back(e);
    }
    const auto [sx, sy] = points[0];
    const double out = 1 + 25 / std::hypot(sx - 100, sy - 80);
    c.entryX = OnGrid(100 + (sx - 100) * out);
    c.entryY = OnGrid(80 + (sy - 80) * out);
    if (std::getenv("PRINT_OUTLINES") != nullptr) std::cout << c.name << "\n" << ProgramOf(c);
    cases.push_back(c);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(RandomOutsideOutlinesInThreePasses, ClearanceTest,
                         testing::ValuesIn(RandomOutsideOutlines()),
                         [](const testing::TestParamInfo<OutlineCase>& caseInfo) {
                           return caseInfo.param.name;
                         });

// A degenerate entry: one of the minimal programs where the approach once
// cut into the part, skipped an element or traced a stretch nobody
// programmed. The contour is given in steps.
struct EntryCase {
  const char* name;
  std::vector<const char*> lines;
  const char* radiusText;
  int side;       // -1 G41, +1 G42
  double radius;  // in steps
  std::vector<clearance::Piece> contour;
  double clearance;  // no step at depth nearer to the contour
  Point2 approachEnd;
};

void PrintTo(const EntryCase& c, std::ostream* os) {
  *os << c.name;
}

Point2 PenPosAt(const std::string& log, size_t at) {
  std::istringstream numbers(log.substr(at + 7));
  Point2 p;
  numbers >> p.X >> p.Y;
  return p;
}

// The position the log gives after the first record holding text, and the
// last it gives before it.
Point2 PenPosAfter(const std::string& log, const std::string& text) {
  return PenPosAt(log, log.find("PenPos:", log.find(text)));
}
Point2 PenPosBefore(const std::string& log, const std::string& text) {
  return PenPosAt(log, log.rfind("PenPos:", log.find(text)));
}

class EntryTest : public testing::TestWithParam<EntryCase> {};

TEST_P(EntryTest, TracesEveryElementWithoutCuttingIntoThePart) {
  const EntryCase& c = GetParam();
  std::string program;
  for (const char* line : c.lines) program += std::string(line) + "\r\n";
  const clearance::Cut cut = clearance::RunCut(program, c.radiusText);
  ASSERT_FALSE(cut.steps.empty());
  const clearance::Nearest nearest = clearance::NearestStep(c.contour, cut.steps);
  EXPECT_GE(nearest.distance, c.clearance) << "at (" << nearest.at.X << ", " << nearest.at.Y << ")";
  EXPECT_EQ(clearance::Untraced(c.contour, cut.steps, c.side, c.radius), std::vector<size_t>{});
  const Point2 end = PenPosAfter(cut.log, "Make Corner:1");
  EXPECT_LE(std::hypot(end.X - c.approachEnd.X, end.Y - c.approachEnd.Y), 3)
      << "the approach ends at (" << end.X << ", " << end.Y << ")";
}

INSTANTIATE_TEST_SUITE_P(
    DegenerateEntries, EntryTest,
    testing::Values(
        // The tangent round the start meets the first arc's offset circle far
        // before the arc begins: the tool goes to where the offset begins.
        // The tool radius is two steps, and the path there passes the arc's
        // start within them.
        EntryCase{"FirstArcMetFarBeforeItsStart",
                  {"G01 X-1394 Y-1135 Z10", "G42", "G01 X1300 Y750 Z-3",
                   "G03 X-1495 Y131 Z-3 I-1300 J-750", "G40", "G01 X-1495 Y131 Z10", "M02"},
                  "20",
                  1,
                  2,
                  {{3, 1300, 750, -1495, 131, 0, 0}},
                  0,
                  {1302, 751}},
        // The straight path to the offset's start crosses the first arc far
        // from its start: the tool ends where the path meets the offset circle.
        EntryCase{"PathToTheStartCrossesTheFirstArc",
                  {"G01 X-1200 Y-300 Z-1", "G42", "G01 X0 Y0 Z-1", "G03 X-940 Y-1342 Z-1 I0 J-1000",
                   "G40", "G01 X-940 Y-1342 Z5", "M02"},
                  "70",
                  1,
                  7,
                  {{3, 0, 0, -940, -1342, 0, -1000}},
                  6,
                  {-484, -117}},
        // The entry starts inside the tool radius of the first line, on the
        // tool's side: the tool must not skip the line (the start is already
        // 30 steps from it, and the tool comes no nearer).
        EntryCase{"StartWithinTheRadiusOfTheFirstLine",
                  {"G01 X300 Y30 Z-1", "G41", "G01 X0 Y0 Z-1", "G01 X1000 Y0 Z-1",
                   "G01 X1000 Y-500 Z-1", "G40", "G01 X1000 Y-500 Z5", "M02"},
                  "500",
                  -1,
                  50,
                  {{1, 0, 0, 1000, 0}, {1, 1000, 0, 1000, -500}},
                  29,
                  {0, 50}},
        // A plunge before the correction switch, within the radius of the
        // first line's extension: the approach goes round the start.
        EntryCase{"PlungeBeforeTheSwitchNearTheFirstLinesExtension",
                  {"G71", "G01 X228.1 Y126.0 Z5", "G01 X228.1 Y126.0 Z-1", "G41",
                   "G01 X204.4 Y118.0 Z-1", "G01 X73.6 Y51.9 Z-1", "G01 X90 Y160 Z-1",
                   "G01 X204.4 Y118.0 Z-1", "G40", "G01 X228.1 Y126.0 Z-1", "M02"},
                  "50",
                  -1,
                  500,
                  {{1, 20440, 11800, 7360, 5190},
                   {1, 7360, 5190, 9000, 16000},
                   {1, 9000, 16000, 20440, 11800}},
                  499,
                  {20679, 11361}}),
    [](const testing::TestParamInfo<EntryCase>& caseInfo) { return caseInfo.param.name; });

// A block numbered 40 or more, whatever its letter, breaks the contour: the
// line before it ends at its own offset end, without a corner turned towards
// the block.
TEST(ContourBreak, LineBeforeABlockNumberedFortyOrMoreEndsAtItsOwnOffsetEnd) {
  for (const char* block : {"N70 G40", "g40", "X60 Y-30"}) {
    const std::string program = std::string("G71\r\nG01 X0 Y0 Z5\r\nG01 X0 Y0 Z-1\r\nG42\r\n") +
                                "G01 X20 Y0 Z-1\r\nG01 X50 Y-30 Z-1\r\n" + block +
                                "\r\nG01 X60 Y-30 Z5\r\nM02\r\n";
    const clearance::Cut cut = clearance::RunCut(program, "50");
    ASSERT_FALSE(cut.steps.empty()) << block;
    const Point2 end = PenPosBefore(cut.log, "End of Program");
    EXPECT_EQ(end.X, 4646) << block;
    EXPECT_EQ(end.Y, -3354) << block;
  }
}

}  // namespace
