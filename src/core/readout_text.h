// The numbers of the position readout, formatted without the long-double
// printf that FormatFixed uses: the readout is refreshed many times a second
// during a run.
#pragma once

#include <cstdint>
#include <string>

#include "base/real.h"

// Appends the "%6f"-style text of a single (two decimals, right-justified in
// width columns, the given separator), character for character what
// FormatFixed(value, 2, width, separator) gives.
void AppendUnits(std::string& text, Single value, int width, char separator);

// Appends Z of zStepsPerUnit steps a unit: a whole-unit Z as "%3d", a finer
// one in units to two decimals, right-justified in 7 columns.
void AppendZ(std::string& text, int32_t z, int32_t zStepsPerUnit, char separator);

// What the position readout shows, as numbers: the run hands these to the
// panel at every change, and the panel makes the text only when it shows it.
struct PositionReadout {
  Single x = 0;  // program units
  Single y = 0;
  int32_t z = 0;  // steps
  char separator = '.';
  // Z's steps a unit: 1, whole units, "%3d"; more, Z in units to two
  // decimals like X and Y.
  int32_t zStepsPerUnit = 1;

  // The "%6f%7f%3d" text of the readout.
  std::string Text() const;
};
