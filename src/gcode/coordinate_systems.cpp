// Coordinate systems and home positions. Positions are kept in the
// coordinate system in force, as a controller's program sees them, and every
// move is drawn there; the machine's own origin lies at minus the offsets.
// - G54 .. G59.3 choose one of nine systems whose offsets live in #5221 on
//   (20 parameters each); G10 L2 sets them, G10 L20 sets them so that the
//   tool is at the given coordinates; G10 L1, L10 and L11 (tool table) are
//   accepted and change nothing here.
// - G92 shifts every system so the tool is at the given coordinates
//   (#5211 on); G92.1 and G92.2 undo that (G92.1 clearing the parameters),
//   G92.3 applies the stored values again.
// - G28 and G30 go, through the point their axis words give, to the home
//   positions in machine coordinates (#5161 on, #5181 on; 0 at the start),
//   only on the axes named when any are; G28.1 and G30.1 store the position.
// Lengths switch with the units (G20, G21) along with every offset.
#include <cmath>

#include "gcode/interpreter.h"

namespace {

constexpr int kFirstSystem = 5201;  // + 20 n for G54 (n = 1) .. G59.3 (n = 9)
constexpr int kG92 = 5211;

int HomeParameter(NonModalCode code) {
  return code == NonModalCode::kHome || code == NonModalCode::kStoreHome ? 5161 : 5181;
}

}  // namespace

double& Interpreter::CoordinateSystemValue(int system, int axis) {
  return parameters_.Stored(kFirstSystem + 20 * system + axis);
}

double Interpreter::Offset(int axis) const {
  return parameters_.Numbered(kFirstSystem + 20 * settings_.coordSystem + axis) +
         settings_.g92[axis];
}

void Interpreter::SwitchUnits(LengthUnits units) {
  if (units == settings_.units) return;
  settings_.units = units;
  const double factor = units == LengthUnits::kInch ? 1 / 25.4 : 25.4;
  for (int axis = 0; axis < 3; ++axis) {
    settings_.position[axis] *= factor;
    settings_.g92[axis] *= factor;
    parameters_.Stored(5161 + axis) *= factor;
    parameters_.Stored(5181 + axis) *= factor;
    parameters_.Stored(kG92 + axis) *= factor;
    for (int system = 1; system <= 9; ++system) CoordinateSystemValue(system, axis) *= factor;
  }
  for (double* length :
       {&settings_.cycleInitialZ, &settings_.cycleR, &settings_.cycleZ, &settings_.cycleQ}) {
    *length *= factor;
  }
}

void Interpreter::SelectCoordinateSystem(int system) {
  for (int axis = 0; axis < 3; ++axis) {
    settings_.position[axis] +=
        CoordinateSystemValue(settings_.coordSystem, axis) - CoordinateSystemValue(system, axis);
  }
  settings_.coordSystem = system;
  parameters_.SetNumbered(5220, system);
}

void Interpreter::NonModal(const CheckedBlock& block, NonModalCode code) {
  if (code != NonModalCode::kHome && code != NonModalCode::kSecondHome) {
    OffsetFunction(block, Group::kNonModal, "LPXYZR");
  }
  switch (code) {
    case NonModalCode::kSetCoordinates:
      SetCoordinateSystem(block);
      return;
    case NonModalCode::kHome:
    case NonModalCode::kSecondHome:
      Home(block, code);
      return;
    case NonModalCode::kStoreHome:
    case NonModalCode::kStoreSecondHome:
      for (int axis = 0; axis < 3; ++axis) {
        parameters_.Stored(HomeParameter(code) + axis) = settings_.position[axis] + Offset(axis);
      }
      return;
    default:
      SetAxisOffsets(block, code);
      return;
  }
}

void Interpreter::Home(const CheckedBlock& block, NonModalCode code) {
  // The move to the intermediate point is made even without axis words.
  words_ = WordsOf(block, code == NonModalCode::kHome ? MoveFrame::kHome : MoveFrame::kSecondHome);
  Straight(CanonKind::kRapid, Target(block, false));
  Vec3 home = settings_.position;
  for (int axis = 0; axis < 3; ++axis) {
    if (block.HasAxis() && !block.Value("XYZ"[axis])) continue;
    home[axis] = parameters_.Numbered(HomeParameter(code) + axis) - Offset(axis);
  }
  words_.frame = MoveFrame::kHomeReached;
  Straight(CanonKind::kRapid, home);
}

void Interpreter::SetCoordinateSystem(const CheckedBlock& block) {
  const std::optional<Word>& l = block.Value('L');
  if (!l) Fail("G10 without L");
  const int kind = static_cast<int>(std::lround(l->value));
  if (kind == 1 || kind == 10 || kind == 11) return;  // the tool table
  if (kind != 2 && kind != 20) Fail("G10 L" + l->number + ": not supported", &*l);
  const std::optional<Word>& p = block.Value('P');
  int system = p ? static_cast<int>(std::lround(p->value)) : 0;
  if (system < 0 || system > 9) Fail("G10: P chooses a coordinate system from 0 to 9", &*p);
  if (system == 0) system = settings_.coordSystem;
  if (const std::optional<Word>& r = block.Value('R'); r && r->value != 0) {
    Fail("G10: rotated coordinate systems (R) are not supported", &*r);
  }
  for (int axis = 0; axis < 3; ++axis) {
    const std::optional<Word>& word = block.Value("XYZ"[axis]);
    if (!word) continue;
    double& value = CoordinateSystemValue(system, axis);
    const double before = value;
    value = kind == 2 ? word->value
                      : settings_.position[axis] + Offset(axis) - settings_.g92[axis] - word->value;
    if (system == settings_.coordSystem) settings_.position[axis] -= value - before;
  }
}

void Interpreter::SetAxisOffsets(const CheckedBlock& block, NonModalCode code) {
  if (code == NonModalCode::kAxisOffsets) {
    for (int axis = 0; axis < 3; ++axis) {
      const std::optional<Word>& word = block.Value("XYZ"[axis]);
      if (!word) continue;
      settings_.g92[axis] += settings_.position[axis] - word->value;
      settings_.position[axis] = word->value;
      parameters_.SetNumbered(kG92 + axis, settings_.g92[axis]);
    }
    parameters_.SetNumbered(kG92 - 1, 1);
    return;
  }
  if (code == NonModalCode::kClearAxisOffsets || code == NonModalCode::kSuspendAxisOffsets) {
    for (int axis = 0; axis < 3; ++axis) {
      settings_.position[axis] += settings_.g92[axis];
      settings_.g92[axis] = 0;
      if (code == NonModalCode::kClearAxisOffsets) parameters_.SetNumbered(kG92 + axis, 0);
    }
    parameters_.SetNumbered(kG92 - 1, 0);
    return;
  }
  for (int axis = 0; axis < 3; ++axis) {  // G92.3
    const double stored = parameters_.Numbered(kG92 + axis);
    settings_.position[axis] -= stored - settings_.g92[axis];
    settings_.g92[axis] = stored;
  }
  parameters_.SetNumbered(kG92 - 1, 1);
}
