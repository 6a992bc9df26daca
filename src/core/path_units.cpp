/*
 * Turns step counts into lengths. StepUnit tells the unit from the steps per unit, ScaleFor builds
 * an exact ratio on it, Ticks applies that ratio with a single rounding, and TicksText prints the
 * result. Length uses the same ratio in floating point.
 */
#include "core/path_units.h"

int64_t PowerOfTen(int decimals) {
  int64_t power = 1;
  for (int i = 0; i < decimals; ++i) power *= 10;
  return power;
}

LengthUnit StepUnit(int32_t stepsPerUnit) {
  if (stepsPerUnit == 100) return LengthUnit::kMillimetre;
  if (stepsPerUnit == 39) return LengthUnit::kInch;
  return LengthUnit::kNone;
}

StepScale ScaleFor(int32_t stepsPerUnit, LengthUnit unit, int decimals) {
  const LengthUnit own = StepUnit(stepsPerUnit);
  const int64_t power = PowerOfTen(decimals);
  // Zero or less counts as 1, which keeps the denominator positive for Ticks.
  const int64_t perUnit = stepsPerUnit > 0 ? stepsPerUnit : 1;
  if (own == unit || own == LengthUnit::kNone || unit == LengthUnit::kNone) {
    return {power, perUnit, decimals};
  }
  // 25.4 mm an inch: a step of stepsPerUnit inches is 254 / (10 stepsPerUnit)
  // mm, a step of stepsPerUnit mm is 10 / (254 stepsPerUnit) inches.
  if (unit == LengthUnit::kMillimetre) return {power * 254, perUnit * 10, decimals};
  // At 100 steps a millimetre and 4 decimals this is 100000 / 25400, so 254 steps give 1000 ticks,
  // 0.1000 inch.
  return {power * 10, perUnit * 254, decimals};
}

int64_t Ticks(int64_t steps, const StepScale& scale) {
  const bool negative = steps < 0;
  const int64_t magnitude = negative ? -steps : steps;
  // Adding half the denominator rounds to nearest: one step at 10000 / 39 gives 20039 / 78 = 256.
  const int64_t ticks = (magnitude * scale.num * 2 + scale.den) / (2 * scale.den);
  return negative ? -ticks : ticks;
}

std::string TicksText(int64_t ticks, int decimals) {
  const int64_t power = PowerOfTen(decimals);
  const bool negative = ticks < 0;
  const int64_t magnitude = negative ? -ticks : ticks;
  std::string text = (negative ? "-" : "") + std::to_string(magnitude / power) + ".";
  if (decimals == 0) return text + '0';
  const std::string fraction = std::to_string(magnitude % power);
  // Restores the leading zeros to_string drops: 256 with 4 decimals becomes "0256".
  text.append(static_cast<size_t>(decimals) - fraction.size(), '0');
  return text + fraction;
}

double Length(double steps, const StepScale& scale) {
  return steps * static_cast<double>(scale.num) / static_cast<double>(scale.den) /
         static_cast<double>(PowerOfTen(scale.decimals));
}

const char* UnitName(LengthUnit unit) {
  switch (unit) {
    case LengthUnit::kMillimetre:
      return "mm";
    case LengthUnit::kInch:
      return "inch";
    case LengthUnit::kNone:
      break;
  }
  return "units";
}
