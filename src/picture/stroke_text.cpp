#include "picture/stroke_text.h"

#include <cstdint>

namespace {

constexpr int kAdvance = 7;  // 5 pixels and a gap of 2
constexpr int kWidth = 5;

// A character cell is 4 x 8 (five by nine pixels); the segments of a
// seven-segment figure: top, upper right, lower right, bottom, lower left,
// upper left, middle.
struct Stroke {
  int8_t x0, y0, x1, y1;
};
constexpr Stroke kSegments[7] = {{0, 0, 4, 0}, {4, 0, 4, 4}, {4, 4, 4, 8}, {0, 8, 4, 8},
                                 {0, 4, 0, 8}, {0, 0, 0, 4}, {0, 4, 4, 4}};
// Bit i set: segment i lit, for "0" to "9".
constexpr uint8_t kFigures[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

void Line(Canvas& canvas, int x, int y, const Stroke& s) {
  canvas.MoveTo(x + s.x0, y + s.y0);
  canvas.LineTo(x + s.x1, y + s.y1);
}

void DrawCharacter(Canvas& canvas, int x, int y, char c) {
  if (c == '1') {
    Line(canvas, x, y, {2, 0, 2, 8});  // in the middle of its cell
  } else if (c >= '0' && c <= '9') {
    for (int i = 0; i < 7; ++i) {
      if (kFigures[c - '0'] >> i & 1) Line(canvas, x, y, kSegments[i]);
    }
  } else if (c == '-') {
    Line(canvas, x, y, {1, 4, 3, 4});
  } else if (c == '.') {
    Line(canvas, x, y, {2, 7, 2, 8});
  } else if (c == 'Z') {
    Line(canvas, x, y, {0, 0, 4, 0});
    Line(canvas, x, y, {4, 0, 0, 8});
    Line(canvas, x, y, {0, 8, 4, 8});
  }
}

}  // namespace

void DrawStrokeText(Canvas& canvas, int x, int y, std::string_view text) {
  for (const char c : text) {
    DrawCharacter(canvas, x, y, c);
    x += kAdvance;
  }
}

int StrokeTextWidth(std::string_view text) {
  return text.empty() ? 0 : static_cast<int>(text.size() - 1) * kAdvance + kWidth;
}
