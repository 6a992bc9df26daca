// The record on its own: the pen of each move, the bounds of arcs, the limit.
#include "core/tool_path.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

PathMove LineTo(Point3 end) {
  PathMove move;
  move.End = end;
  return move;
}

PathMove ArcTo(Point3 end, Point2 center, int32_t radius, bool clockwise) {
  PathMove move;
  move.Kind = MoveKind::kArc;
  move.End = end;
  move.Center = center;
  move.Radius = radius;
  move.Clockwise = clockwise;
  return move;
}

// The pen changes only when Z leaves 0: a move at Z 0 keeps the pen of the
// last height it had.
TEST(ToolPath, CuttingFollowsThePenTheHeightsLeave) {
  struct Case {
    std::vector<int32_t> heights;  // the end heights of the moves, from Z 10
    std::vector<bool> cutting;
  } cases[] = {
      {{5, 0, 3}, {false, false, false}},
      {{-1, 0, 0, 2, 0}, {true, true, true, true, false}},
      {{0, -1, 5}, {false, true, true}},
      {{10}, {false}},
  };
  for (const Case& c : cases) {
    ToolPath path;
    path.Start({0, 0, 10});
    std::vector<bool> cutting;
    for (const int32_t z : c.heights) {
      ASSERT_TRUE(path.Add(LineTo({0, 0, z}), 100));
      cutting.push_back(path.Moves().back().Cutting);
    }
    EXPECT_EQ(cutting, c.cutting) << c.heights.size();
  }
}

TEST(ToolPath, ArcBoundsTakeTheAxisPointsTheArcPasses) {
  struct Case {
    Point3 start;
    PathMove arc;
    PathBounds bounds;
  } cases[] = {
      // A counter-clockwise quarter from the right to the top stays in it.
      {{100, 0, 0}, ArcTo({0, 100, 0}, {0, 0}, 100, false), {false, 0, 0, 0, 100, 100, 0}},
      // Clockwise between the same points: three quarters round.
      {{100, 0, 0}, ArcTo({0, 100, 0}, {0, 0}, 100, true), {false, -100, -100, 0, 100, 100, 0}},
      // From the top to the bottom counter-clockwise passes the left.
      {{0, 100, 0}, ArcTo({0, -100, 0}, {0, 0}, 100, false), {false, -100, -100, 0, 0, 100, 0}},
      // A full circle.
      {{100, 0, 0}, ArcTo({100, 0, 0}, {0, 0}, 100, false), {false, -100, -100, 0, 100, 100, 0}},
  };
  for (const Case& c : cases) {
    ToolPath path;
    path.Start(c.start);
    path.Add(c.arc, 100);
    EXPECT_EQ(path.Bounds(), c.bounds) << c.arc.Clockwise;
  }
  // An arc whose start was never met is no movement along the circle.
  ToolPath path;
  path.Start({100, 0, 0});
  PathMove missed = ArcTo({100, 0, 0}, {0, 0}, 100, false);
  missed.StartMet = false;
  missed.EndMet = false;
  path.Add(missed, 100);
  EXPECT_EQ(path.Bounds(), (PathBounds{false, 100, 0, 0, 100, 0, 0}));
  EXPECT_FALSE(MakesMotion(path.Moves().back()));
}

TEST(ToolPath, KeepsTheUnitsOfItsMovesAndTheirChange) {
  ToolPath path;
  path.Start({0, 0, 10});
  path.Add(LineTo({1, 0, 10}), 100);
  EXPECT_EQ(path.StepsPerUnit(), 100);
  EXPECT_FALSE(path.UnitsChanged());
  path.Add(LineTo({2, 0, 10}), 39);
  EXPECT_TRUE(path.UnitsChanged());
  path.Start({0, 0, 10});
  EXPECT_FALSE(path.UnitsChanged());
  EXPECT_EQ(path.State(), PathState::kRecording);
}

}  // namespace
