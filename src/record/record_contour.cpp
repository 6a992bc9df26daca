// Filling the programmed contour: the correction switches and the blocks of
// the simulation pass as the program gives them, beside the tool path record.
#include <cstdlib>

#include "core/machine.h"

// The height a block ends at as its program line gives it: a standard
// program's exact Z where it lies within a unit of the block's whole one.
int32_t Machine::ExactHeightOf(const BlockRec& block) const {
  const LineOrigin* origin = Origins.Of(block.Line);
  const int64_t whole = int64_t{block.Z} * StepsPerUnit;
  if (origin != nullptr && std::abs(origin->exactZ - whole) <= StepsPerUnit) {
    return Saturate32(origin->exactZ);
  }
  return Saturate32(whole);
}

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
  element.ExactStartZ = ExactHeightOf(Data[1]);
  element.ExactZ = ExactHeightOf(Data[2]);
  if (kind != MoveKind::kLine) {
    element.IsArc = true;
    element.Clockwise = clockwise;
    element.Center = center;
    element.Radius = radius;
  }
  Programmed.Add(element);
}
