// One set of unit steps: 1 X+, 2 X-, 4 Y+, 8 Y-, 16 Z+, 32 Z-.
#pragma once

#include <cstdint>

using StepBits = uint8_t;
