/*
 * Checks a drawing surface pixel by pixel: thin and wide lines, clipping, colours, filling and
 * resizing. Small drawings are turned into text by Art and compared with pictures typed into the
 * cases, so a failure shows both drawings. The pen's position, width and colour stay in the canvas
 * between calls, so they have to be set before the line that needs them. The random suite has no
 * typed picture: it feeds one path to two canvases and demands equal results.
 */
#include "platform/raster/raster_canvas.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace {

// The canvas as text, one string per row: '.' white, '#' black, 'r' red,
// 'b' blue, '?' anything else.
std::vector<std::string> Art(const RasterCanvas& canvas) {
  std::vector<std::string> rows;
  for (int y = 0; y < canvas.Height(); ++y) {
    std::string row;
    for (int x = 0; x < canvas.Width(); ++x) {
      const Color c = canvas.PixelAt(x, y);
      row += c == kWhite ? '.' : c == kBlack ? '#' : c == kRed ? 'r' : c == kBlue ? 'b' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

struct Segment {
  int x0, y0, x1, y1;
};

// The art must have exactly height rows of width characters, since the whole vector is compared at
// once.
struct ArtCase {
  const char* name;
  int width;
  int height;
  int pen;
  std::vector<Segment> segments;
  std::vector<std::string> art;
};

class RasterArtTest : public testing::TestWithParam<ArtCase> {};

TEST_P(RasterArtTest, DrawsTheExpectedPixels) {
  const ArtCase& c = GetParam();
  RasterCanvas canvas(c.width, c.height);
  canvas.SetPenWidth(c.pen);
  for (const Segment& s : c.segments) {
    // Each segment begins with its own move, so the segments of a case are never joined to one
    // another.
    canvas.MoveTo(s.x0, s.y0);
    canvas.LineTo(s.x1, s.y1);
  }
  EXPECT_EQ(Art(canvas), c.art);
}

// The thin lines follow from rounding. From 0, 0 to 5, 2 the line descends 0.4 of a row per
// column: 0, 0.4, 0.8, 1.2, 1.6 and 2 round to rows 0, 0, 1, 1, 2 and 2.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RasterArtTest,
    testing::Values(
        ArtCase{"ThinShallowLineIncludesBothEnds",
                7,
                4,
                1,
                {{0, 0, 5, 2}},
                {"##.....", "..##...", "....##.", "......."}},
        // halfway cases round away from the start
        ArtCase{
            "ThinSteepLineBackwards", 3, 5, 0, {{2, 4, 0, 0}}, {"#..", "#..", ".#.", ".#.", "..#"}},
        // a wide pen that stays in place leaves its disc (a plunge), a thin one nothing
        ArtCase{"ZeroLengthLeavesTheWidePensDisc",
                7,
                7,
                5,
                {{3, 3, 3, 3}},
                {".......", "..###..", ".#####.", ".#####.", ".#####.", "..###..", "......."}},
        ArtCase{"ZeroLengthThinPenDrawsNothing", 3, 3, 1, {{1, 1, 1, 1}}, {"...", "...", "..."}},
        ArtCase{"WidePenHasRoundEnds",
                9,
                7,
                5,
                {{2, 3, 6, 3}},
                {".........", ".#######.", "#########", "#########", "#########", ".#######.",
                 "........."}},
        ArtCase{
            "EvenWidthsDrawTheNextOddWidth", 5, 3, 2, {{1, 1, 3, 1}}, {".###.", "#####", ".###."}},
        ArtCase{"DiagonalCapsuleKeepsItsWidth",
                7,
                7,
                3,
                {{1, 1, 5, 5}},
                {"###....", "####...", "#####..", ".#####.", "..#####", "...####", "....###"}},
        ArtCase{"ClippedAtEveryEdge",
                4,
                3,
                1,
                {{-5, 1, 10, 1}, {2, -7, 2, 9}},
                {"..#.", "####", "..#."}},
        ArtCase{"FarOffSurfaceEndsClipExactly",
                6,
                3,
                1,
                {{-2000000000, 1, 5, 1}, {5, 2, 2000000000, 2}},
                {"......", "######", ".....#"}},
        ArtCase{"WidePenFromFarAway",
                6,
                3,
                3,
                {{-2000000000, 1, 2, 1}},
                {"####..", "####..", "####.."}}),
    [](const testing::TestParamInfo<ArtCase>& caseInfo) { return caseInfo.param.name; });

TEST(RasterCanvas, ColoursReachTheBufferAsRgb) {
  RasterCanvas canvas(3, 1);
  const std::vector<Color> colours{kRed, kBlue, 0x123456};
  for (int x = 0; x < 3; ++x) {
    canvas.SetPenColor(colours[x]);
    canvas.MoveTo(x, 0);
    // A thin pen draws nothing for a line of zero length, so the line ends one row below the
    // canvas; clipping leaves the single pixel in row 0.
    canvas.LineTo(x, 1);
  }
  EXPECT_EQ(canvas.Pixels()[0], 0xFFFF0000u);
  EXPECT_EQ(canvas.Pixels()[1], 0xFF0000FFu);
  // A Color holds red in its lowest byte, the buffer holds it above green and blue, under a full
  // top byte. So 0x123456, with red 0x56, green 0x34 and blue 0x12, is stored as FF 56 34 12.
  EXPECT_EQ(canvas.Pixels()[2], 0xFF563412u);
  EXPECT_EQ(canvas.PixelAt(2, 0), 0x123456u);
}

TEST(RasterCanvas, FillRectWhitensTheClippedRectangle) {
  RasterCanvas canvas(4, 3);
  // A pen this wide blackens all twelve pixels, so every white pixel below comes from the fill.
  canvas.SetPenWidth(9);
  canvas.MoveTo(1, 1);
  canvas.LineTo(2, 1);
  // The arguments are edges, not a size: left 2, top -5, right 10, bottom 2. The bottom edge is
  // exclusive, which is why row 2 stays black.
  canvas.FillRect(2, -5, 10, 2);
  EXPECT_EQ(Art(canvas), (std::vector<std::string>{"##..", "##..", "####"}));
}

TEST(RasterCanvas, ResizeKeepsWhatFits) {
  RasterCanvas canvas(3, 3);
  canvas.MoveTo(0, 0);
  canvas.LineTo(2, 2);
  // The row length changes from 3 to 2 and later to 4, so pixels have to be kept by column and
  // row, not by their place in the buffer. New pixels are white.
  canvas.Resize(2, 4);
  EXPECT_EQ(Art(canvas), (std::vector<std::string>{"#.", ".#", "..", ".."}));
  canvas.Resize(4, 2);
  EXPECT_EQ(Art(canvas), (std::vector<std::string>{"#...", ".#.."}));
}

TEST(RasterCanvas, HugePensAndDistancesFinishQuickly) {
  RasterCanvas canvas(50, 40);
  const auto start = std::chrono::steady_clock::now();
  canvas.SetPenWidth(2147483647);
  canvas.MoveTo(-2000000000, -2000000000);
  // The ends lie 4000000000 apart on each axis, more than a 32-bit int can hold, so the
  // differences need a wider type.
  canvas.LineTo(2000000000, 2000000000);
  EXPECT_EQ(canvas.PixelAt(0, 0), kBlack);
  EXPECT_EQ(canvas.PixelAt(49, 39), kBlack);
  canvas.SetPenColor(kRed);
  canvas.SetPenWidth(3);
  canvas.MoveTo(-2000000000, 2000000000);
  canvas.LineTo(2000000000, -2000000000);
  // This line runs wholly outside the canvas; the time limit holds only if the work does not grow
  // with the length of a line.
  canvas.LineTo(2000000000, 2000000000);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

// Draws the same random tool path on a canvas that draws every segment whole
// and on one that adds only what each step adds to the disc at its start.
class IncrementalTest : public testing::TestWithParam<int> {};

TEST_P(IncrementalTest, GivesTheSamePixelsAsWholeSegments) {
  std::mt19937 random(GetParam());
  RasterCanvas whole(120, 90);
  RasterCanvas incremental(120, 90);
  whole.SetIncremental(false);
  std::vector<Canvas*> canvases{&whole, &incremental};
  // Random values are drawn before this is called, so both canvases receive the same operation.
  auto all = [&](auto op) {
    for (Canvas* c : canvases) op(*c);
  };

  int x = 60;
  int y = 45;
  all([&](Canvas& c) { c.MoveTo(x, y); });
  for (int i = 0; i < 4000; ++i) {
    // Of 1000 picks, 983 draw a line; the rest change the width, colour, position or background.
    // That gives long runs of steps with about 68 interruptions in 4000 rounds.
    const int pick = static_cast<int>(random() % 1000);
    if (pick < 6) {
      const int width = 2 + static_cast<int>(random() % 60);
      all([&](Canvas& c) { c.SetPenWidth(width); });
    } else if (pick < 12) {
      const Color colour = std::vector<Color>{kRed, kBlue, kBlack}[random() % 3];
      all([&](Canvas& c) { c.SetPenColor(colour); });
    } else if (pick < 14) {
      x = static_cast<int>(random() % 160) - 20;
      y = static_cast<int>(random() % 130) - 20;
      all([&](Canvas& c) { c.MoveTo(x, y); });
    } else if (pick < 16) {
      // The fill may erase part of the disc under the pen. The next step then cannot rely on that
      // disc being there and must draw it again.
      all([&](Canvas& c) { c.FillRect(10, 10, 50, 40); });
    } else if (pick < 17) {
      all([&](Canvas& c) { c.SetPenWidth(1); });
    } else {
      // Mostly single steps to a neighbour (also none), now and then a jump.
      const int span = pick < 60 ? 15 : 1;
      // The remainder is made an int before the span is taken off, so that steps can be negative:
      // -1 to 1, or -15 to 15 for a jump.
      x += static_cast<int>(random() % (2 * span + 1)) - span;
      y += static_cast<int>(random() % (2 * span + 1)) - span;
      all([&](Canvas& c) { c.LineTo(x, y); });
    }
  }
  ASSERT_EQ(Art(incremental), Art(whole));
}

// The end of the range is exclusive: the seeds are 1 to 8, and a failing seed repeats the same
// path.
INSTANTIATE_TEST_SUITE_P(Seeds, IncrementalTest, testing::Range(1, 9));

}  // namespace
