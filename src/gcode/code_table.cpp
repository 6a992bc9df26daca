#include "gcode/code_table.h"

#include <array>

namespace {

constexpr const char* kCannedCycles = "canned cycles are not supported";
constexpr const char* kOffsets = "coordinate-system offsets (G10, G92) are not supported";
constexpr const char* kPlanes = "only the XY plane (G17) is supported";
constexpr const char* kHome = "home positions (G28, G30) are not supported";
constexpr const char* kToolLength = "tool length offsets (G43) are not supported";
constexpr const char* kCoordSystems = "coordinate systems other than G54 are not supported";

// Where the two languages differ, the row says how the code is read.
constexpr std::array kCodes = {
    // G0 is stepped as a straight move like G1 (Tarnivo's own G00 makes no
    // move); the pen shows whether it travels above the work or cuts.
    CodeRow{'G', 0, 0, Group::kMotion, Effect::kRapid},
    CodeRow{'G', 10, 10, Group::kMotion, Effect::kLine},
    // Arcs by R become arcs by I and J, with the standard meaning of R's sign
    // (positive the short arc, negative the long one).
    CodeRow{'G', 20, 20, Group::kMotion, Effect::kArcClockwise},
    CodeRow{'G', 30, 30, Group::kMotion, Effect::kArcCounterClockwise},
    CodeRow{'G', 40, 40, Group::kDwell, Effect::kDwell},
    CodeRow{'G', 170, 170, Group::kPlane, Effect::kNone},
    // Units become G70 (inch, 39 steps a unit) and G71 (metric, 100 steps).
    CodeRow{'G', 200, 200, Group::kUnits, Effect::kInch},
    CodeRow{'G', 210, 210, Group::kUnits, Effect::kMetric},
    // The D word of G41 and G42 is ignored: the tool radius is the window's.
    CodeRow{'G', 400, 400, Group::kCompensation, Effect::kCompensationOff},
    CodeRow{'G', 410, 410, Group::kCompensation, Effect::kCompensationLeft},
    CodeRow{'G', 420, 420, Group::kCompensation, Effect::kCompensationRight},
    CodeRow{'G', 490, 490, Group::kToolLength, Effect::kNone},
    CodeRow{'G', 540, 540, Group::kCoordSystem, Effect::kNone},
    CodeRow{'G', 610, 610, Group::kPathControl, Effect::kNone},
    CodeRow{'G', 611, 611, Group::kPathControl, Effect::kNone},
    CodeRow{'G', 640, 640, Group::kPathControl, Effect::kPathBlending},
    CodeRow{'G', 800, 800, Group::kMotion, Effect::kMotionOff},
    CodeRow{'G', 900, 900, Group::kDistance, Effect::kAbsolute},
    CodeRow{'G', 910, 910, Group::kDistance, Effect::kIncremental},
    CodeRow{'G', 911, 911, Group::kArcDistance, Effect::kNone},
    CodeRow{'G', 930, 950, Group::kFeedMode, Effect::kNone},
    CodeRow{'G', 980, 990, Group::kRetract, Effect::kNone},
    CodeRow{'M', 0, 10, Group::kStop, Effect::kNone},
    CodeRow{'M', 20, 20, Group::kStop, Effect::kEnd},
    CodeRow{'M', 300, 300, Group::kStop, Effect::kEnd},
    CodeRow{'M', 30, 50, Group::kSpindle, Effect::kNone},
    CodeRow{'M', 60, 60, Group::kToolChange, Effect::kNone},
    CodeRow{'M', 70, 90, Group::kCoolant, Effect::kNone},

    // Refused families.
    CodeRow{'G', 100, 100, Group::kRefused, Effect::kNone, kOffsets},
    CodeRow{'G', 920, 920, Group::kRefused, Effect::kNone, kOffsets},
    CodeRow{'G', 921, 921, Group::kRefused, Effect::kNone, kOffsets},
    CodeRow{'G', 922, 922, Group::kRefused, Effect::kNone, kOffsets},
    CodeRow{'G', 923, 923, Group::kRefused, Effect::kNone, kOffsets},
    CodeRow{'G', 160, 160, Group::kRefused, Effect::kNone, "polar coordinates are not supported"},
    CodeRow{'G', 171, 171, Group::kRefused, Effect::kNone, kPlanes},
    CodeRow{'G', 180, 190, Group::kRefused, Effect::kNone, kPlanes},
    CodeRow{'G', 181, 181, Group::kRefused, Effect::kNone, kPlanes},
    CodeRow{'G', 191, 191, Group::kRefused, Effect::kNone, kPlanes},
    CodeRow{'G', 280, 280, Group::kRefused, Effect::kNone, kHome},
    CodeRow{'G', 281, 281, Group::kRefused, Effect::kNone, kHome},
    CodeRow{'G', 300, 300, Group::kRefused, Effect::kNone, kHome},
    CodeRow{'G', 301, 301, Group::kRefused, Effect::kNone, kHome},
    CodeRow{'G', 430, 430, Group::kRefused, Effect::kNone, kToolLength},
    CodeRow{'G', 431, 431, Group::kRefused, Effect::kNone, kToolLength},
    CodeRow{'G', 432, 432, Group::kRefused, Effect::kNone, kToolLength},
    CodeRow{'G', 530, 530, Group::kRefused, Effect::kNone,
            "machine coordinates (G53) are not supported"},
    CodeRow{'G', 550, 590, Group::kRefused, Effect::kNone, kCoordSystems},
    CodeRow{'G', 591, 591, Group::kRefused, Effect::kNone, kCoordSystems},
    CodeRow{'G', 592, 592, Group::kRefused, Effect::kNone, kCoordSystems},
    CodeRow{'G', 593, 593, Group::kRefused, Effect::kNone, kCoordSystems},
    CodeRow{'G', 730, 730, Group::kRefused, Effect::kNone, kCannedCycles},
    CodeRow{'G', 760, 760, Group::kRefused, Effect::kNone, kCannedCycles},
    CodeRow{'G', 810, 890, Group::kRefused, Effect::kNone, kCannedCycles},
    CodeRow{'G', 901, 901, Group::kRefused, Effect::kNone,
            "absolute arc centres (G90.1) are not supported"},
    CodeRow{'M', 980, 990, Group::kRefused, Effect::kNone,
            "subroutines (M98, M99) are not supported"},
};

}  // namespace

const CodeRow* FindCode(char letter, int tenths) {
  for (const CodeRow& row : kCodes) {
    // A family spans whole codes (G81 to G89 is 810..890, and G81.5 is none
    // of them); a code with tenths (G59.1) has a row of its own.
    if (row.letter == letter && tenths >= row.first && tenths <= row.last &&
        (tenths % 10 == 0 || row.first == row.last)) {
      return &row;
    }
  }
  return nullptr;
}

std::string CodeName(char letter, int tenths) {
  std::string name = letter + std::to_string(tenths / 10);
  if (tenths % 10 != 0) name += "." + std::to_string(tenths % 10);
  return name;
}
