// Filling the programmed contour: the correction switches and the blocks of
// the simulation pass as the program gives them, beside the tool path record.
#include "core/machine.h"

void Machine::RecordCompensation(int32_t side) {
  if (!LivePass) return;
  Programmed.Switch(static_cast<int8_t>(side), DrillRadius, StepsPerUnit, Path.Moves().size());
}

void Machine::RecordProgrammed(MoveKind kind) {
  if (!LivePass || Korrektur == 0) return;
  ProgrammedElement element;
  element.Line = Data[2].Line;
  element.Start = {Data[1].X, Data[1].Y};
  element.End = {Data[2].X, Data[2].Y};
  element.Z = Data[2].Z;
  if (kind != MoveKind::kLine) {
    element.IsArc = true;
    element.Clockwise = CircleDir == 1;
    element.Center = Center;
    // MakeCircle has offset the radius by CorrOffset, away from the centre.
    element.Radius = WrapSub(CircleRadius, CorrOffset);
  }
  Programmed.Add(element);
}
