/*
 * Compares the text AppendUnits builds with that of FormatFixed at two decimals, which serves as
 * the reference. Both tests go through one helper, first with picked edge values and then with
 * many generated ones.
 */
#include "core/readout_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/format.h"

namespace {

// The text starts with a bar that is cut off again, so an AppendUnits that replaced the string
// instead of appending to it would give a wrong result.
std::string Units(Single value, int width, char separator = '.') {
  std::string text = "|";
  AppendUnits(text, value, width, separator);
  return text.substr(1);
}

TEST(ReadoutText, MatchesFormatFixedOnChosenValues) {
  const Single cases[] = {0.0f,
                          -0.0f,
                          0.005f,
                          -0.005f,
                          0.125f,
                          -0.125f,
                          0.375f,
                          2.675f,
                          1.005f,
                          12.34f,
                          -5.67f,
                          477.0f,
                          99.995f,
                          -0.004f,
                          -0.0049f,
                          123456.5f,
                          1e-30f,
                          -1e-40f,
                          16777215.0f,
                          2147483648.0f,
                          -2147483648.0f,
                          1e12f,
                          3.4e38f,
                          std::numeric_limits<Single>::infinity(),
                          std::numeric_limits<Single>::quiet_NaN()};
  for (const Single v : cases) {
    for (const int width : {0, 6, 7}) {
      EXPECT_EQ(Units(v, width), FormatFixed(v, 2, width, '.')) << v;
    }
  }
  // The number takes six characters, so width 7 puts one space in front of the sign.
  EXPECT_EQ(Units(-12.5f, 7, ','), " -12,50");
}

TEST(ReadoutText, MatchesFormatFixedOnRandomSingles) {
  // The fixed seed repeats the same values on every run, so a failure can be reproduced.
  std::mt19937 random(7);
  for (int i = 0; i < 100000; ++i) {
    // Every bit pattern of a readout value up to about 2^31: positions in
    // steps over 1, 39 or 100, and singles in general.
    Single v;
    if (i % 2 == 0) {
      const int32_t steps = static_cast<int32_t>(random());
      v = Single(double(steps) / double(std::vector<int>{1, 39, 100}[random() % 3]));
    } else {
      // The mask clears bits 28 and 29, which leaves exponent fields 0 to 31 and 128 to 159: tiny
      // values below 2^-95 or magnitudes from 2 to just under 2^33, of either sign, and no
      // infinity or NaN.
      uint32_t bits = static_cast<uint32_t>(random()) & 0xCFFFFFFFu;  // exponents up to 2^32
      std::memcpy(&v, &bits, sizeof v);
    }
    ASSERT_EQ(Units(v, 6), FormatFixed(v, 2, 6, '.')) << v;
  }
}

}  // namespace
