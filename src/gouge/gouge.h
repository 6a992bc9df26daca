// The gouge check: where a run under tool-radius correction cut into the part
// it compensates, found after the run from the tool path record and the
// programmed contour the machine kept beside it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/programmed_contour.h"
#include "core/tool_path.h"

// One stretch of the tool path at cutting depth (Z below 0) where the tool
// centre came nearer to the programmed contour than the tool radius less one
// step.
struct Gouge {
  // The program lines (indexes) of the moves along the stretch, in path
  // order, each once.
  std::vector<int32_t> Lines;
  // At the deepest point: the line of the move, and the line of the
  // programmed element the tool cut into.
  int32_t Line = 0;
  int32_t IntoLine = 0;
  // How far the tool's edge went past the contour there (the tool radius
  // less the centre's distance to the contour), and where the centre was:
  // steps.
  double Depth = 0;
  double X = 0;
  double Y = 0;
  int32_t StepsPerUnit = 1;  // of the stretch's correction switch

  bool operator==(const Gouge&) const = default;
};

// Every stretch of the recorded moves made under each correction switch that
// came nearer to that switch's programmed elements at cutting depth than the
// tool radius less one step, measured along the real path (the recorded lines
// and arcs between the step positions the tool reached) against the
// programmed lines and arcs. The depths are exact to a fraction of a step.
std::vector<Gouge> FindGouges(const ToolPath& path, const ProgrammedContour& contour);
