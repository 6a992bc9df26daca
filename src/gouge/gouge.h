// The gouge check: where a run under tool-radius correction cut into the part
// it compensates, found after the run from the tool path record and the
// programmed contour the machine kept beside it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/programmed_contour.h"
#include "core/tool_path.h"

// One stretch of the tool path at cutting depth (Z at or below 0) where the
// tool went into the part's material: its centre came nearer to the part's
// programmed contour than the tool radius less one step on the tool's side,
// or went to the part's side of it, or its tip went more than a step below
// the height the program takes it to there.
struct Gouge {
  // The program lines (indexes) of the moves along the stretch, in path
  // order, each once.
  std::vector<int32_t> Lines;
  // At the deepest point: the line of the move, and the line of the
  // programmed element the tool cut into.
  int32_t Line = 0;
  int32_t IntoLine = 0;
  // How far the tool went into the material there (the tool radius less the
  // centre's signed distance to the contour, negative on the part's side; or
  // how far its tip went below the programmed height), and where the centre
  // was: steps.
  double Depth = 0;
  double X = 0;
  double Y = 0;
  int32_t StepsPerUnit = 1;  // of the stretch's correction switch

  bool operator==(const Gouge&) const = default;
};

// Every stretch of the recorded moves made under each correction switch, and
// after it while the tool stays at cutting depth, that went into the part:
// measured along the real path (the recorded lines and arcs between the step
// positions the tool reached) against the programmed lines and arcs of the
// pass it belongs or leads to (part_passes.h), on the side G41 or G42 leaves
// for the material (right of the contour for G41, left for G42). The depths
// are exact to a fraction of a step where the centre stays on the tool's
// side, and within half a step (or a 65536th of the stretch) where
// it goes into the part.
std::vector<Gouge> FindGouges(const ToolPath& path, const ProgrammedContour& contour);
