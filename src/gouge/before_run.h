// What must gouge, said from the program alone before it runs: the places
// where no tool of the given radius can follow the programmed contour under
// correction without cutting into it (the conditions under which LinuxCNC
// refuses a compensated program: an inside arc smaller than the tool, a
// concave corner the tool cannot reach, and a reversal).
#pragma once

#include <cstdint>
#include <vector>

#include "core/machine.h"
#include "core/programmed_contour.h"

enum class MustGouge : uint8_t {
  kInsideArc,  // an arc with the tool inside it, of a radius smaller than the tool's
  kNarrow,     // a notch or step narrower than the tool
  kReversal,   // the contour turns back on itself
};

struct GougeWarning {
  MustGouge Kind = MustGouge::kInsideArc;
  int32_t Line = 0;       // the block where it happens (program line index)
  int32_t OtherLine = 0;  // the block it comes too near or turns back on
  // Steps: how far the tool must cut into the contour there (0 for a reversal).
  double Amount = 0;
  int32_t StepsPerUnit = 1;

  bool operator==(const GougeWarning&) const = default;
};

// The programmed contour of the machine's program as a run with the panel's
// radius and correction list would record it, read through a scratch machine
// (nothing of the given machine changes), and the tool radius in steps that
// run would take.
ProgrammedContour ContourBeforeRun(const Machine& machine, int32_t& drillRadius);

// The warnings for a programmed contour and a tool radius in steps, in
// program order.
std::vector<GougeWarning> MustGougeWarnings(const ProgrammedContour& contour, int32_t drillRadius);

// Both: what a DRAW of the machine's program must gouge.
std::vector<GougeWarning> GougesBeforeRun(const Machine& machine);
