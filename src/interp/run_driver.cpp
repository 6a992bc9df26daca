// A DRAW run from press to return: the trace log, the extents pass, the
// preview, the simulation pass that dispatches one block per cycle, the return
// move and the final redraw; and the three modal switches it dispatches to.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/machine.h"
#include "drive/offset_move.h"
#include "geometry/deferred_corner_arc.h"
#include "program/next_element.h"
#include "program/number_reader.h"
#include "view/one_pixel_width.h"

namespace {

// What the dispatch of one block asks of the loop.
enum class Next {
  kCycle,            // go on with the next block
  kKeepForApproach,  // go on, leaving Data[2] unconsumed for the approach
  kEndOfProgram,     // leave the loop
};

// The straight-move decision for the G01 block in Data[2]. Under correction
// the block it turns towards is the next element, Ahead.
Next StraightMove(Machine& m) {
  const BlockRec& before = m.Data[1];
  const BlockRec& current = m.Data[2];
  const BlockRec& next = m.Ahead;
  // The entry move, kept for the approach, is no part of the contour.
  if (!IsModalNumber(before)) m.RecordProgrammed(MoveKind::kLine);
  if (m.Korrektur == 0) {
    m.MakeCorner(current.Angle != 0 ? CornerKind::kAfterLine : CornerKind::kOwnEnd);
    return Next::kCycle;
  }
  if (IsModalNumber(before)) {
    // Right after a correction switch the line stays unconsumed: the next
    // cycle carries it into Data[1], where the approach move deals with it.
    return Next::kKeepForApproach;
  }
  if (TakesNoPartInContour(current, before)) {
    // A move in Z alone, made where the element before ended (the corner
    // there was built with the element after this block), wherever the
    // construction left its aim.
    if (current.Z != m.PenPos.Z) {
      m.AimAt({m.PenPos.X, m.PenPos.Y});
      m.MakeCorner(CornerKind::kOwnEnd);
    } else {
      m.Data[2].MarkDone();
    }
    return Next::kCycle;
  }
  TraceDeferredCornerArc(m);
  // The same end as the last branch, but a switch or the program's end next
  // must not reach the tests between them.
  // NOLINTNEXTLINE(bugprone-branch-clone)
  if (CodeAtOrAfterG40(next)) {
    m.MakeCorner(CornerKind::kOwnEnd);
  } else if (IsArc(KindOf(next))) {
    m.MakeCorner(before.Z == current.Z ? CornerKind::kBeforeArc : CornerKind::kOwnEnd);
  } else if (current.Angle != 0 && IsUnconsumedG(next) &&
             (before.Angle != current.Angle || before.Z == current.Z)) {
    m.MakeCorner(CornerKind::kAfterLine);
  } else {
    m.MakeCorner(CornerKind::kOwnEnd);
  }
  return Next::kCycle;
}

// Hands Data[2] to the handler of its kind.
Next DispatchCurrentBlock(Machine& m) {
  const BlockKind kind = KindOf(m.Data[2]);
  if (kind == BlockKind::kEnd) {
    m.LogText("End of Program");
    return Next::kEndOfProgram;
  }
  // Other letters, M numbers and consumed blocks.
  if (kind == BlockKind::kOther) return Next::kCycle;
  const bool approach = m.Korrektur != 0 && IsUnconsumedG(m.Data[1]);
  // A run of blocks that take no part is looked past once, by the element
  // before it.
  if (approach || m.Korrektur == 0 || !TakesNoPartInContour(m.Data[2], m.Data[1])) FindAhead(m);
  if (approach) {
    // The approach is the entry block's move: the front end credits its line.
    m.Controls.SetRunningLine(m.Data[1].Line);
    m.MakeCorner(CornerKind::kApproach);
    m.Controls.SetRunningLine(m.Data[2].Line);
  }
  switch (kind) {
    case BlockKind::kLine:
      return StraightMove(m);
    case BlockKind::kArcClockwise:
    case BlockKind::kArcCounterClockwise:
      TraceDeferredCornerArc(m);
      m.MakeCircle(ArcDirectionOf(kind));
      break;
    case BlockKind::kCompensationOff:
    case BlockKind::kCompensationLeft:
    case BlockKind::kCompensationRight:
      m.SetKorrektur(KorrekturOf(kind));
      break;
    case BlockKind::kUnitsInch:
    case BlockKind::kUnitsMetric:
      m.NoteUnitsSwitch(kind);
      break;
    case BlockKind::kAbsolute:
    case BlockKind::kRelative:
      m.NoteCoordinateMode();
      break;
    case BlockKind::kOtherG:  // G00, G04 and the other G numbers make no move
    case BlockKind::kEnd:     // dispatched above, as is kOther
    case BlockKind::kOther:
      break;
  }
  return Next::kCycle;
}

// A block that no handler consumes (G00, G04, other letters and M numbers)
// makes no move. Left unconsumed in the window it would stay in Data[1] for
// good, as the block before every later arc and corner, and a second one
// would stop the window altogether: every later cycle would dispatch the same
// block again and the run would never end. So it is consumed here, as a modal
// switch is but without a record, and like a modal switch it ends where the
// block before it ended: the arc or corner after it starts where the tool is,
// not at the block's own words (an M03 line reads as X 0, Y 0, Z 0). Runs of
// programs without such blocks are not affected. The block is counted, so
// that the operator learns of it.
void PassOver(Machine& m) {
  const int32_t line = m.Data[2].Line;
  const bool inProgram = line >= 0 && static_cast<size_t>(line) < m.ProgramLines.size();
  m.NoMove.Add(line, inProgram ? m.ProgramLines[static_cast<size_t>(line)] : std::string_view());
  m.Data[2].X = m.Data[1].X;
  m.Data[2].Y = m.Data[1].Y;
  m.Data[2].Z = m.Data[1].Z;
  m.Data[2].MarkDone();
}

// The tool changes the block in Data[2] has reached: the radius and the
// cutting pen's width of the new tool, in the units in force, and a record.
void ChangeTools(Machine& m, size_t& next) {
  for (; next < m.ToolChanges.size() && m.Data[2].Line >= m.ToolChanges[next].Line; ++next) {
    m.DrillRadius = RadiusInSteps(m.ToolChanges[next].RadiusText, m.StepsPerUnit);
    m.CutWidth = Saturate32(int64_t{2} * m.DrillRadius);
    m.LogText("Tool change: DrillRadius " + m.ToolChanges[next].RadiusText + " = " +
              std::to_string(m.DrillRadius) + " steps");
  }
}

// The simulation pass and what follows it: steps 3 to 11 of a run.
void RunPasses(Machine& m) {
  m.ClearView();
  m.FindExtents();
  m.DrawContour();

  m.ResetMachine();
  // The tool starts at rest, and so does the pen: its first step draws from
  // there, not from a corner of the surface.
  m.MoveToSteps(m.RestPos().X, m.RestPos().Y);
  m.DrillRadius = RadiusInSteps(m.Controls.RadiusTenthsText(), m.StepsPerUnit);
  m.CutWidth = OnePixelWidth(m.Scale);
  m.SetPen(kBlue, m.CutWidth);
  m.CutColor = kRed;
  m.CutWidth = Saturate32(int64_t{2} * m.DrillRadius);

  m.LivePass = true;
  m.ReadBlock();
  size_t nextTool = 0;
  while (!m.StopRequest) {
    m.ReadBlock();
    m.Controls.SetRunningLine(m.Data[2].Line);
    ChangeTools(m, nextTool);
    m.LogBlock("Data[1] ", m.Data[1]);
    m.LogBlock("Data[2] ", m.Data[2]);
    m.LogBlock("Data[3] ", m.Data[3]);
    const bool consumedFromStart = m.Data[2].Done();
    const Next next = DispatchCurrentBlock(m);
    if (next == Next::kEndOfProgram) break;
    const bool passedOver = next == Next::kCycle && !m.Data[2].Done();
    if (passedOver) PassOver(m);
    // Inside a compensated contour such a block takes no part in it, and
    // the element after it starts where the element before it ended.
    if ((passedOver || consumedFromStart) && m.Korrektur != 0) CarryPositionOver(m);
  }

  // Back to the rest position, without the step-mode wait. A standard
  // program's tool stays where the program left it, as on a controller.
  m.NoWait = true;
  const bool toRest = !m.Origins.standard;
  if (toRest) m.StepLine(OffsetLineMove{{m.RestPos().X, m.RestPos().Y}, m.RestPos().Z});
  m.Path.Finish(m.StopRequest, toRest);
  m.Programmed.Finish(m.Path.Moves().size());
  // The readout refreshes only when the rounded position changes, so it can
  // still show a position from before the last steps: show where the tool is.
  m.Controls.SetPositionText(m.PenPosText());
  if (!m.StopRequest) m.DrawContour();
}

// A STOP pressed during the run is spent; the log is closed.
void EndRun(Machine& m) {
  m.StopRequest = false;
  m.Log.Close();
}

}  // namespace

void Machine::Run() {
  OpenLog();
  // An inch program's depths are told in inches, as its readout is.
  const bool inches = Origins.standard && !Origins.lines.empty() && Origins.lines.back().inch;
  Path.Start(RestPos(), ZStepsPerUnit(), inches);
  Programmed.Clear();
  StopRequest = false;
  StepsSpent = 0;
  NoWait = false;
  NoMove.Clear();
  StatusMarks.clear();
  Controls.SetStatusText(StatusMarks);
  // An error raised inside the passes (an allocation failure, a fault of the
  // platform) ends the run where it happened: the log keeps every group
  // written so far. The error then goes on to the
  // caller, which tells the operator.
  try {
    RunPasses(*this);
  } catch (...) {
    EndRun(*this);
    throw;
  }
  EndRun(*this);
}

void Machine::SetKorrektur(int32_t side) {
  Korrektur = side;
  Contour = {};  // a new approach begins the next contour
  RecordCompensation(side);
  Data[2].MarkDone();
  if (side < 0) {
    LogText("SET Korrektur Links");
  } else if (side == 0) {
    LogText("SET Korrektur off");
  } else {
    LogText("SET Korrektur Rechts");
  }
}

void Machine::NoteUnitsSwitch(BlockKind kind) {
  Data[2].MarkDone();
  Path.NoteUnits(StepsPerUnit);
  LogText(kind == BlockKind::kUnitsInch ? "SET Zoll" : "SET Metrisch");
}

void Machine::NoteCoordinateMode() {
  Data[2].MarkDone();
  LogText(RelativeMode ? "SET Relative Koordinaten" : "SET Absolute Koordinaten");
}
