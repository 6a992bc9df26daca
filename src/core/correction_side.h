// The side of the programmed contour the tool keeps to under radius
// correction, as the operator chooses it for a program's "G4?" lines: the
// correction list's "Links" (G41), "keine" (G40) and "Rechts" (G42).
#pragma once

#include <cstdint>

enum class CorrectionSide : uint8_t { kLeft, kOff, kRight };
