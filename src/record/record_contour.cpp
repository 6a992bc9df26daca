// Filling the programmed contour: the correction switches and the blocks of
// the simulation pass as the program gives them, beside the tool path record.
#include "core/machine.h"

void Machine::RecordCompensation(int32_t side) {
  if (!LivePass) return;
  Programmed.Switch(static_cast<int8_t>(side), DrillRadius, StepsPerUnit, Path.Moves().size());
}

void Machine::RecordProgrammed(MoveKind kind, Point2 center, int32_t radius, bool clockwise) {
  if (!LivePass || Korrektur == 0) return;
  ProgrammedElement element;
  element.Line = Data[2].Line;
  element.Start = {Data[1].X, Data[1].Y};
  element.End = {Data[2].X, Data[2].Y};
  element.Z = Data[2].Z;
  element.ExactStartZ = ExactHeight(Data[1].Z);
  element.ExactZ = ExactHeight(Data[2].Z);
  if (kind != MoveKind::kLine) {
    element.IsArc = true;
    element.Clockwise = clockwise;
    element.Center = center;
    element.Radius = radius;
  }
  Programmed.Add(element);
}
