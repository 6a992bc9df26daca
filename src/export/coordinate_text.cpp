#include "export/coordinate_text.h"

namespace {

constexpr int kMaxDecimals = 6;

int64_t PowerOfTen(int decimals) {
  int64_t power = 1;
  for (int i = 0; i < decimals; ++i) power *= 10;
  return power;
}

}  // namespace

int DecimalsFor(int32_t stepsPerUnit) {
  for (int decimals = 0; decimals <= kMaxDecimals; ++decimals) {
    if (PowerOfTen(decimals) % stepsPerUnit == 0) return decimals;
  }
  // A written value is at most half a last decimal from the step's value,
  // that is stepsPerUnit / 2 of a last decimal in steps: keep that below
  // 1/100 step.
  for (int decimals = 1; decimals < kMaxDecimals; ++decimals) {
    if (PowerOfTen(decimals) >= int64_t{50} * stepsPerUnit) return decimals;
  }
  return kMaxDecimals;
}

std::string UnitsText(int64_t steps, int32_t stepsPerUnit) {
  const int decimals = DecimalsFor(stepsPerUnit);
  const int64_t scale = PowerOfTen(decimals);
  const bool negative = steps < 0;
  // |steps| < 2^33 and scale <= 10^6 keep the product inside 64 bits.
  const int64_t magnitude = negative ? -steps : steps;
  const int64_t scaled = (magnitude * scale * 2 + stepsPerUnit) / (int64_t{2} * stepsPerUnit);
  std::string text = (negative && scaled != 0) ? "-" : "";
  text += std::to_string(scaled / scale);
  text += '.';
  if (decimals == 0) return text + '0';
  std::string fraction = std::to_string(scaled % scale);
  text.append(static_cast<size_t>(decimals) - fraction.size(), '0');
  return text + fraction;
}
