#include "export/coordinate_text.h"

#include "core/path_units.h"

namespace {

constexpr int kMaxDecimals = 6;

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
  const StepScale scale{PowerOfTen(DecimalsFor(stepsPerUnit)), stepsPerUnit,
                        DecimalsFor(stepsPerUnit)};
  return TicksText(Ticks(steps, scale), scale.decimals);
}
