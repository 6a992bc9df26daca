// The units the window speaks for the loaded program: those it runs in,
// except that a standard program written in inches runs at 100 steps a
// millimetre (2540 steps an inch) and is shown in inches, to 4 decimals, in
// the position readout, the status line and the tool's size. Its last unit
// switch decides. The trace log and the batch summary keep the run's units.
#pragma once

#include <cstdint>
#include <string>

#include "core/program_origins.h"

struct ShownUnits {
  int32_t stepsPerUnit = 1;  // the machine's steps a unit shown
  int decimals = 2;

  bool inches() const { return stepsPerUnit == kStepsPerInch; }
  bool operator==(const ShownUnits&) const = default;

  static constexpr int32_t kStepsPerInch = 2540;
};

// The units of a program whose lines run at runStepsPerUnit.
ShownUnits ShownUnitsOf(const ProgramOrigins& origins, int32_t runStepsPerUnit);

// value as printf's "%*.*f" with the units' decimals, in width characters,
// with the given decimal separator.
std::string UnitsText(double value, const ShownUnits& units, int width, char separator);

// The position readout of the tool in inches, X, Y and Z to 4 decimals, in
// columns of 7, 8 and 8 characters.
std::string InchToolReadout(double x, double y, double z, char separator);
// The pointer's readout in inches: Y, then X, in columns of 7 and 8.
std::string InchPointerReadout(double x, double y, char separator);
