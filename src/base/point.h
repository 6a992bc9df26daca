// Points of the machine's step grid: X and Y in steps, Z in whole program
// units.
#pragma once

#include <cstdint>

struct Point2 {
  int32_t X = 0;
  int32_t Y = 0;

  bool operator==(const Point2&) const = default;
};

struct Point3 {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Z = 0;

  bool operator==(const Point3&) const = default;
};
