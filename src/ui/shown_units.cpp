#include "ui/shown_units.h"

#include <cstdio>

ShownUnits ShownUnitsOf(const ProgramOrigins& origins, int32_t runStepsPerUnit) {
  if (origins.standard && !origins.lines.empty() && origins.lines.back().inch) {
    return {ShownUnits::kStepsPerInch, 4};
  }
  return {runStepsPerUnit, 2};
}

std::string UnitsText(double value, const ShownUnits& units, int width, char separator) {
  char text[64];
  std::snprintf(text, sizeof text, "%*.*f", width, units.decimals, value);
  std::string result = text;
  for (char& c : result) {
    if (c == '.') c = separator;
  }
  return result;
}

std::string InchToolReadout(double x, double y, double z, char separator) {
  const ShownUnits inches{ShownUnits::kStepsPerInch, 4};
  return UnitsText(x, inches, 7, separator) + UnitsText(y, inches, 8, separator) +
         UnitsText(z, inches, 8, separator);
}

std::string InchPointerReadout(double x, double y, char separator) {
  const ShownUnits inches{ShownUnits::kStepsPerInch, 4};
  return UnitsText(y, inches, 7, separator) + UnitsText(x, inches, 8, separator);
}
