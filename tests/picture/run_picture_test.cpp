// Whole runs drawn as the batch mode draws them: the run on a surface of
// 880 x 496, then its picture fitted from the tool path record.
#include "picture/run_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/raster/raster_canvas.h"
#include "run/headless_panel.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(TARNIVO_TEST_DATA) / ".." / "examples";

constexpr int kW = 880;
constexpr int kH = 496;

// A shade of the cutting pen: red alone.
// The sum of the three channels.
int Lightness(Color c) {
  return int(c & 0xFF) + int(c >> 8 & 0xFF) + int(c >> 16 & 0xFF);
}

// A shade of red: the depth bands run from rose through red to maroon.
bool IsCut(Color c) {
  const Color red = c & 0xFF, green = c >> 8 & 0xFF, blue = c >> 16 & 0xFF;
  return c != kBlack && red > green && green == blue;
}

class RunPicture : public testing::Test {
 protected:
  // Runs the program; Draw() then draws its picture.
  void Run(const std::string& program, CorrectionSide side = CorrectionSide::kOff) {
    options.side = side;
    m.RunMode = true;
    m.LoadProgram(dir.Write("PART.CNC", program).string());
    m.Run();
  }
  void Draw() {
    DrawFittedPicture(m, picture);
    view = FitPicture(m.Path, kW, kH);
  }
  int Column(double xSteps) const {
    return static_cast<int>(std::lround((xSteps - view.OffSetX) * view.Scale));
  }
  int Row(double ySteps) const {
    return kH - static_cast<int>(std::lround((ySteps - view.OffSetY) * view.Scale));
  }
  // The pixels within the square of the given half side about a pixel.
  template <typename Test>
  int CountNear(int column, int row, int half, Test test) const {
    int count = 0;
    for (int y = std::max(0, row - half); y <= std::min(kH - 1, row + half); ++y) {
      for (int x = std::max(0, column - half); x <= std::min(kW - 1, column + half); ++x) {
        count += test(picture.PixelAt(x, y));
      }
    }
    return count;
  }
  // Something other than white within the outermost pixels of the picture.
  std::string MarkOnTheEdge(int depth) const {
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const bool edge = x < depth || y < depth || x >= kW - depth || y >= kH - depth;
        if (edge && picture.PixelAt(x, y) != kWhite) {
          return "pixel " + std::to_string(x) + ", " + std::to_string(y);
        }
      }
    }
    return "";
  }

  TempDir dir;
  RunOptions options;
  HeadlessPanel panel{options};
  RasterCanvas canvas{kW, kH};
  Machine m{canvas, panel};
  RasterCanvas picture{kW, kH};
  PictureView view;
};

// Fitted, a run leaves the edges of its picture white: nothing that was cut
// or travelled is cut off at an edge, and no line runs to the bottom left
// corner where the tool never went.
TEST_F(RunPicture, EveryCutTravelAndTheRestPositionFitWithinTheMargin) {
  struct Case {
    const char* name;
    std::string program;
    CorrectionSide side;
  } cases[] = {
      {"a square cut inside the picture",
       "G71\r\nG01 X20 Y20 Z5\r\nG01 X20 Y20 Z-1\r\nG01 X60 Y20 Z-1\r\nG01 X60 Y60 Z-1\r\n"
       "G01 X20 Y60 Z-1\r\nG01 X20 Y20 Z-1\r\nG01 X20 Y20 Z5\r\nM30\r\n",
       CorrectionSide::kOff},
      {"a square left of and below the rest position",
       "G71\r\nG01 X-60 Y-40 Z5\r\nG01 X-60 Y-40 Z-1\r\nG01 X-20 Y-40 Z-1\r\n"
       "G01 X-20 Y-10 Z-1\r\nG01 X-60 Y-40 Z-1\r\nG01 X-60 Y-40 Z5\r\nM30\r\n",
       CorrectionSide::kOff},
      {"plate_g41.CNC, correction links", ReadFileBytes(kExamples / "plate_g41.CNC"),
       CorrectionSide::kLeft},
      {"helix.CNC", ReadFileBytes(kExamples / "helix.CNC"), CorrectionSide::kOff},
      {"stairs_inch.CNC", ReadFileBytes(kExamples / "stairs_inch.CNC"), CorrectionSide::kOff},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.program.empty());
    Run(c.program, c.side);
    Draw();
    EXPECT_EQ(MarkOnTheEdge(2), "");
    EXPECT_GT(CountNear(kW / 2, kH / 2, kW, IsCut), 1000);
  }
}

// The rest position lies right of and above this cut: the bottom left corner
// of the drawing holds nothing. (The run's own drawing began every run with a
// line from the surface's corner to the rest position.)
TEST_F(RunPicture, NoLineRunsToTheCornerTheToolNeverReached) {
  Run("G71\r\nG01 X-60 Y-40 Z5\r\nG01 X-60 Y-40 Z-1\r\nG01 X-20 Y-40 Z-1\r\nG01 X-20 Y-40 Z5\r\n"
      "M30\r\n");
  Draw();
  EXPECT_EQ(CountNear(0, kH - 1, 40, [](Color c) { return c != kWhite; }), 0);
}

// Four plunges and nothing else: four marks as wide as the tool, with no cut
// between them (only the thin travel lines).
TEST_F(RunPicture, PlungesLeaveAMarkOfTheToolsWidth) {
  const int points[4][2] = {{10, 10}, {40, 10}, {40, 30}, {10, 30}};
  std::string program = "G71\r\n";
  for (const auto& p : points) {
    const std::string at = "G01 X" + std::to_string(p[0]) + " Y" + std::to_string(p[1]);
    program += at + " Z2\r\n" + at + " Z-3\r\n" + at + " Z2\r\n";
  }
  Run(program + "M30\r\n");
  Draw();
  // The radius field's 50 is 5 mm: a mark of 1000 steps across.
  const double radius = 500 * view.Scale;
  ASSERT_GT(radius, 10);
  const double disc = 3.14159 * radius * radius;
  int all = 0;
  for (const auto& p : points) {
    const int column = Column(p[0] * 100.0);
    const int row = Row(p[1] * 100.0);
    const int near = CountNear(column, row, static_cast<int>(radius) + 3, IsCut);
    EXPECT_NEAR(near, disc, disc * 0.15);
    all += near;
    EXPECT_TRUE(IsCut(picture.PixelAt(column + static_cast<int>(radius) - 2, row + 3)));
  }
  // Nothing else is cut: every cut pixel lies in one of the marks.
  EXPECT_EQ(CountNear(kW / 2, kH / 2, kW, IsCut), all);
}

// The rapids of a standard program are dashed; travel the program made as a
// feed move stays a solid blue line.
TEST_F(RunPicture, RapidsAreDashed) {
  Run("G71\r\nG01 X0 Y40 Z5\r\nG01 X60 Y40 Z5\r\nG01 X60 Y40 Z-1\r\nG01 X60 Y0 Z-1\r\n"
      "G01 X60 Y0 Z5\r\nM30\r\n");
  m.Origins.standard = true;
  m.Origins.lines.resize(m.ProgramLines.size());
  m.Origins.lines[1].rapid = true;  // the move up the Y axis
  Draw();
  const auto blueIn = [&](int x0, int y0, int x1, int y1) {
    int blue = 0;
    int all = 0;
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) {
      for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) {
        blue += picture.PixelAt(x, y) == kBlue;
        ++all;
      }
    }
    return double(blue) / all;
  };
  // Away from the ends, where the marks of other moves may lie.
  const double rapid = blueIn(Column(0), Row(800), Column(0), Row(3200));
  const double feed = blueIn(Column(800), Row(4000), Column(3200), Row(4000));
  EXPECT_GT(rapid, 0.4);
  EXPECT_LT(rapid, 0.8);
  EXPECT_EQ(feed, 1.0);
}

// Cuts at two depths: the deeper darker, each in one shade, and a legend in
// the top right corner; cuts at one depth are plain red without a legend.
TEST_F(RunPicture, DepthsAreShadedDeeperDarker) {
  const std::string square =
      "G01 X10 Y10 Z2\r\nG01 X10 Y10 Z-1\r\nG01 X70 Y10 Z-1\r\nG01 X70 Y40 Z-1\r\n"
      "G01 X10 Y40 Z-1\r\nG01 X10 Y10 Z-1\r\nG01 X10 Y10 Z2\r\n";
  const std::string slot =
      "G01 X10 Y25 Z2\r\nG01 X10 Y25 Z-3\r\nG01 X70 Y25 Z-3\r\nG01 X70 Y25 Z2\r\n";
  const auto shadeAt = [&](double x, double y) { return picture.PixelAt(Column(x), Row(y)); };
  const auto inLegend = [&](Color color) {
    return CountNear(kW - 30, 30, 28, [&](Color c) { return c == color; });
  };

  Run("G71\r\n" + square + "M30\r\n");
  Draw();
  EXPECT_EQ(shadeAt(4000, 1000 - 300), kRed);
  EXPECT_EQ(inLegend(kBlack), 0);

  Run("G71\r\n" + square + slot + "M30\r\n");
  Draw();
  const Color shallow = shadeAt(4000, 1000 - 300);
  const Color deep = shadeAt(4000, 2500 + 300);
  EXPECT_TRUE(IsCut(shallow));
  EXPECT_TRUE(IsCut(deep));
  EXPECT_GT(Lightness(shallow), Lightness(deep) + 200);
  // Where the slot crosses the square's cut, the deeper cut shows.
  EXPECT_EQ(shadeAt(1000 - 300, 2500), deep);
  EXPECT_GT(inLegend(kBlack), 50);  // the frame and the figures
  EXPECT_GT(inLegend(shallow), 50);
  EXPECT_GT(inLegend(deep), 50);
}

}  // namespace
