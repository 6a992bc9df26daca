// The readers that turn the texts of the part program and of the tool-radius
// field into numbers. Neither ever fails: a malformed text reads as the
// partial number its rules give.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/real.h"

// The value text of an address word as a number: an optional sign, digits,
// optionally a point and more digits ("10.50", ".5", "5.", "-.5"). A text that
// breaks this form gives the digits read before the offending character as
// one whole number, without point and sign ("1.2.3" gives 12, "-5-" gives 5).
// Magnitudes beyond the single-precision range are clamped to the largest
// finite single, so that rounding the result to single never overflows.
Extended ReadNumber(std::string_view text);

// The text of the tool-radius field as an integer: blanks at the start are
// skipped; then an optional sign and decimal digits, or a hexadecimal prefix
// ("$", "x", "X", "0x", "0X") and hexadecimal digits. A text that breaks this
// form gives the value of the digits read before the offending character,
// without the sign ("-7b" gives 7, "-$10" gives 0). Values beyond the signed
// 32-bit range saturate to it; hexadecimal values too (they are magnitudes,
// not bit patterns: "$FFFFFFFF" gives 2147483647).
int32_t ReadInteger(std::string_view text);

// The text of the tool-radius field when it is a decimal number with a point
// or a comma ("31.75", "+2,5", ".5", blanks around it): its value in
// millionths, decimals past the sixth dropped, more than nine whole digits
// read as 999999999. nullopt for every other text, which ReadInteger reads.
std::optional<int64_t> ReadDecimalField(std::string_view text);

// The tool-radius field in steps: its value in tenths of a program unit
// times stepsPerUnit, divided by 10 toward zero, saturating to 32 bits. A
// whole number is read by ReadInteger, a decimal exactly ("31.75" at 100
// steps a unit is 317 steps).
int32_t RadiusInSteps(std::string_view fieldText, int32_t stepsPerUnit);

// v limited to the finite single-precision range, keeping its sign.
Extended ClampToSingleRange(Extended v);
