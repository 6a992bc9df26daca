// The centre of a standard arc in its plane, from the centre words (I, J, K)
// or from its radius (R), checked as LinuxCNC checks them: an end off the
// circle is accepted within an absolute tolerance (0.002 inch or 0.02 mm,
// times the square root of 2) or a relative one (0.1 %), and an R too small
// for the chord within 0.0005 inch or 0.005 mm. Never touches Machine.
#pragma once

#include <optional>
#include <string>

#include "gcode/modes.h"

struct ArcEnds {
  double startA = 0, startB = 0, endA = 0, endB = 0;  // in the plane's two axes
};

// The centre (a, b) or a message saying why there is no arc. centreA and
// centreB are the centre by its words; clockwise is G2.
std::optional<std::string> CentreFromWords(const ArcEnds& ends, double centreA, double centreB,
                                           LengthUnits units, bool clockwise);
std::optional<std::string> CentreFromRadius(const ArcEnds& ends, double radius, LengthUnits units,
                                            bool clockwise, double& centreA, double& centreB);
