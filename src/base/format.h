// The number formatting of the trace log and the readouts.
#pragma once

#include <cstdint>
#include <string>

#include "base/real.h"

// Right-justifies text in width columns; longer text is kept whole.
std::string PadLeft(std::string text, int width);

// A decimal integer, right-justified in width columns ("%3d", "%6.1d").
std::string FormatInt(int64_t value, int width = 0);

// A decimal integer with at least digits digits, zero-padded ("%.3d").
std::string FormatIntDigits(int64_t value, int digits);

// Fixed-point with decimals digits after the separator, right-justified in
// width columns ("%6f" is FormatFixed(v, 2, 6, sep)). The digits come from the
// value's first 18 significant decimal digits, rounded half away from zero at
// the last decimal shown. A negative value has a minus sign even when it
// rounds to zero; negative zero has none.
std::string FormatFixed(Extended value, int decimals, int width, char separator);
