// The programmed contour read before the run: the blocks of the program
// through the machine's own block window, with the run driver's choices of
// what is a contour element (a line or arc while correction is on, but not
// the entry move that the approach replaces).
#include "gouge/before_run.h"

#include "core/silent_panel.h"
#include "geometry/arc_parameters.h"
#include "geometry/offset.h"
#include "program/number_reader.h"

namespace {

class NoCanvas : public Canvas {
 public:
  int Width() const override { return 1; }
  int Height() const override { return 1; }
  void MoveTo(int, int) override {}
  void LineTo(int, int) override {}
  void FillRect(int, int, int, int) override {}
  void SetPenColor(Color color) override { color_ = color; }
  Color PenColor() const override { return color_; }
  void SetPenWidth(int width) override { width_ = width; }
  int PenWidth() const override { return width_; }

 private:
  Color color_ = kBlack;
  int width_ = 1;
};

ProgrammedElement ElementOf(const Machine& m) {
  ProgrammedElement element;
  element.Line = m.Data[2].Line;
  element.Start = {m.Data[1].X, m.Data[1].Y};
  element.End = {m.Data[2].X, m.Data[2].Y};
  element.Z = m.Data[2].Z;
  return element;
}

}  // namespace

ProgramReading ReadingOf(const Machine& machine) {
  return {&machine.ProgramLines, machine.StepsPerUnit, machine.Controls.ChosenSide(),
          machine.Controls.RadiusTenthsText(), machine.ToolChanges};
}

ProgrammedContour ContourBeforeRun(const ProgramReading& reading) {
  NoCanvas canvas;
  SilentPanel panel(reading.side, reading.radiusTenthsText);
  Machine m(canvas, panel);
  m.ProgramLines = *reading.lines;
  m.StepsPerUnit = reading.stepsPerUnit;
  m.ResetMachine();
  ProgrammedContour contour;
  // The radius of the tool in the spindle, as the run takes it at a tool
  // change; kFieldRadius until the first, the radius field's, which the run
  // takes with the unit factor its passes leave.
  constexpr int32_t kFieldRadius = -1;
  int32_t toolRadius = kFieldRadius;
  size_t nextTool = 0;
  m.ReadBlock();
  // Every cycle reads a line, so the end sentinel comes at the latest after
  // every line was read.
  for (size_t cycle = 0; cycle <= m.ProgramLines.size() + 2; ++cycle) {
    m.ReadBlock();
    BlockRec& block = m.Data[2];
    const BlockKind kind = KindOf(block);
    if (kind == BlockKind::kEnd) break;
    for (;
         nextTool < reading.toolChanges.size() && block.Line >= reading.toolChanges[nextTool].Line;
         ++nextTool) {
      toolRadius = RadiusInSteps(reading.toolChanges[nextTool].RadiusText, m.StepsPerUnit);
    }
    if (block.Done()) continue;
    switch (kind) {
      case BlockKind::kLine:
        if (m.Korrektur != 0 && !IsModalNumber(m.Data[1])) contour.Add(ElementOf(m));
        break;
      case BlockKind::kArcClockwise:
      case BlockKind::kArcCounterClockwise:
        if (m.Korrektur != 0) {
          const ArcParameters p = m.ArcParams(-2);
          ProgrammedElement element = ElementOf(m);
          element.IsArc = true;
          element.Clockwise = kind == BlockKind::kArcClockwise;
          element.Center = {AddRounded(m.Data[1].X, p.I), AddRounded(m.Data[1].Y, p.J)};
          element.Radius = p.Radius;
          contour.Add(element);
        }
        break;
      case BlockKind::kCompensationOff:
      case BlockKind::kCompensationLeft:
      case BlockKind::kCompensationRight:
        m.Korrektur = KorrekturOf(kind);
        contour.Switch(static_cast<int8_t>(m.Korrektur), toolRadius, m.StepsPerUnit, 0);
        break;
      case BlockKind::kUnitsInch:
      case BlockKind::kUnitsMetric:
      case BlockKind::kAbsolute:
      case BlockKind::kRelative:
        break;
      default:
        // A block that makes no move ends where the block before it ended,
        // as the run passes it over.
        block.X = m.Data[1].X;
        block.Y = m.Data[1].Y;
        block.Z = m.Data[1].Z;
        break;
    }
    block.MarkDone();
  }
  contour.Finish(0);
  contour.SetUnknownDrillRadius(kFieldRadius,
                                RadiusInSteps(panel.RadiusTenthsText(), m.StepsPerUnit));
  return contour;
}

std::vector<GougeWarning> GougesBeforeRun(const Machine& machine) {
  return MustGougeWarnings(ContourBeforeRun(ReadingOf(machine)));
}
