// Short texts drawn with one-pixel strokes on a canvas, with its pen: the
// figures of the depth legend. Knows the characters "0" to "9", "-", ".",
// "Z" and the blank; others are left blank. Each character is 5 pixels wide
// and 9 high.
#pragma once

#include <string_view>

#include "core/canvas.h"

// The text with its top left corner at (x, y).
void DrawStrokeText(Canvas& canvas, int x, int y, std::string_view text);
// How many pixels wide the text is.
int StrokeTextWidth(std::string_view text);
