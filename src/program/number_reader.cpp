/*
 * Scans number texts character by character and keeps no state between calls. ReadNumber collects
 * digits and a count of decimals and leaves the conversion to strtold, while the two radius
 * readers build 64-bit integers themselves. RadiusInSteps joins those two: it tries
 * ReadDecimalField first and falls back to ReadInteger when that yields nothing.
 */
#include "program/number_reader.h"

#include <algorithm>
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
  // Covers empty digits too, which would otherwise give strtold a text with no mantissa. Other
  // digits get an exponent: "105" with 2 decimals becomes "105e-2", or 1.05.
  if (digits.find_first_not_of('0') == std::string::npos) return 0.0L;
  const std::string text = digits + "e-" + std::to_string(decimals);
  return std::strtold(text.c_str(), nullptr);  // an overflow gives HUGE_VALL
}

}  // namespace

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
  // Passing 0 decimals drops the point: "1.2.3" stops at the second point with digits "12" and
  // gives 12, not 1.2. A lone sign has no digits and gives 0.
  if (!wellFormed) return ClampToSingleRange(DecimalValue(digits, 0));
  const Extended magnitude = ClampToSingleRange(DecimalValue(digits, decimals));
  return negative ? -magnitude : magnitude;
}

int32_t ReadInteger(std::string_view text) {
  size_t pos = text.find_first_not_of(' ');
  if (pos == std::string_view::npos) return 0;

  bool negative = false;
  int base = 10;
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
    // Below 2^32 one more step stays under 2^36, well inside 64 bits. Later digits are still
    // scanned, so the sign of a long but well-formed number survives and it saturates on the
    // correct side.
    if (magnitude < kBeyond) magnitude = magnitude * base + digit;
  }

  const bool wellFormed = pos == text.size() && anyDigit;
  return Saturate32(wellFormed && negative ? -magnitude : magnitude);
}

std::optional<int64_t> ReadDecimalField(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  const size_t last = text.find_last_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, last - first + 1);
  if (text.front() == '+') text.remove_prefix(1);
  const size_t separator = text.find_first_of(".,");
  if (separator == std::string_view::npos) return std::nullopt;
  const std::string_view whole = text.substr(0, separator);
  const std::string_view fraction = text.substr(separator + 1);
  const auto digits = [](std::string_view part) {
    return part.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (!digits(whole) || !digits(fraction) || whole.size() + fraction.size() == 0) {
    return std::nullopt;
  }
  int64_t value = 0;
  // Capping at every step keeps the value within nine digits however long the text is, so the
  // scaling to millionths below fits in 64 bits.
  for (const char c : whole) value = std::min<int64_t>(value * 10 + (c - '0'), 999'999'999);
  int64_t place = 1'000'000;
  value *= place;
  // The place shrinks before each use: "31.75" adds 7 * 100000 and 5 * 10000 to 31000000, giving
  // 31750000.
  for (const char c : fraction.substr(0, 6)) value += (c - '0') * (place /= 10);
  return value;
}

int32_t RadiusInSteps(std::string_view fieldText, int32_t stepsPerUnit) {
  const std::optional<int64_t> millionths = ReadDecimalField(fieldText);
  if (!millionths) return Saturate32(int64_t{ReadInteger(fieldText)} * stepsPerUnit / 10);
  const int64_t factor = stepsPerUnit;
  // Tested by division because the product itself could overflow 64 bits; the sign of the factor
  // then picks the limit.
  if (factor != 0 && *millionths > std::numeric_limits<int64_t>::max() / std::abs(factor)) {
    return factor > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
  }
  // The divisor joins the millionths with the tenths: 31750000 * 100 / 10000000 is 317.5, cut to
  // 317.
  return Saturate32(*millionths * factor / 10'000'000);
}
