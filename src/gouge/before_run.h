// What must gouge, said from the program alone before it runs: the places
// where no tool of the given radius can follow the programmed contour under
// correction without cutting into it (the conditions under which LinuxCNC
// refuses a compensated program: an inside arc smaller than the tool, a
// concave corner the tool cannot reach, and a reversal).
#pragma once

#include <cstdint>
#include <string>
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

// What a reading of the program takes from the machine before a run: the
// program, the unit factor the run starts with, the panel's correction list
// and radius, and the tools the program changes to (the run cuts with each
// from its line on).
struct ProgramReading {
  const ProgramText* lines = nullptr;
  int32_t stepsPerUnit = 1;
  CorrectionSide side = CorrectionSide::kLeft;
  std::string radiusTenthsText;
  std::vector<ToolChange> toolChanges;
};
ProgramReading ReadingOf(const Machine& machine);

// The programmed contour of the program as a run with the reading's radius,
// tool changes and correction list would record it, every span with the
// radius in steps of the tool in the spindle at its switch; read through a
// scratch machine.
ProgrammedContour ContourBeforeRun(const ProgramReading& reading);

// The warnings for a programmed contour, each span with its own tool radius,
// in program order.
std::vector<GougeWarning> MustGougeWarnings(const ProgrammedContour& contour);

// Both: what a DRAW of the machine's program must gouge.
std::vector<GougeWarning> GougesBeforeRun(const Machine& machine);
