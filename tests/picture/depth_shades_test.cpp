// The depths of a record grouped into shades, and the pen along each move.
#include "picture/depth_shades.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture/pen_walk.h"

namespace {

// A record of straight moves from the rest position to each (X, Z) in turn,
// along Y 0.
ToolPath Moves(const std::vector<Point2>& ends) {
  ToolPath path;
  path.Start({0, 0, 10});
  for (const Point2& end : ends) {
    PathMove move;
    move.End = {end.X, 0, end.Y};
    path.Add(move, 1);
  }
  return path;
}

// Moving along X with every move.
ToolPath Heights(const std::vector<int32_t>& z) {
  std::vector<Point2> ends;
  for (size_t i = 0; i < z.size(); ++i) ends.push_back({static_cast<int32_t>(i) + 1, z[i]});
  return Moves(ends);
}

std::vector<std::string> Labels(const DepthShades& shades) {
  std::vector<std::string> labels;
  for (const DepthShades::Band& band : shades.Bands()) labels.push_back(shades.Label(band));
  return labels;
}

TEST(DepthShades, GroupTheDepthsCutIntoAtMostEightBands) {
  struct Case {
    const char* name;
    std::vector<Point2> moves;  // X and Z
    std::vector<std::string> labels;
  } cases[] = {
      {"travel only", {{1, 5}, {2, 0}, {3, 3}}, {}},
      {"one depth", {{1, 5}, {1, -2}, {3, -2}, {3, 5}}, {"Z -2"}},
      // a plunge shows the depth it goes down to, not those it passes
      {"plunges", {{1, 5}, {1, -3}, {1, 5}, {2, 5}, {2, -3}, {2, 5}}, {"Z -3"}},
      {"two levels apart",
       {{1, 5}, {1, -1}, {2, -1}, {2, 5}, {3, 5}, {3, -6}, {4, -6}},
       {"Z -1", "Z -6"}},
      // a ramp cuts at every depth it passes
      {"a ramp", {{1, 0}, {2, -3}}, {"Z -1", "Z -2", "Z -3"}},
      {"twenty levels",
       {{1, -20}},
       {"Z -1..-3", "Z -4..-5", "Z -6..-8", "Z -9..-10", "Z -11..-13", "Z -14..-15", "Z -16..-18",
        "Z -19..-20"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DepthShades shades(Moves(c.moves));
    EXPECT_EQ(Labels(shades), c.labels);
    EXPECT_EQ(shades.Plain(), c.labels.size() <= 1);
  }
}

TEST(DepthShades, DeeperIsDarkerAndOneDepthIsPlainRed) {
  EXPECT_EQ(DepthShades(Moves({{1, 5}, {1, -4}, {2, -4}})).Bands()[0].color, kRed);
  const DepthShades shades(Moves({{1, 5},
                                  {1, -1},
                                  {2, -1},
                                  {2, 5},
                                  {3, 5},
                                  {3, -2},
                                  {4, -2},
                                  {4, 5},
                                  {5, 5},
                                  {5, -9},
                                  {6, -9}}));
  ASSERT_EQ(shades.Bands().size(), 3u);  // -1, -2 and -9
  // Lighter to darker, each band well apart from the next in lightness:
  // rose, red, maroon.
  const auto lightness = [](Color c) {
    return int(c & 0xFF) + int(c >> 8 & 0xFF) + int(c >> 16 & 0xFF);
  };
  EXPECT_EQ(shades.Bands()[0].color, 0x8F8FFFu);
  EXPECT_GT(lightness(shades.Bands()[0].color), lightness(shades.Bands()[1].color) + 100);
  EXPECT_GT(lightness(shades.Bands()[1].color), lightness(shades.Bands()[2].color) + 100);
  EXPECT_EQ(shades.Bands()[2].color, 0x000066u);  // a dark red alone
  EXPECT_EQ(shades.BandOf(-9), 2u);
  EXPECT_EQ(shades.BandOf(-1), 0u);
}

// The pen of each stretch of a move: travel above Z 0, the band of the depth
// below it, unchanged at Z 0; a height step falls halfway through its share.
TEST(PenWalk, FollowsThePenTheStepsChoose) {
  const DepthShades shades(Heights({-1, -3}));  // bands -1, -2, -3 (the moves ramp)
  constexpr int T = PenPiece::kTravel;
  struct Case {
    const char* name;
    int32_t from, to;
    std::vector<PenPiece> pieces;
  } steps[] = {
      // walked in this order: the pen carries from one move to the next
      {"travel", 10, 5, {{0, 1, T}}},
      {"plunge to -2", 5, -2, {{0, 5.5 / 7, T}, {5.5 / 7, 6.5 / 7, 0}, {6.5 / 7, 1, 1}}},
      {"level cut", -2, -2, {{0, 1, 1}}},
      {"up to Z 0: the pen stays", -2, 0, {{0, 0.25, 1}, {0.25, 1, 0}}},
      {"along Z 0 after a cut", 0, 0, {{0, 1, 0}}},
      {"down to the deepest", 0, -3, {{0, 1.5 / 3, 0}, {1.5 / 3, 2.5 / 3, 1}, {2.5 / 3, 1, 2}}},
      {"out of the work", -3, 2, {{0, 0.1, 2}, {0.1, 0.3, 1}, {0.3, 0.7, 0}, {0.7, 1, T}}},
      {"along Z 0 after travel", 2, 0, {{0, 1, T}}},
  };
  PenWalk walk(shades);
  for (const Case& c : steps) {
    SCOPED_TRACE(c.name);
    PathMove move;
    move.Start = {0, 0, c.from};
    move.End = {10, 0, c.to};
    const std::vector<PenPiece>& pieces = walk.Pieces(move);
    ASSERT_EQ(pieces.size(), c.pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_DOUBLE_EQ(pieces[i].from, c.pieces[i].from) << i;
      EXPECT_DOUBLE_EQ(pieces[i].to, c.pieces[i].to) << i;
      EXPECT_EQ(pieces[i].layer, c.pieces[i].layer) << i;
    }
  }
}

// A plunge passes depths no move travels at: they take the shade of the
// depth below them, so the plunge's mark shows the depth it went down to.
TEST(PenWalk, DepthsAPlungePassesTakeTheShadeBelow) {
  const DepthShades shades(Moves({{1, -1}, {2, -1}, {2, 5}, {3, 5}, {3, -4}, {3, 5}}));
  ASSERT_EQ(shades.Bands().size(), 2u);  // -1 and -4
  PenWalk walk(shades);
  PathMove move;
  move.Start = {3, 0, 5};
  move.End = {3, 0, -4};
  const std::vector<PenPiece> expected{
      {0, 5.5 / 9, PenPiece::kTravel}, {5.5 / 9, 6.5 / 9, 0}, {6.5 / 9, 1, 1}};
  EXPECT_EQ(walk.Pieces(move), expected);
  move.Start = {3, 0, -4};
  move.End = {3, 0, 5};
  const std::vector<PenPiece> back{
      {0, 2.5 / 9, 1}, {2.5 / 9, 4.5 / 9, 0}, {4.5 / 9, 1, PenPiece::kTravel}};
  EXPECT_EQ(walk.Pieces(move), back);
}

// A move the record marks as cut has a stretch drawn with the cutting pen,
// and a move it marks as travel has none; over any heights.
TEST(PenWalk, AgreesWithTheRecordOnWhatIsCut) {
  const ToolPath path = Heights({5, 0, -2, 0, 0, 3, 0, -1, -1, 4, -7, 0, 2, 0, -3, 10});
  const DepthShades shades(path);
  PenWalk walk(shades);
  for (const PathMove& move : path.Moves()) {
    bool cut = false;
    for (const PenPiece& piece : walk.Pieces(move)) cut |= piece.layer != PenPiece::kTravel;
    EXPECT_EQ(cut, move.Cutting) << move.Start.Z << " to " << move.End.Z;
  }
}

}  // namespace
