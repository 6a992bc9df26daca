/*
 * Checks or computes the centre of an arc in two plane axes, returning nothing on success and a
 * message otherwise. CentreFromWords only tests a centre it is given, while CentreFromRadius works
 * one out and sets its outputs only on success.
 */
#include "gcode/arc_centre.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gcode/number_text.h"

namespace {

constexpr double kMmPerInch = 25.4;

}  // namespace

std::optional<std::string> CentreFromWords(const ArcEnds& ends, double centreA, double centreB,
                                           LengthUnits units, bool clockwise) {
  const bool inch = units == LengthUnits::kInch;
  const double unit = inch ? 1 : kMmPerInch;
  const double smallest = 0.00005 * unit;
  const double absolute = 2 * 0.001 * std::numbers::sqrt2 * (inch ? 1 : 10);
  const double radius = std::hypot(centreA - ends.startA, centreB - ends.startB);
  const double endRadius = std::hypot(centreA - ends.endA, centreB - ends.endB);
  const std::string name = clockwise ? "G2" : "G3";
  if (radius < smallest || endRadius < smallest) {
    return name + ": the centre words give an arc of radius 0";
  }
  const double error = std::fabs(radius - endRadius);
  const double relative = error / std::max(radius, endRadius);
  // A relative error up to 0.1 % excuses a miss beyond the absolute limit, but never one beyond
  // 100 times that limit. In millimetres the limit is about 0.028: radii 50 and 50.04 pass (0.08
  // %), 10 and 10.04 do not (0.4 %).
  if (error > absolute * 100 || (relative > 0.001 && error > absolute)) {
    return name + ": the end point is not on the arc (radius " + NumberText(radius) +
           " at the start, " + NumberText(endRadius) + " at the end)";
  }
  return std::nullopt;
}

std::optional<std::string> CentreFromRadius(const ArcEnds& ends, double radius, LengthUnits units,
                                            bool clockwise, double& centreA, double& centreB) {
  if (ends.endA == ends.startA && ends.endB == ends.startB) {
    return "R: start and end are one point; a full circle needs I, J or K";
  }
  const double tolerance = units == LengthUnits::kInch ? 0.0005 : 0.005;
  const double size = std::fabs(radius);
  const double midA = (ends.startA + ends.endA) / 2;
  const double midB = (ends.startB + ends.endB) / 2;
  double half = std::hypot(midA - ends.endA, midB - ends.endB);
  if (half - size > tolerance) {
    return "R" + NumberText(radius) +
           ": radius too small to reach the end point (half the chord is " + NumberText(half) + ")";
  }
  // Within the tolerance half may exceed size, and asin of more than 1 is not a number. R4.997
  // over a chord of 10 is thus read as a half circle about the midpoint.
  if (half / size > 1 - 1e-12) half = size;
  const double chord = std::atan2(ends.endB - ends.startB, ends.endA - ends.startA);
  // Positive R the arc of at most a half turn, negative R the longer one.
  const bool right = clockwise == (radius > 0);
  // From (0, 0) to (10, 0), G2 R10 puts the centre right of the chord at (5, -8.66); R-10 puts it
  // at (5, 8.66).
  const double theta = chord + (right ? -std::numbers::pi / 2 : std::numbers::pi / 2);
  const double offset = size * std::cos(std::asin(half / size));
  centreA = midA + offset * std::cos(theta);
  centreB = midB + offset * std::sin(theta);
  return std::nullopt;
}
