// A number as messages and machine functions show it: at most four
// decimals, trailing zeros dropped ("1.5", "12000", "0.0005"). Never touches
// Machine.
#pragma once

#include <string>

std::string NumberText(double value);
