// The batch picture: the PNG read back holds every pixel of the canvas.
#include "batch/png_file.h"

#include <gtest/gtest.h>

#include "support/png_reader.h"
#include "support/temp_dir.h"

namespace {

// Sizes with a single row and a single column, and a drawing in every colour
// the runs use, wide and one pixel thin.
TEST(PngFile, HoldsEveryPixelOfTheCanvas) {
  for (const auto& [width, height] : {std::pair{97, 61}, std::pair{1, 40}, std::pair{40, 1}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    RasterCanvas canvas(width, height);
    canvas.SetPenColor(kRed);
    canvas.SetPenWidth(9);
    canvas.MoveTo(3, 5);
    canvas.LineTo(80, 50);
    canvas.SetPenColor(kBlue);
    canvas.SetPenWidth(1);
    canvas.LineTo(0, 0);
    canvas.SetPenColor(0x123456);
    canvas.LineTo(96, 3);
    TempDir dir;
    const std::string path = (dir.Path() / "picture.png").string();
    ASSERT_TRUE(WritePng(canvas, path));
    const std::optional<PngPixels> picture = ReadPng(path);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, width);
    ASSERT_EQ(picture->height, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // The canvas holds 0xBBGGRR, the file red first.
        const uint32_t rgb = picture->At(x, y);
        const Color color = (rgb >> 16) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
        ASSERT_EQ(color, canvas.PixelAt(x, y)) << "at " << x << ", " << y;
      }
    }
  }
}

TEST(PngFile, ReportsAFileThatCannotBeWritten) {
  const RasterCanvas canvas(4, 4);
  TempDir dir;
  EXPECT_FALSE(WritePng(canvas, (dir.Path() / "no" / "folder.png").string()));
}

}  // namespace
