#include "gcode/code_table.h"

#include <array>

namespace {

constexpr const char* kProbing = "probing (G38.x) is not supported";
constexpr const char* kSynchronised = "spindle-synchronised motion is not supported";
constexpr const char* kSplines = "splines (G5.x) are not supported";
constexpr const char* kOtherPlanes = "the U, V and W planes are not supported";

// The rows: how a code is read where the simulator differs from a controller
// is said in the interpreter's file for its group.
constexpr std::array kCodes = {
    CodeRow{'G', 0, 30, Group::kMotion},
    CodeRow{'G', 40, 40, Group::kNonModal},
    CodeRow{'G', 70, 80, Group::kLatheMode},
    CodeRow{'G', 100, 100, Group::kNonModal},
    CodeRow{'G', 170, 190, Group::kPlane},
    CodeRow{'G', 200, 210, Group::kUnits},
    CodeRow{'G', 280, 280, Group::kNonModal},
    CodeRow{'G', 281, 281, Group::kNonModal},
    CodeRow{'G', 300, 300, Group::kNonModal},
    CodeRow{'G', 301, 301, Group::kNonModal},
    CodeRow{'G', 400, 420, Group::kCompensation},
    CodeRow{'G', 411, 411, Group::kCompensation},
    CodeRow{'G', 421, 421, Group::kCompensation},
    CodeRow{'G', 430, 430, Group::kToolLength},
    CodeRow{'G', 431, 431, Group::kToolLength},
    CodeRow{'G', 432, 432, Group::kToolLength},
    CodeRow{'G', 490, 490, Group::kToolLength},
    CodeRow{'G', 530, 530, Group::kNonModal},
    CodeRow{'G', 540, 590, Group::kCoordSystem},
    CodeRow{'G', 591, 591, Group::kCoordSystem},
    CodeRow{'G', 592, 592, Group::kCoordSystem},
    CodeRow{'G', 593, 593, Group::kCoordSystem},
    CodeRow{'G', 610, 610, Group::kPathControl},
    CodeRow{'G', 611, 611, Group::kPathControl},
    CodeRow{'G', 640, 640, Group::kPathControl},
    CodeRow{'G', 730, 740, Group::kMotion},
    CodeRow{'G', 800, 860, Group::kMotion},
    CodeRow{'G', 890, 890, Group::kMotion},
    CodeRow{'G', 900, 910, Group::kDistance},
    CodeRow{'G', 901, 901, Group::kArcDistance},
    CodeRow{'G', 911, 911, Group::kArcDistance},
    CodeRow{'G', 920, 920, Group::kNonModal},
    CodeRow{'G', 921, 921, Group::kNonModal},
    CodeRow{'G', 922, 922, Group::kNonModal},
    CodeRow{'G', 923, 923, Group::kNonModal},
    CodeRow{'G', 930, 950, Group::kFeedMode},
    CodeRow{'G', 960, 970, Group::kSpindleMode},
    CodeRow{'G', 980, 990, Group::kRetract},
    CodeRow{'M', 0, 20, Group::kStop},
    CodeRow{'M', 300, 300, Group::kStop},
    CodeRow{'M', 600, 600, Group::kStop},
    CodeRow{'M', 30, 50, Group::kSpindle},
    CodeRow{'M', 60, 60, Group::kToolChange},
    CodeRow{'M', 610, 610, Group::kToolChange},
    CodeRow{'M', 70, 70, Group::kMist},
    CodeRow{'M', 80, 90, Group::kCoolant},
    CodeRow{'M', 480, 530, Group::kOverride},
    CodeRow{'M', 980, 990, Group::kSubprogram},

    // Refused families.
    CodeRow{'G', 50, 50, Group::kRefused, kSplines},
    CodeRow{'G', 51, 51, Group::kRefused, kSplines},
    CodeRow{'G', 52, 52, Group::kRefused, kSplines},
    CodeRow{'G', 53, 53, Group::kRefused, kSplines},
    CodeRow{'G', 171, 171, Group::kRefused, kOtherPlanes},
    CodeRow{'G', 181, 181, Group::kRefused, kOtherPlanes},
    CodeRow{'G', 191, 191, Group::kRefused, kOtherPlanes},
    CodeRow{'G', 330, 330, Group::kRefused, kSynchronised},
    CodeRow{'G', 331, 331, Group::kRefused, kSynchronised},
    CodeRow{'G', 760, 760, Group::kRefused, kSynchronised},
    CodeRow{'G', 382, 385, Group::kRefused, kProbing},
    CodeRow{'G', 870, 880, Group::kRefused, "back boring cycles (G87, G88) are not supported"},
    CodeRow{'G', 150, 160, Group::kRefused, "polar coordinates are not supported"},
};

}  // namespace

const CodeRow* FindCode(char letter, int tenths) {
  for (const CodeRow& row : kCodes) {
    // A family spans whole codes (G81 to G86 is 810..860, and G81.5 is none
    // of them) unless its ends have tenths themselves (G38.2 to G38.5).
    const bool whole = tenths % 10 == 0 || row.first % 10 != 0;
    if (row.letter == letter && tenths >= row.first && tenths <= row.last && whole) return &row;
  }
  return nullptr;
}

std::string CodeName(char letter, int tenths) {
  std::string name = letter + std::to_string(tenths / 10);
  if (tenths % 10 != 0) name += "." + std::to_string(tenths % 10);
  return name;
}
