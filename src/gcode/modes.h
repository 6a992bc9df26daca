// The codes of the standard language by name: one enum a modal group, each
// value one code of the group (code_table.cpp pairs them, the one place a G
// or M number becomes a mode and a mode its number). Never touches Machine.
#pragma once

#include <cstdint>

// G0 G1 G2 G3, G80 and the canned cycles.
enum class MotionMode : uint8_t {
  kRapid,                // G0
  kFeed,                 // G1
  kArcClockwise,         // G2
  kArcCounterClockwise,  // G3
  kCyclesOff,            // G80, also in force before any motion code
  kChipBreakDrill,       // G73
  kLeftTap,              // G74
  kDrill,                // G81
  kDrillDwell,           // G82
  kPeckDrill,            // G83
  kRightTap,             // G84
  kBoreFeedOut,          // G85
  kBoreRapidOut,         // G86
  kBoreDwell,            // G89
  kCubicSpline,          // G5
  kQuadraticSpline,      // G5.1
  kSynchronised,         // G33
  kRigidTap,             // G33.1
  kProbe,                // G38.2 .. G38.5
};

// The motions an export writes as the block gives them: splines, the
// spindle-synchronised moves and the probes.
inline bool IsWrittenMotion(MotionMode motion) {
  switch (motion) {
    case MotionMode::kCubicSpline:
    case MotionMode::kQuadraticSpline:
    case MotionMode::kSynchronised:
    case MotionMode::kRigidTap:
    case MotionMode::kProbe:
      return true;
    default:
      return false;
  }
}

inline bool IsCannedCycle(MotionMode motion) {
  if (IsWrittenMotion(motion)) return false;
  switch (motion) {
    case MotionMode::kRapid:
    case MotionMode::kFeed:
    case MotionMode::kArcClockwise:
    case MotionMode::kArcCounterClockwise:
    case MotionMode::kCyclesOff:
      return false;
    default:
      return true;
  }
}

inline bool IsArc(MotionMode motion) {
  return motion == MotionMode::kArcClockwise || motion == MotionMode::kArcCounterClockwise;
}

// G4 G10 G28 G28.1 G30 G30.1 G53 G92 G92.1 G92.2 G92.3.
enum class NonModalCode : uint8_t {
  kDwell,               // G4
  kSetCoordinates,      // G10
  kHome,                // G28
  kStoreHome,           // G28.1
  kSecondHome,          // G30
  kStoreSecondHome,     // G30.1
  kMachineCoordinates,  // G53
  kAxisOffsets,         // G92
  kClearAxisOffsets,    // G92.1
  kSuspendAxisOffsets,  // G92.2
  kRestoreAxisOffsets,  // G92.3
};

enum class Plane : uint8_t { kXY, kXZ, kYZ };  // G17 G18 G19

// The plane's first, second and third axis (X Y Z in G17, Z X Y in G18, Y Z
// X in G19), as the arc centre words I, J and K belong to X, Y and Z.
struct PlaneAxes {
  int a, b, c;
};

inline PlaneAxes AxesOf(Plane plane) {
  if (plane == Plane::kXZ) return {2, 0, 1};
  if (plane == Plane::kYZ) return {1, 2, 0};
  return {0, 1, 2};
}

enum class LengthUnits : uint8_t { kInch, kMillimetre };  // G20 G21

enum class DistanceMode : uint8_t { kAbsolute, kIncremental };  // G90 G91

// Where the centre words of an arc count from: the origin (G90.1) or the
// arc's start (G91.1).
enum class ArcDistanceMode : uint8_t { kAbsolute, kIncremental };

// G40, G41 and G42 (G41.1 and G42.1 are read as G41 and G42).
enum class CompensationSide : uint8_t { kOff, kLeft, kRight };

enum class ToolLengthOffset : uint8_t {
  kOff,        // G49
  kFromTable,  // G43
  kGiven,      // G43.1
  kAdded,      // G43.2
};

// The nine coordinate systems, numbered as G10 L2 P.. and the parameters
// (#5221 on, 20 a system) number them.
enum class CoordinateSystem : uint8_t {
  kG54 = 1,
  kG55,
  kG56,
  kG57,
  kG58,
  kG59,
  kG59_1,
  kG59_2,
  kG59_3,
};

enum class FeedMode : uint8_t {
  kInverseTime,     // G93: F moves a minute
  kUnitsPerMinute,  // G94
  kUnitsPerTurn,    // G95
};

// Where a canned cycle leaves the tool after each hole: the level where the
// cycles began, if that is higher than R (G98), or R (G99).
enum class RetractMode : uint8_t { kOldZ, kRPlane };

enum class StopCode : uint8_t {
  kPause,          // M0
  kOptionalPause,  // M1
  kEnd,            // M2
  kEndAndRewind,   // M30
  kPalletPause,    // M60
};

enum class SubprogramCode : uint8_t { kCall, kReturn };  // M98 M99

enum class SpindleTurn : uint8_t { kClockwise, kCounterClockwise, kStopped };  // M3 M4 M5

enum class ToolChangeCode : uint8_t { kChange, kSetCurrent };  // M6 M61

enum class CoolantCode : uint8_t { kFlood, kOff };  // M8 M9
