// Lengths of the tool path record in a unit of length: the record's steps
// are G71's hundredths of a millimetre, G70's 39ths of an inch, or, before
// any unit was set, whole program units. Exact integer ratios, so a step
// written in any unit is rounded once.
#pragma once

#include <cstdint>
#include <string>

enum class LengthUnit : uint8_t {
  kNone,  // a program that never set its units: a step is a unit
  kMillimetre,
  kInch,
};

// The unit of a record whose moves were made at stepsPerUnit.
LengthUnit StepUnit(int32_t stepsPerUnit);

// How a step turns into decimals of a unit: steps * num / den is the number
// of units of the last decimal; decimals how many there are.
struct StepScale {
  int64_t num = 1;
  int64_t den = 1;
  int decimals = 0;

  bool operator==(const StepScale&) const = default;
};

// 10 to the power decimals (0 to 18).
int64_t PowerOfTen(int decimals);

// Steps of a record made at stepsPerUnit written in unit with the given
// decimals (3 for millimetres, 4 for inches). A record without units is
// written in its own units whatever unit is asked.
StepScale ScaleFor(int32_t stepsPerUnit, LengthUnit unit, int decimals);

// steps in units of the scale's last decimal, rounded to nearest, halves away
// from zero; |steps| below 2^40.
int64_t Ticks(int64_t steps, const StepScale& scale);

// ticks of the last decimal as a number with a point: "12.500", "-0.0256".
std::string TicksText(int64_t ticks, int decimals);

// steps as a length in the scale's unit.
double Length(double steps, const StepScale& scale);

// "mm", "inch" or "units".
const char* UnitName(LengthUnit unit);
