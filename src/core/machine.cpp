/*
 * Sets up a machine and returns its program-reading, contour and position state to the start,
 * leaving view, unit scale and run flags alone.
 */
#include "core/machine.h"

Machine::Machine(Canvas& paintBox, Panel& controls) : PaintBox1(paintBox), Controls(controls) {
  // The window's creation: unit scale and factor, no program, STEP mode.
  Scale = 1.0f;
  StepsPerUnit = 1;
  LineIndex = 0;
  StopRequest = false;
  RunMode = false;
  NextPosRequest = false;
}

void Machine::ResetMachine() {
  BlockRec empty;
  empty.Code = kDoneMark;
  Data[1] = empty;
  Data[2] = empty;
  Data[3] = empty;
  Ahead = empty;
  PendingArc = {};
  PaintBox1.MoveTo(0, PaintBox1.Height());
  Korrektur = 0;
  Contour = {};
  LineIndex = 0;
  SentinelsFetched = 0;
  CurrentLine.clear();
  RelativeMode = false;
  // Depends on Origins: Z is 10 in Tarnivo's own dialect, 1000 for a standard program.
  PenPos = RestPos();
  aim_ = {0, 0};
  approachMoving_ = false;
  LivePass = false;
}
