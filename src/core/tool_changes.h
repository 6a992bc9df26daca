// The tools a program changes to during a run: from its line on, the run
// cuts with the radius the change gives, in place of the DrillRadius field's.
// The front end fills it from what the program states of its tools, and only
// when the operator has not given a radius of his own.
#pragma once

#include <cstdint>
#include <string>

struct ToolChange {
  int32_t Line = 0;        // the program line it takes effect from
  std::string RadiusText;  // in tenths of a program unit, as the field takes it

  bool operator==(const ToolChange&) const = default;
};
