// The contour preview: the programmed contour without compensation, drawn
// before the simulation and again over the finished tool path.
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
  m.AimAt({block.X, block.Y});
  m.PenPos = {block.X, block.Y, block.Z};
  if (block.Z > 0) {
    m.SetPen(kWindowColor, 0);
  } else if (block.Z < 0) {
    m.SetPen(kBlack, m.CutWidth);
  }
}

}  // namespace

// One pass over the program from its start, drawing each block. (No line
// from the origin to the first cut follows it: the tool never makes such a
// move, and its real way there is drawn by the run as travel.)
void Machine::DrawContour() {
  ResetMachine();
  SetPen(kWindowColor, 0);
  CutColor = kBlack;
  CutWidth = OnePixelWidth(Scale);
  ReadBlock();
  ReadBlock();
  while (!StopRequest) {
    const BlockKind kind = KindOf(Data[2]);
    if (kind == BlockKind::kEnd) break;
    if (kind == BlockKind::kLine) {
      PreviewLine(*this, Data[2]);
    } else if (IsArc(kind)) {
      MakeCircle(ArcDirectionOf(kind));
    }
    Data[2].MarkDone();
    ReadBlock();
  }
  MoveToSteps(0, 0);
}
