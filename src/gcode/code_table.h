// The codes of the standard reader: one row per G and M code it accepts (its
// modal group and what it does) and one row per family it refuses (with the
// reason). A code that has no row is refused as unsupported. Never touches
// Machine.
#pragma once

#include <cstdint>
#include <string>

// The modal groups: a block holds at most one code of each.
enum class Group : uint8_t {
  kMotion,        // G0 G1 G2 G3 G80
  kPlane,         // G17
  kUnits,         // G20 G21
  kDistance,      // G90 G91
  kArcDistance,   // G91.1
  kCompensation,  // G40 G41 G42
  kToolLength,    // G49
  kCoordSystem,   // G54
  kPathControl,   // G61 G61.1 G64
  kFeedMode,      // G93 G94 G95
  kRetract,       // G98 G99
  kDwell,         // G4
  kStop,          // M0 M1 M2 M30
  kSpindle,       // M3 M4 M5
  kToolChange,    // M6
  kCoolant,       // M7 M8 M9
  kCount,
  kRefused,  // a refused family belongs to no group
};
inline constexpr size_t kGroupCount = static_cast<size_t>(Group::kCount);

// What an accepted code does to the path.
enum class Effect : uint8_t {
  kNone,  // accepted and ignored: the path stays as it is
  kRapid,
  kLine,
  kArcClockwise,
  kArcCounterClockwise,
  kMotionOff,  // G80: no motion mode until the next G0 to G3
  kInch,
  kMetric,
  kAbsolute,
  kIncremental,
  kCompensationOff,
  kCompensationLeft,
  kCompensationRight,
  kDwell,         // G4: takes P
  kPathBlending,  // G64: takes P and Q
  kEnd,           // M2, M30
};

struct CodeRow {
  char letter = 0;  // 'G' or 'M'
  int first = 0;    // the code in tenths (G91.1 is 911); a family spans first..last
  int last = 0;
  Group group = Group::kRefused;
  Effect effect = Effect::kNone;
  const char* refusal = nullptr;  // why the family is refused; null for accepted codes
};

// The row of the code letter (G or M) with the number tenths / 10, or null
// when the table has none.
const CodeRow* FindCode(char letter, int tenths);

// "G91.1", "G1", "M30": a code as messages name it.
std::string CodeName(char letter, int tenths);
