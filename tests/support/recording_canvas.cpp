/*
 * Appends every drawing or pen call to ops, and every line also to segments, together with the
 * colour and width in force when it was drawn.
 */
#include "support/recording_canvas.h"

void RecordingCanvas::MoveTo(int x, int y) {
  ops.push_back({CanvasOp::kMoveTo, x, y});
  x_ = x;
  y_ = y;
}

void RecordingCanvas::LineTo(int x, int y) {
  ops.push_back({CanvasOp::kLineTo, x, y});
  // Must come before x_ and y_ change, as they still hold the start of the line.
  segments.push_back({x_, y_, x, y, color_, penWidth_});
  x_ = x;
  y_ = y;
}

void RecordingCanvas::FillRect(int left, int top, int right, int bottom) {
  ops.push_back({CanvasOp::kFillRect, left, top, right, bottom});
}

void RecordingCanvas::SetPenColor(Color color) {
  ops.push_back({CanvasOp::kPenColor, static_cast<int>(color)});
  color_ = color;
}

void RecordingCanvas::SetPenWidth(int width) {
  ops.push_back({CanvasOp::kPenWidth, width});
  penWidth_ = width;
}
