// Numbers as messages, machine functions and the blocks an export writes
// again show them. Never touches Machine.
#pragma once

#include <string>

// At most four decimals, trailing zeros dropped ("1.5", "12000", "0.0005").
std::string NumberText(double value);

// A value as a block writes it again: up to 6 decimals, no trailing zeros
// ("-50", "0.125", "13.0651").
std::string ExactNumber(double value);
