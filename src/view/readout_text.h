// The numbers of the position readout, formatted without the long-double
// printf that FormatFixed uses: the readout is refreshed many times a second
// during a run.
#pragma once

#include <string>

#include "base/real.h"

// Appends the "%6f"-style text of a single (two decimals, right-justified in
// width columns, the given separator), character for character what
// FormatFixed(value, 2, width, separator) gives.
void AppendUnits(std::string& text, Single value, int width, char separator);
