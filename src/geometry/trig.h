// The single-precision trigonometry of the compensation geometry. The sine,
// cosine and tangent are Cody and Waite's 24-bit kernels, not the library's
// functions: the constructions round their results to whole steps and compare
// them for equality, so every bit counts.
#pragma once

#include "base/real.h"

enum class TrigMode { kSine, kCosine };

// Cody and Waite sine or cosine; tiny results (below 1e-7) become 0 and
// arguments beyond the reduction range give 0.
Single SinCosKernel(TrigMode mode, Single x);
// Cody and Waite tangent; arguments beyond the reduction range give 0.
Single TanKernel(Single x);

// Sine with an exact 0 at 0.
Single SinS(Single x);
// Cosine with an exact 1 at 0.
Single CosS(Single x);
// Tangent rounded to six decimals.
Single TanR6(Single x);
// The angle of the vector (x, y), rounded to six decimals; ordinate first. A
// negative zero ordinate with a negative abscissa gives -3.141593.
Single ArcTan2R6(Single y, Single x);

// Arc cosine in extended precision, as atan2(sqrt(1 - v*v), v). NaN outside
// [-1, 1]; callers check their argument first.
Extended ArcCosX(Extended v);
