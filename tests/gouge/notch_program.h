// Outlines for the gouge tests: a bar whose top edge has rectangular notches
// (or a U-notch with a round bottom), cut clockwise with the tool on the left,
// outside the part, entered from above left. All measures in steps at G71
// (0.01 mm), so every corner of the outline lies on the step grid.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

struct Notch {
  int32_t x = 0;      // left wall
  int32_t width = 0;  // to the right wall
  int32_t depth = 0;
  bool round = false;  // a bottom of half a circle (width / 2 radius) instead of a line
};

struct NotchOutline {
  int32_t length = 30000;  // the bar, from (0, 0) to (length, -height)
  int32_t height = 8000;
  std::vector<Notch> notches;  // left to right
};

// The program line (from 1) of notch i's first wall; its bottom follows on
// the next line and its right wall on the one after.
inline int32_t WallLine(size_t i) {
  return 6 + 4 * static_cast<int32_t>(i) + 1;
}

inline std::string Millimetres(int32_t steps) {
  std::ostringstream text;
  text << steps / 100.0;
  return text.str();
}

inline std::string ProgramOf(const NotchOutline& outline) {
  std::ostringstream p;
  const auto line = [&](int32_t x, int32_t y) {
    p << "G01 X" << Millimetres(x) << " Y" << Millimetres(y) << " Z-1\r\n";
  };
  p << "G71\r\nG01 X-20 Y10 Z5\r\nG01 X-20 Y10 Z-1\r\nG41\r\n";
  line(0, 0);  // the entry, to the outline's start
  for (const Notch& n : outline.notches) {
    line(n.x, 0);
    line(n.x, -n.depth);
    if (n.round) {
      const int32_t r = n.width / 2;
      p << "G03 X" << Millimetres(n.x + n.width) << " Y" << Millimetres(-n.depth) << " I"
        << Millimetres(r) << " J0 Z-1\r\n";
    } else {
      line(n.x + n.width, -n.depth);
    }
    line(n.x + n.width, 0);
  }
  line(outline.length, 0);
  line(outline.length, -outline.height);
  line(0, -outline.height);
  line(0, 0);
  p << "G40\r\nG01 X-20 Y10 Z-1\r\nG01 X-20 Y10 Z5\r\nM02\r\n";
  return p.str();
}
