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

void Machine::DrawContour(int32_t mode) {
  for (;;) {
    ResetMachine();
    SetPen(kWindowColor, 0);
    CutColor = kBlack;
    CutWidth = OnePixelWidth(Scale);
    ReadBlock();
    ReadBlock();
    while (!StopRequest) {
      const uint16_t code = Data[2].Code;
      if (code == kM02 || code == kM30) break;
      if (code == kG01) {
        PreviewLine(*this, Data[2]);
      } else if (code == kG02) {
        MakeCircle(1);
      } else if (code == kG03) {
        MakeCircle(0);
      }
      if (mode == 3 && Data[2].Number() < 40) {
        ApproachLine(*this);
        return;
      }
      Data[2].MarkDone();
      ReadBlock();
    }
    if (mode == 1) {
      MoveToSteps(0, 0);
      return;
    }
    if (mode != 2) return;
    mode = 3;  // the outline is drawn again; now the approach line
  }
}
