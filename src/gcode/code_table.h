// The codes of the standard reader: one row per G and M code it accepts (its
// modal group and the mode it names there, modes.h) and one row per family it
// refuses (with the reason). A G code that has no row is refused as
// unsupported; an M code without a row is read as a machine function that
// does not change the path. The table is the one place where a code's number
// becomes a mode, and a mode the number programs read and messages name.
// Never touches Machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "gcode/modes.h"

// The modal groups: a block holds at most one code of each.
enum class Group : uint8_t {
  kNonModal,      // G4 G10 G28 G28.1 G30 G30.1 G53 G92 G92.1 G92.2 G92.3
  kMotion,        // G0 G1 G2 G3, the canned cycles, G80
  kPlane,         // G17 G18 G19
  kUnits,         // G20 G21
  kDistance,      // G90 G91
  kArcDistance,   // G90.1 G91.1
  kCompensation,  // G40 G41 G42 G41.1 G42.1
  kToolLength,    // G43 G43.1 G43.2 G49
  kCoordSystem,   // G54 .. G59.3
  kPathControl,   // G61 G61.1 G64
  kFeedMode,      // G93 G94 G95
  kRetract,       // G98 G99
  kSpindleMode,   // G96 G97
  kLatheMode,     // G7 G8
  kStop,          // M0 M1 M2 M30 M60
  kSubprogram,    // M98 M99
  kSpindle,       // M3 M4 M5
  kToolChange,    // M6 M61
  kMist,          // M7
  kCoolant,       // M8 M9
  kOverride,      // M48 .. M53
  kOtherM,        // any other M code: no path effect
  kCount,
  kRefused,  // a refused family belongs to no group
};
inline constexpr size_t kGroupCount = static_cast<size_t>(Group::kCount);

struct CodeRow {
  char letter = 0;  // 'G' or 'M'
  int first = 0;    // the code in tenths (G91.1 is 911); a family spans first..last
  int last = 0;
  Group group = Group::kRefused;
  uint8_t mode = 0;  // the value of the group's enum (modes.h); 0 where a group has none
  const char* refusal = nullptr;  // why the family is refused; null for accepted codes
};

// The group of each mode's enum.
template <typename Mode>
inline constexpr Group kGroupOf = Group::kCount;
template <>
inline constexpr Group kGroupOf<NonModalCode> = Group::kNonModal;
template <>
inline constexpr Group kGroupOf<MotionMode> = Group::kMotion;
template <>
inline constexpr Group kGroupOf<Plane> = Group::kPlane;
template <>
inline constexpr Group kGroupOf<LengthUnits> = Group::kUnits;
template <>
inline constexpr Group kGroupOf<DistanceMode> = Group::kDistance;
template <>
inline constexpr Group kGroupOf<ArcDistanceMode> = Group::kArcDistance;
template <>
inline constexpr Group kGroupOf<CompensationSide> = Group::kCompensation;
template <>
inline constexpr Group kGroupOf<ToolLengthOffset> = Group::kToolLength;
template <>
inline constexpr Group kGroupOf<CoordinateSystem> = Group::kCoordSystem;
template <>
inline constexpr Group kGroupOf<FeedMode> = Group::kFeedMode;
template <>
inline constexpr Group kGroupOf<RetractMode> = Group::kRetract;
template <>
inline constexpr Group kGroupOf<StopCode> = Group::kStop;
template <>
inline constexpr Group kGroupOf<SubprogramCode> = Group::kSubprogram;
template <>
inline constexpr Group kGroupOf<SpindleTurn> = Group::kSpindle;
template <>
inline constexpr Group kGroupOf<ToolChangeCode> = Group::kToolChange;
template <>
inline constexpr Group kGroupOf<CoolantCode> = Group::kCoolant;

// An enum of modes.h, the modes of one group.
template <typename Mode>
concept GroupMode = kGroupOf<Mode>
!= Group::kCount;

// The row of the code letter (G or M) with the number tenths / 10, or null
// when the table has none.
const CodeRow* FindCode(char letter, int tenths);

// The first row of a mode of a group: its code.
const CodeRow& RowOf(Group group, uint8_t mode);

// The code of a mode in tenths, as programs read it (#<_plane> is 170 in G17).
template <GroupMode Mode>
int CodeOf(Mode mode) {
  return RowOf(kGroupOf<Mode>, static_cast<uint8_t>(mode)).first;
}

// "G91.1", "G1", "M30": a code as messages name it.
std::string CodeName(char letter, int tenths);

template <GroupMode Mode>
std::string CodeName(Mode mode) {
  const CodeRow& row = RowOf(kGroupOf<Mode>, static_cast<uint8_t>(mode));
  return CodeName(row.letter, row.first);
}
