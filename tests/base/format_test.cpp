/*
 * Checks the exact text of the number formatters. A table of values goes through one parameterized
 * test of FormatFixed with a point as separator, and two plain tests cover another separator and
 * the integer formatters.
 */
#include "base/format.h"

#include <gtest/gtest.h>

namespace {

struct FixedCase {
  Extended value;
  int decimals;
  int width;
  const char* expected;
};

class FormatFixedTest : public testing::TestWithParam<FixedCase> {};

TEST_P(FormatFixedTest, MatchesTheDirective) {
  const FixedCase& c = GetParam();
  EXPECT_EQ(FormatFixed(c.value, c.decimals, c.width, '.'), c.expected);
}

// 0.125 is exact in binary, so it shows a true tie going away from zero: 0.13 and -0.13, not the
// even 0.12. The width is a minimum: 123456.5 in 6 columns comes out as 9 characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatFixedTest,
    testing::Values(FixedCase{0.125L, 2, 0, "0.13"}, FixedCase{-0.125L, 2, 0, "-0.13"},
                    FixedCase{12.34f, 2, 6, " 12.34"}, FixedCase{-5.67f, 2, 7, "  -5.67"},
                    FixedCase{477.0L, 2, 6, "477.00"}, FixedCase{0.0746999979f, 6, 3, "0.074700"},
                    FixedCase{0.785398185253143310546875L, 9, 12, " 0.785398185"},
                    FixedCase{0.0L, 9, 12, " 0.000000000"}, FixedCase{-0.001L, 2, 0, "-0.00"},
                    FixedCase{0.005L, 2, 0, "0.01"}, FixedCase{99.995L, 2, 6, "100.00"},
                    FixedCase{123456.5L, 2, 6, "123456.50"}, FixedCase{-0.0004L, 2, 5, "-0.00"},
                    FixedCase{1e20L, 1, 0, "100000000000000000000.0"},
                    // A negative value that rounds to zero keeps its sign;
                    // negative zero is not negative.
                    FixedCase{-0.0000275L, 4, 6, "-0.0000"}, FixedCase{-0.0L, 4, 6, "0.0000"},
                    FixedCase{-0.0L, 9, 12, " 0.000000000"}));

TEST(FormatFixed, UsesTheSeparatorGiven) {
  EXPECT_EQ(FormatFixed(1.5L, 2, 6, ','), "  1,50");
}

// FormatInt pads with spaces and FormatIntDigits with zeros; -123456 keeps its 7 characters in a
// width of 6.
TEST(FormatInt, PadsButNeverTruncates) {
  EXPECT_EQ(FormatInt(1000, 6), "  1000");
  EXPECT_EQ(FormatInt(-12, 3), "-12");
  EXPECT_EQ(FormatInt(-123456, 6), "-123456");
  EXPECT_EQ(FormatIntDigits(1, 3), "001");
  EXPECT_EQ(FormatIntDigits(255, 3), "255");
}

}  // namespace
