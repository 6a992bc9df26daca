/*
 * Turns typed text into numbers without reporting errors: reading stops at the first character
 * that does not fit, and the digits before it still count. Leftover text costs the value its sign,
 * and a real number its decimal point as well. Reals are clamped to the Single range and integers
 * to 32 bits; the radius conversion builds on the integer reader.
 */
#include "interp/number_reader.h"

#include <cstdlib>
#include <limits>
#include <string>

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexDigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// digits × 10^-decimals, correctly rounded to extended. The text handed to
// strtold has no decimal point, so the locale's separator cannot change it.
Extended DecimalValue(const std::string& digits, size_t decimals) {
  if (digits.find_first_not_of('0') == std::string::npos) return 0.0L;
  // Digits "125" with 2 decimals become "125e-2", which reads as 1.25.
  const std::string text = digits + "e-" + std::to_string(decimals);
  return std::strtold(text.c_str(), nullptr);  // an overflow gives HUGE_VALL
}

}  // namespace

// Also brings the infinity of an overflowed conversion back to the largest finite Single.
Extended ClampToSingleRange(Extended v) {
  constexpr Extended kLargest = std::numeric_limits<Single>::max();
  if (v > kLargest) return kLargest;
  if (v < -kLargest) return -kLargest;
  return v;
}

Extended ReadNumber(std::string_view text) {
  size_t pos = 0;
  const bool hasSign = !text.empty() && (text[0] == '+' || text[0] == '-');
  const bool negative = hasSign && text[0] == '-';
  if (hasSign) ++pos;

  std::string digits;
  size_t decimals = 0;
  bool seenPoint = false;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (IsDigit(c)) {
      digits.push_back(c);
      if (seenPoint) ++decimals;
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else {
      break;
    }
  }

  const bool wellFormed = pos == text.size() && !(hasSign && digits.empty());
  // The digits on both sides of the point run together here, so "-1.5x" gives 15; a lone sign
  // gives 0.
  if (!wellFormed) return ClampToSingleRange(DecimalValue(digits, 0));
  const Extended magnitude = ClampToSingleRange(DecimalValue(digits, decimals));
  return negative ? -magnitude : magnitude;
}

int32_t ReadInteger(std::string_view text) {
  size_t pos = text.find_first_not_of(' ');
  if (pos == std::string_view::npos) return 0;

  bool negative = false;
  int base = 10;
  // A sign and a base prefix exclude each other: in "-$1F" the "$" is no digit, so the result is
  // 0.
  if (text[pos] == '+' || text[pos] == '-') {
    negative = text[pos] == '-';
    ++pos;
  } else if (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X') {
    base = 16;
    ++pos;
  } else if (text.substr(pos, 2) == "0x" || text.substr(pos, 2) == "0X") {
    base = 16;
    pos += 2;
  }

  // The magnitude stops growing past the 32-bit range, so it never overflows.
  constexpr int64_t kBeyond = int64_t{1} << 32;
  int64_t magnitude = 0;
  bool anyDigit = false;
  for (; pos < text.size(); ++pos) {
    const int digit = HexDigitValue(text[pos]);
    if (digit < 0 || digit >= base) break;
    anyDigit = true;
    // Later digits are still walked over, so an overlong number counts as well formed and keeps
    // its sign.
    if (magnitude < kBeyond) magnitude = magnitude * base + digit;
  }

  const bool wellFormed = pos == text.size() && anyDigit;
  return Saturate32(wellFormed && negative ? -magnitude : magnitude);
}

int32_t RadiusInSteps(std::string_view fieldText, int32_t stepsPerUnit) {
  const int64_t tenths = ReadInteger(fieldText);
  // Multiplying before dividing keeps the tenths: 25 at 3 steps per unit gives 75 / 10 = 7,
  // truncated toward zero.
  return Saturate32(tenths * stepsPerUnit / 10);
}
