#include "core/readout_text.h"

#include <cmath>
#include <cstdint>

#include "base/format.h"

// FormatFixed rounds the value's first 18 significant digits half up at the
// second decimal. For a single that is the exact value rounded half up: a
// single N / 2^j lies at least 2^-j / 125 below the next boundary n.nn5 when
// it lies below it, some 10^7 times more than the 18th digit can carry. So
// the hundredths are |value| x 100 rounded half up, in whole numbers.
void AppendUnits(std::string& text, Single value, int width, char separator) {
  const Single magnitude = std::fabs(value);
  if (!(magnitude < 0x1p40f)) {
    text += FormatFixed(value, 2, width, separator);
    return;
  }
  int exponent = 0;
  const Single fraction = std::frexp(magnitude, &exponent);  // magnitude = fraction x 2^exponent
  const int64_t scaled = static_cast<int64_t>(std::ldexp(fraction, 24)) * 100;
  const int shift = exponent - 24;  // magnitude x 100 = scaled x 2^shift
  int64_t hundredths = 0;
  if (shift >= 0) {
    hundredths = scaled << shift;
  } else if (shift > -63) {
    hundredths = (scaled + (int64_t{1} << (-shift - 1))) >> -shift;
  }

  char digits[32];
  int length = 0;
  for (int64_t rest = hundredths; rest > 0 || length < 4; rest /= 10) {
    if (length == 2) digits[length++] = separator;
    digits[length++] = static_cast<char>('0' + rest % 10);
  }
  // A negative value keeps its sign even when it rounds to zero.
  if (value < 0) digits[length++] = '-';
  if (length < width) text.append(width - length, ' ');
  while (length > 0) text.push_back(digits[--length]);
}

void AppendZ(std::string& text, int32_t z, int32_t zStepsPerUnit, char separator) {
  if (zStepsPerUnit <= 1) {
    text += FormatInt(z, 3);
  } else {
    AppendUnits(text, Single(Extended(z) / zStepsPerUnit), 7, separator);
  }
}

std::string PositionReadout::Text() const {
  std::string text;
  text.reserve(16);
  AppendUnits(text, x, 6, separator);
  AppendUnits(text, y, 7, separator);
  AppendZ(text, z, zStepsPerUnit, separator);
  return text;
}
