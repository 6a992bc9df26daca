// The contour preview: which blocks it draws, with which pen, and the
// approach line of the final redraw. The view is the identity (scale 1, no
// offset), so step (x, y) is pixel (x, 496 - y).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/headless_run.h"
#include "core/machine.h"
#include "platform/raster/raster_canvas.h"
#include "support/recording_canvas.h"
#include "support/scripted_panel.h"
#include "support/temp_dir.h"

namespace {

using Segment = RecordingCanvas::Segment;

constexpr int kH = 496;

class Preview : public testing::Test {
 protected:
  void Draw(const std::string& program, int32_t mode) {
    m.LoadProgram(dir.Write("PART.CNC", program).string());
    m.Scale = 1.0f;
    m.OffSetX = 0;
    m.OffSetY = 0;
    m.DrawContour(mode);
  }
  std::vector<Segment> SegmentsIn(Color color) const {
    std::vector<Segment> found;
    for (const Segment& s : canvas.segments) {
      if (s.color == color) found.push_back(s);
    }
    return found;
  }

  TempDir dir;
  RecordingCanvas canvas{880, kH};
  ScriptedPanel panel;
  Machine m{canvas, panel};
};

// Travel above the work, a plunge, two cuts at Z 0 and -1, a lift.
constexpr const char* kOutline =
    "G01 X10 Y0 Z5\r\nG01 X10 Y0 Z-1\r\nG01 X50 Y0\r\nG01 X50 Y20 Z-1\r\nG01 X0 Y0 Z5\r\nM30\r\n";

TEST_F(Preview, DrawsALineWhereTheBlockBeforeLeftTheToolAtOrBelowZero) {
  Draw(kOutline, 1);
  // The first line and the plunge are moves (the pen has width 0); the lines
  // after the plunge are drawn black and about one pixel wide, the lift too,
  // since the pen is chosen by the block before.
  const std::vector<Segment> expected = {
      {10, kH, 50, kH, kBlack, 1},
      {50, kH, 50, kH - 20, kBlack, 1},
      {50, kH - 20, 0, kH, kBlack, 1},
  };
  EXPECT_EQ(canvas.segments, expected);
  EXPECT_EQ(canvas.ops.back(), (CanvasOp{CanvasOp::kMoveTo, 0, kH}));
  EXPECT_FALSE(m.LivePass);
  EXPECT_EQ(ReadFileBytes(dir.Path() / "PART.LOG"), "");
}

TEST_F(Preview, FinalRedrawAddsTheApproachLineToTheFirstCut) {
  m.CutStart = {30, 0, -1};
  Draw(kOutline, 2);
  EXPECT_EQ(SegmentsIn(kBlack).size(), 3u);
  const std::vector<Segment> approach = SegmentsIn(kBlue);
  ASSERT_EQ(approach.size(), 30u);  // one segment per step of the stepped line
  EXPECT_EQ(approach.front().x0, 0);
  EXPECT_EQ(approach.back().x1, 30);
  for (const Segment& s : approach) EXPECT_EQ(s.y1, kH);
  EXPECT_EQ(canvas.segments.size(), 33u);
  EXPECT_EQ(canvas.ops.back(), (CanvasOp{CanvasOp::kMoveTo, 0, kH}));
  EXPECT_EQ(m.CutColor, kBlue);
}

// The approach line follows the first block numbered below 40, whatever its
// letter; an end of program before such a block leaves it out.
TEST_F(Preview, ApproachLineFollowsTheFirstBlockBelowNumberForty) {
  struct Case {
    const char* program;
    bool approach;
  } cases[] = {
      {"G90\r\nG40\r\nT1\r\nM30\r\n", true},
      {"G71\r\nG00 X5\r\nM30\r\n", true},
      {"G90\r\nM39\r\nM30\r\n", true},
      {"G90\r\nG54\r\nM30\r\n", false},
      {"G90\r\nM30\r\nG01 X10 Y0 Z-1\r\n", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    canvas.segments.clear();
    m.CutStart = {0, 10, 0};
    m.StepsPerUnit = 1;
    Draw(c.program, 2);
    EXPECT_EQ(SegmentsIn(kBlue).size(), c.approach ? 10u : 0u);
  }
}

// An arc is stepped with the pen in hand; after its first step the step
// application picks the pen by the sign of Z. The window-coloured pen of width
// 0 that the outline holds above and at Z 0 moves without drawing, so the
// outline never paints over what the run drew.
TEST_F(Preview, ArcsTakeThePenOfTheirHeight) {
  struct Case {
    int z;
    bool drawn;
    Color color;
  } cases[] = {
      {-1, true, kBlack},
      {5, true, kBlue},
      {0, false, kWindowColor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.z);
    canvas.segments.clear();
    const std::string z = std::to_string(c.z);
    Draw("G01 X100 Y0 Z" + z + "\r\nG03 X0 Y100 I-100 J0 Z" + z + "\r\nM30\r\n", 1);
    if (c.drawn) {
      ASSERT_GT(canvas.segments.size(), 100u);
      for (size_t i = 0; i < canvas.segments.size(); ++i) {
        ASSERT_EQ(canvas.segments[i].color, c.color) << "segment " << i;
      }
      EXPECT_EQ(canvas.segments.back().x1, 0);
      EXPECT_EQ(canvas.segments.back().y1, kH - 100);
    } else {
      EXPECT_TRUE(canvas.segments.empty());
    }
  }
}

// A whole run: the arc the run drew at Z 0 is still there after the outline
// has been drawn again over the tool path.
TEST(PreviewAfterRun, KeepsWhatTheRunDrewAtZeroHeight) {
  TempDir dir;
  const std::string path =
      dir.Write("ARC.CNC", "G71\r\nG01 X10 Y10 Z0\r\nG02 X30 Y10 I10 J0 Z0\r\nM30\r\n").string();
  RunOptions options;
  HeadlessPanel panel(options);
  RasterCanvas canvas(880, 496);
  Machine m(canvas, panel);
  m.RunMode = true;
  m.LoadProgram(path);
  m.LineButtonClick();
  // The top of the arc, at (20, 10) + (0, 10), within a pixel.
  bool blueNearTop = false;
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      blueNearTop |= canvas.PixelAt(m.PixelColumn(2000) + dx, m.PixelRow(2000) + dy) == kBlue;
    }
  }
  EXPECT_TRUE(blueNearTop);
}

}  // namespace
