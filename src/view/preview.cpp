// The contour preview: the programmed contour without compensation, drawn
// before the simulation and again over the finished tool path, then the
// approach line from the origin to the first cut.
#include "core/machine.h"
#include "view/one_pixel_width.h"

namespace {

// A G01 block is one canvas line (or only a move while the pen has width 0);
// the pen that the block's height selects applies to the next line.
void PreviewLine(Machine& m, const BlockRec& block) {
  if (m.PaintBox1.PenWidth() == 0) {
    m.MoveToSteps(block.X, block.Y);
  } else {
    m.PaintBox1.LineTo(m.PixelColumn(block.X), m.PixelRow(block.Y));
  }
  m.Target = {block.X, block.Y};
  m.PenPos = {block.X, block.Y, block.Z};
  if (block.Z > 0) {
    m.SetPen(kWindowColor, 0);
  } else if (block.Z < 0) {
    m.SetPen(kBlack, m.CutWidth);
  }
}

// The blue line from the origin to where the simulation first cut.
void ApproachLine(Machine& m) {
  m.PenPos.Z = 0;
  m.MoveToSteps(0, 0);
  m.CutColor = kBlue;
  m.PaintBox1.SetPenColor(kBlue);
  m.Target = {m.CutStart.X, m.CutStart.Y};
  m.StepLine(m.CutStart.Z);
  m.MoveToSteps(0, 0);
}

}  // namespace

namespace {

// One pass over the program from its start, drawing each block; with
// approachLine it ends at the first cutting block with the approach line.
void ContourPass(Machine& m, bool approachLine) {
  m.ResetMachine();
  m.SetPen(kWindowColor, 0);
  m.CutColor = kBlack;
  m.CutWidth = OnePixelWidth(m.Scale);
  m.ReadBlock();
  m.ReadBlock();
  while (!m.StopRequest) {
    const uint16_t code = m.Data[2].Code;
    if (code == kM02 || code == kM30) break;
    if (code == kG01) {
      PreviewLine(m, m.Data[2]);
    } else if (code == kG02) {
      m.MakeCircle(1);
    } else if (code == kG03) {
      m.MakeCircle(0);
    }
    if (approachLine && m.Data[2].Number() < 40) {
      ApproachLine(m);
      return;
    }
    m.Data[2].MarkDone();
    m.ReadBlock();
  }
}

}  // namespace

void Machine::DrawContour(ContourMode mode) {
  ContourPass(*this, false);
  if (mode == ContourMode::kOutline) {
    MoveToSteps(0, 0);
  } else {
    // From the start again, now up to the approach line.
    ContourPass(*this, true);
  }
}
