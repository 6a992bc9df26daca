#include "base/format.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

std::string PadLeft(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string FormatInt(int64_t value, int width) {
  return PadLeft(std::to_string(value), width);
}

std::string FormatIntDigits(int64_t value, int digits) {
  const bool negative = value < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : value;
  std::string text = std::to_string(magnitude);
  if (static_cast<int>(text.size()) < digits) text.insert(0, digits - text.size(), '0');
  return negative ? "-" + text : text;
}

std::string FormatFixed(Extended value, int decimals, int width, char separator) {
  if (std::isnan(value)) return PadLeft("NAN", width);
  if (std::isinf(value)) return PadLeft(value < 0 ? "-INF" : "INF", width);

  constexpr int kSignificant = 18;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*Le", kSignificant - 1, std::fabs(value));
  // buffer: d.ddddddddddddddddde+XX
  std::string digits;
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits.push_back(*p);
  }
  int intDigits = std::atoi(p + 1) + 1;  // digits before the decimal point
  if (digits.find_first_not_of('0') == std::string::npos) intDigits = 1;

  // Round half away from zero at the last decimal shown.
  const int keep = intDigits + decimals;
  if (keep < 0) {
    digits.clear();
  } else if (keep < kSignificant) {
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
      int i = keep - 1;
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {
        digits.insert(digits.begin(), '1');
        ++intDigits;
      }
    }
  }

  // Lay the digits out around the decimal point.
  auto digitAt = [&](int position) {  // position 0 is the first significant digit
    return position >= 0 && position < static_cast<int>(digits.size()) ? digits[position] : '0';
  };
  std::string integerPart(1, '0');
  if (intDigits > 0) {
    integerPart.clear();
    for (int i = 0; i < intDigits; ++i) integerPart.push_back(digitAt(i));
  }
  std::string fraction;
  for (int i = 0; i < decimals; ++i) fraction.push_back(digitAt(intDigits + i));

  // The sign is the value's own, whatever the digits shown: -0.00004 is
  // "-0.0000". Negative zero is not below zero and has none.
  std::string text = value < 0 ? "-" : "";
  text += integerPart;
  if (decimals > 0) {
    text.push_back(separator);
    text += fraction;
  }
  return PadLeft(text, width);
}
