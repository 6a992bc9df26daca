// Numbers of the exported program: a step coordinate in program units, with
// a point always and as many decimals as the step grid needs.
#pragma once

#include <cstdint>
#include <string>

// Decimals for a grid of stepsPerUnit steps a unit: the fewest that hold
// every step exactly (2 at 100 steps a unit, none at 1), or where no finite
// number of decimals does (39 steps an inch), enough that a written value is
// within 1/100 step of the step, so that rounding it back onto the grid always
// gives the same step.
int DecimalsFor(int32_t stepsPerUnit);

// steps / stepsPerUnit with DecimalsFor(stepsPerUnit) decimals, rounded to
// nearest (halves away from zero), computed in integers: "12.50", "-0.0256",
// "7.0" (one decimal where the grid needs none, so that a point is always
// written).
std::string UnitsText(int64_t steps, int32_t stepsPerUnit);
