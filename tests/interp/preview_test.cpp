// The contour preview: which blocks it draws, and with which pen. The view is
// the identity (scale 1, no offset), so step (x, y) is pixel (x, 496 - y).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/machine.h"
#include "platform/raster/raster_canvas.h"
#include "run/headless_run.h"
#include "support/recording_canvas.h"
#include "support/scripted_panel.h"
#include "support/temp_dir.h"

namespace {

using Segment = RecordingCanvas::Segment;

constexpr int kH = 496;

class Preview : public testing::Test {
 protected:
  void Draw(const std::string& program) {
    m.LoadProgram(dir.Write("PART.CNC", program).string());
    m.Scale = 1.0f;
    m.OffSetX = 0;
    m.OffSetY = 0;
    m.DrawContour();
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
  Draw(kOutline);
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
    Draw("G01 X100 Y0 Z" + z + "\r\nG03 X0 Y100 I-100 J0 Z" + z + "\r\nM30\r\n");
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

// A whole run on a raster canvas, as the window draws it while it runs.
class PreviewAfterRun : public testing::Test {
 protected:
  void Run(const std::string& program) {
    m.RunMode = true;
    m.LoadProgram(dir.Write("PART.CNC", program).string());
    m.Run();
  }
  bool AnyNear(int column, int row, Color color) const {
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        if (canvas.PixelAt(column + dx, row + dy) == color) return true;
      }
    }
    return false;
  }

  TempDir dir;
  RunOptions options;
  HeadlessPanel panel{options};
  RasterCanvas canvas{880, 496};
  Machine m{canvas, panel};
};

// The arc the run drew at Z 0 is still there after the outline has been
// drawn again over the tool path.
TEST_F(PreviewAfterRun, KeepsWhatTheRunDrewAtZeroHeight) {
  Run("G71\r\nG01 X10 Y10 Z0\r\nG02 X30 Y10 I10 J0 Z0\r\nM30\r\n");
  // The top of the arc, at (20, 10) + (0, 10), within a pixel.
  EXPECT_TRUE(AnyNear(m.PixelColumn(2000), m.PixelRow(2000), kBlue));
}

// Only lines the tool made: the tool goes up, then right, then cuts down, so
// nothing is drawn on the straight way from the rest position to the first
// cut, nor from the surface's bottom left corner to the rest position.
TEST_F(PreviewAfterRun, DrawsOnlyMovesTheToolMade) {
  Run("G71\r\nG01 X-20 Y0 Z5\r\nG01 X-20 Y60 Z5\r\nG01 X40 Y60 Z5\r\nG01 X40 Y60 Z-1\r\n"
      "G01 X40 Y20 Z-1\r\nG01 X40 Y20 Z5\r\nM30\r\n");
  EXPECT_TRUE(AnyNear(m.PixelColumn(-2000), m.PixelRow(3000), kBlue));  // the way up
  EXPECT_TRUE(AnyNear(m.PixelColumn(4000), m.PixelRow(4000), kRed));    // the cut
  // Halfway from the rest position to the first cut.
  EXPECT_FALSE(AnyNear(m.PixelColumn(2000), m.PixelRow(3000), kBlue));
  // Halfway from the corner to the rest position.
  EXPECT_FALSE(AnyNear(m.PixelColumn(0) / 2, (m.PixelRow(0) + 496) / 2, kBlue));
}

}  // namespace
