#include "gcode/code_table.h"

#include <array>

namespace {

constexpr const char* kThreadingCycles = "threading cycles are not supported";
constexpr const char* kSplines = "NURBS splines (G5.2, G5.3) are not supported";
constexpr const char* kOtherPlanes = "the U, V and W planes are not supported";

// An accepted code and the mode it names in its group.
template <GroupMode Mode>
constexpr CodeRow Code(char letter, int tenths, Mode mode) {
  return {letter, tenths, tenths, kGroupOf<Mode>, static_cast<uint8_t>(mode)};
}

// Accepted codes whose group has no mode the reader tests.
constexpr CodeRow Codes(char letter, int first, int last, Group group) {
  return {letter, first, last, group};
}

constexpr CodeRow Refused(int first, int last, const char* reason) {
  return {'G', first, last, Group::kRefused, 0, reason};
}

// The rows: how a code is read where the simulator differs from a controller
// is said in the interpreter's file for its group.
constexpr std::array kCodes = {
    Code('G', 0, MotionMode::kRapid),
    Code('G', 10, MotionMode::kFeed),
    Code('G', 20, MotionMode::kArcClockwise),
    Code('G', 30, MotionMode::kArcCounterClockwise),
    Code('G', 40, NonModalCode::kDwell),
    Code('G', 50, MotionMode::kCubicSpline),
    Code('G', 51, MotionMode::kQuadraticSpline),
    Codes('G', 70, 80, Group::kLatheMode),
    Code('G', 100, NonModalCode::kSetCoordinates),
    Code('G', 170, Plane::kXY),
    Code('G', 180, Plane::kXZ),
    Code('G', 190, Plane::kYZ),
    Code('G', 200, LengthUnits::kInch),
    Code('G', 210, LengthUnits::kMillimetre),
    Code('G', 280, NonModalCode::kHome),
    Code('G', 281, NonModalCode::kStoreHome),
    Code('G', 300, NonModalCode::kSecondHome),
    Code('G', 301, NonModalCode::kStoreSecondHome),
    Code('G', 330, MotionMode::kSynchronised),
    Code('G', 331, MotionMode::kRigidTap),
    CodeRow{'G', 382, 385, Group::kMotion, static_cast<uint8_t>(MotionMode::kProbe)},
    Code('G', 400, CompensationSide::kOff),
    Code('G', 410, CompensationSide::kLeft),
    Code('G', 420, CompensationSide::kRight),
    // The radius of G41.1 and G42.1 is the window's, as for G41 and G42.
    Code('G', 411, CompensationSide::kLeft),
    Code('G', 421, CompensationSide::kRight),
    Code('G', 430, ToolLengthOffset::kFromTable),
    Code('G', 431, ToolLengthOffset::kGiven),
    Code('G', 432, ToolLengthOffset::kAdded),
    Code('G', 490, ToolLengthOffset::kOff),
    Code('G', 530, NonModalCode::kMachineCoordinates),
    Code('G', 540, CoordinateSystem::kG54),
    Code('G', 550, CoordinateSystem::kG55),
    Code('G', 560, CoordinateSystem::kG56),
    Code('G', 570, CoordinateSystem::kG57),
    Code('G', 580, CoordinateSystem::kG58),
    Code('G', 590, CoordinateSystem::kG59),
    Code('G', 591, CoordinateSystem::kG59_1),
    Code('G', 592, CoordinateSystem::kG59_2),
    Code('G', 593, CoordinateSystem::kG59_3),
    Codes('G', 610, 610, Group::kPathControl),
    Codes('G', 611, 611, Group::kPathControl),
    Codes('G', 640, 640, Group::kPathControl),
    Code('G', 730, MotionMode::kChipBreakDrill),
    Code('G', 740, MotionMode::kLeftTap),
    Code('G', 800, MotionMode::kCyclesOff),
    Code('G', 810, MotionMode::kDrill),
    Code('G', 820, MotionMode::kDrillDwell),
    Code('G', 830, MotionMode::kPeckDrill),
    Code('G', 840, MotionMode::kRightTap),
    Code('G', 850, MotionMode::kBoreFeedOut),
    Code('G', 860, MotionMode::kBoreRapidOut),
    Code('G', 890, MotionMode::kBoreDwell),
    Code('G', 900, DistanceMode::kAbsolute),
    Code('G', 910, DistanceMode::kIncremental),
    Code('G', 901, ArcDistanceMode::kAbsolute),
    Code('G', 911, ArcDistanceMode::kIncremental),
    Code('G', 920, NonModalCode::kAxisOffsets),
    Code('G', 921, NonModalCode::kClearAxisOffsets),
    Code('G', 922, NonModalCode::kSuspendAxisOffsets),
    Code('G', 923, NonModalCode::kRestoreAxisOffsets),
    Code('G', 930, FeedMode::kInverseTime),
    Code('G', 940, FeedMode::kUnitsPerMinute),
    Code('G', 950, FeedMode::kUnitsPerTurn),
    Codes('G', 960, 970, Group::kSpindleMode),
    Code('G', 980, RetractMode::kOldZ),
    Code('G', 990, RetractMode::kRPlane),
    Code('M', 0, StopCode::kPause),
    Code('M', 10, StopCode::kOptionalPause),
    Code('M', 20, StopCode::kEnd),
    Code('M', 300, StopCode::kEndAndRewind),
    Code('M', 600, StopCode::kPalletPause),
    Code('M', 30, SpindleTurn::kClockwise),
    Code('M', 40, SpindleTurn::kCounterClockwise),
    Code('M', 50, SpindleTurn::kStopped),
    Code('M', 60, ToolChangeCode::kChange),
    Code('M', 610, ToolChangeCode::kSetCurrent),
    Codes('M', 70, 70, Group::kMist),
    Code('M', 80, CoolantCode::kFlood),
    Code('M', 90, CoolantCode::kOff),
    Codes('M', 480, 530, Group::kOverride),
    Code('M', 980, SubprogramCode::kCall),
    Code('M', 990, SubprogramCode::kReturn),

    // Refused families.
    Refused(52, 52, kSplines),
    Refused(53, 53, kSplines),
    Refused(171, 171, kOtherPlanes),
    Refused(181, 181, kOtherPlanes),
    Refused(191, 191, kOtherPlanes),
    Refused(760, 760, kThreadingCycles),
    Refused(870, 880, "back boring cycles (G87, G88) are not supported"),
    Refused(150, 160, "polar coordinates are not supported"),
};

// Room for the values of the largest mode enum.
constexpr size_t kModesPerGroup = 24;
constexpr uint8_t kNoRow = 0xFF;
static_assert(kCodes.size() < kNoRow);

// The first row of each mode of each group.
constexpr auto kRowOfMode = [] {
  std::array<std::array<uint8_t, kModesPerGroup>, kGroupCount> rows{};
  for (auto& group : rows) group.fill(kNoRow);
  for (size_t i = kCodes.size(); i-- > 0;) {
    const CodeRow& row = kCodes[i];
    if (row.group != Group::kRefused) rows[static_cast<size_t>(row.group)][row.mode] = uint8_t(i);
  }
  return rows;
}();

// Each group's modes have rows in one run without a gap (from 0, or from 1
// for the coordinate systems), so every value of a mode enum finds its code.
constexpr bool ModesWithoutGaps() {
  for (const auto& group : kRowOfMode) {
    size_t first = 0;
    while (first < group.size() && group[first] == kNoRow) ++first;
    size_t end = first;
    while (end < group.size() && group[end] != kNoRow) ++end;
    for (size_t mode = end; mode < group.size(); ++mode) {
      if (group[mode] != kNoRow) return false;
    }
  }
  return true;
}
static_assert(ModesWithoutGaps());

}  // namespace

const CodeRow* FindCode(char letter, int tenths) {
  for (const CodeRow& row : kCodes) {
    // A family spans whole codes (M48 to M53 is 480..530, and M48.5 is none
    // of them) unless its ends have tenths themselves (G38.2 to G38.5).
    const bool whole = tenths % 10 == 0 || row.first % 10 != 0;
    if (row.letter == letter && tenths >= row.first && tenths <= row.last && whole) return &row;
  }
  return nullptr;
}

const CodeRow& RowOf(Group group, uint8_t mode) {
  return kCodes[kRowOfMode[static_cast<size_t>(group)][mode]];
}

std::string CodeName(char letter, int tenths) {
  std::string name = letter + std::to_string(tenths / 10);
  if (tenths % 10 != 0) name += "." + std::to_string(tenths % 10);
  return name;
}
