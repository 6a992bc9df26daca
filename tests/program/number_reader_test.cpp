/*
 * Pins down what the two number readers return for any text, including text that is no proper
 * number. Neither reports an error: malformed input gives a partial value, and values out of range
 * are clamped. Each reader has one parameterized test fed by tables for well-formed, malformed and
 * oversized input, so a new rule is tested by adding a row.
 */
#include "program/number_reader.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// Held as Extended so that it compares exactly with the reader's result.
constexpr Extended kLargestSingle = std::numeric_limits<Single>::max();
// Forty-one nines are nearly 1e41, well past the largest single of about 3.4e38.
const std::string k41Nines(41, '9');

struct NumberCase {
  std::string text;
  Extended expected;
};

// Found by GoogleTest through the argument's type; the quotes make blanks and the empty text
// visible in a failure message.
void PrintTo(const NumberCase& c, std::ostream* out) {
  *out << '"' << c.text << '"';
}

class ReadNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumberTest, GivesTheValueOrThePartialNumber) {
  // The comparison is exact, with no tolerance: a result one rounding step away from 0.1L fails.
  // It cannot tell 0 from -0, though, as the two compare equal.
  EXPECT_EQ(ReadNumber(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(WellFormed, ReadNumberTest,
                         testing::Values(NumberCase{"", 0}, NumberCase{"10.50", 10.5L},
                                         NumberCase{".5", 0.5L}, NumberCase{"5.", 5},
                                         NumberCase{"-.5", -0.5L}, NumberCase{"+2.25", 2.25L},
                                         NumberCase{".", 0}, NumberCase{"007", 7},
                                         NumberCase{"-1.25", -1.25L},
                                         // The decimal value correctly rounded to extended, not
                                         // built digit by digit.
                                         NumberCase{"0.1", 0.1L}, NumberCase{"1.005", 1.005L},
                                         NumberCase{"123456789.123456789", 123456789.123456789L}));

// Reading stops at the first character that does not fit. The digits before it then count as a
// whole number, without decimal point or sign: "1.2.3" stops at the second dot and gives 12,
// "-1.5+" gives 15. With no digits before the stop, as in "--5", the result is 0.
INSTANTIATE_TEST_SUITE_P(Malformed, ReadNumberTest,
                         testing::Values(NumberCase{"1.2.3", 12}, NumberCase{"12.5.", 125},
                                         NumberCase{"1..2", 1}, NumberCase{"5-", 5},
                                         NumberCase{"-5-", 5}, NumberCase{"-", 0},
                                         NumberCase{"--5", 0}, NumberCase{"+", 0},
                                         NumberCase{"-.", 0}, NumberCase{"1.5-3", 15},
                                         NumberCase{"-1.5+", 15}, NumberCase{"2.0.7", 20}));

// Magnitudes beyond the single range are clamped to the largest finite
// single, well-formed or not.
INSTANTIATE_TEST_SUITE_P(BeyondSingleRange, ReadNumberTest,
                         testing::Values(NumberCase{k41Nines, kLargestSingle},
                                         NumberCase{"-" + k41Nines, -kLargestSingle},
                                         NumberCase{k41Nines + ".5", kLargestSingle},
                                         NumberCase{std::string(300, '9'), kLargestSingle},
                                         NumberCase{k41Nines + "..", kLargestSingle},
                                         NumberCase{"-" + k41Nines + "-", kLargestSingle},
                                         // The largest single itself is within range.
                                         NumberCase{"340282346638528859811704183484516925440",
                                                    kLargestSingle},
                                         // Tiny values are kept; rounding to single makes them 0.
                                         NumberCase{"0." + std::string(60, '0') + "1", 1e-61L}));

// The sign bit is checked directly because -0 equals 0. A complete "-0" keeps its sign, while a
// lone "-" is malformed and gives a plain 0.
TEST(ReadNumber, KeepsTheSignOfMinusZero) {
  EXPECT_TRUE(std::signbit(ReadNumber("-0")));
  EXPECT_FALSE(std::signbit(ReadNumber("-")));
}

struct IntegerCase {
  std::string text;
  int32_t expected;
};

void PrintTo(const IntegerCase& c, std::ostream* out) {
  *out << '"' << c.text << '"';
}

class ReadIntegerTest : public testing::TestWithParam<IntegerCase> {};

// A complete number is clamped with its sign applied, so -2147483648 is still reached exactly. A
// malformed one has lost its sign by then: thirty nines after a minus and before an "a" end at the
// positive limit.
TEST_P(ReadIntegerTest, GivesTheValueOrThePartialValue) {
  EXPECT_EQ(ReadInteger(GetParam().text), GetParam().expected);
}

// Leading blanks are skipped, and $, x, X, 0x or 0X starts a hexadecimal number with digits of
// either case: "$1F" is 1 * 16 + 15 = 31, "0XaB" is 10 * 16 + 11 = 171. Empty or blank text is 0.
INSTANTIATE_TEST_SUITE_P(WellFormed, ReadIntegerTest,
                         testing::Values(IntegerCase{"", 0}, IntegerCase{"   ", 0},
                                         IntegerCase{"50", 50}, IntegerCase{"  -5", -5},
                                         IntegerCase{"+5", 5}, IntegerCase{"007", 7},
                                         IntegerCase{"$1F", 31}, IntegerCase{"$1f", 31},
                                         IntegerCase{"x1f", 31}, IntegerCase{"X10", 16},
                                         IntegerCase{"0x1F", 31}, IntegerCase{"0XaB", 171},
                                         IntegerCase{"  $10", 16}, IntegerCase{"0", 0}));

// The value read before the first unfit character is returned, again without its sign: "-7b" gives
// 7. A trailing blank is unfit too, so "-12 " gives 12 and not -12. A tab is not skipped like a
// leading blank, and a minus cannot precede a hexadecimal prefix; both give 0.
INSTANTIATE_TEST_SUITE_P(Malformed, ReadIntegerTest,
                         testing::Values(IntegerCase{"12a", 12}, IntegerCase{"-7b", 7},
                                         IntegerCase{"-", 0}, IntegerCase{"-$10", 0},
                                         IntegerCase{"$", 0}, IntegerCase{"0x", 0},
                                         IntegerCase{"$1G", 1}, IntegerCase{"-0x10", 0},
                                         IntegerCase{"12 ", 12}, IntegerCase{"-12 ", 12},
                                         IntegerCase{"\t5", 0}, IntegerCase{"1.5", 1},
                                         IntegerCase{"--3", 0}));

// Values beyond the signed 32-bit range saturate to it; hexadecimal values
// are magnitudes and saturate the same way.
INSTANTIATE_TEST_SUITE_P(
    BeyondInt32, ReadIntegerTest,
    testing::Values(IntegerCase{"2147483647", 2147483647}, IntegerCase{"2147483648", 2147483647},
                    IntegerCase{"-2147483648", std::numeric_limits<int32_t>::min()},
                    IntegerCase{"-2147483649", std::numeric_limits<int32_t>::min()},
                    IntegerCase{std::string(100, '9'), 2147483647},
                    IntegerCase{"-" + std::string(100, '9'), std::numeric_limits<int32_t>::min()},
                    IntegerCase{"-" + std::string(30, '9') + "a", 2147483647},
                    IntegerCase{"$7FFFFFFF", 2147483647}, IntegerCase{"$80000000", 2147483647},
                    IntegerCase{"$FFFFFFFF", 2147483647},
                    IntegerCase{"0x" + std::string(40, 'F'), 2147483647}));

}  // namespace
