/*
 * Writes a double in fixed notation, rounded to 4 or 6 decimals, without trailing zeros.
 */
#include "gcode/number_text.h"

#include <charconv>

namespace {

std::string Fixed(double value, int decimals) {
  char buffer[64];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (error != std::errc()) return "?";
  // The point stops the trimming, so "100.0000" becomes "100" and not "1".
  std::string text(buffer, end);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  // A small negative value can round to "-0.0000".
  if (text == "-0") text = "0";
  return text;
}

}  // namespace

std::string NumberText(double value) {
  return Fixed(value, 4);
}

std::string ExactNumber(double value) {
  return Fixed(value, 6);
}
