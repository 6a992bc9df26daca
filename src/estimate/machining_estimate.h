// What a machinist reads off a preview: how long the exported program takes
// and how big a part it cuts. Computed from the tool path record as the
// export writes it (export/program_moves.h), never from the simulation's
// steps. Reads the record and the program's origins only.
#pragma once

#include <string>

#include "core/path_units.h"
#include "core/program_origins.h"
#include "core/tool_path.h"

struct EstimateOptions {
  // The feed, in the export's units a minute, of feed moves the program gives
  // no feed for (ExportOptions::feed); 0 takes DefaultFeed.
  double feed = 0;
  // The rate of rapids, mm a minute, whatever the program's units.
  double rapid = 5000;
};

// The box around the cut: every point of the moves below the work surface
// (Z 0), the parts above it left out.
struct CutExtents {
  bool empty = true;
  double minX = 0, minY = 0, minZ = 0;
  double maxX = 0, maxY = 0, maxZ = 0;

  bool operator==(const CutExtents&) const = default;
};

struct MachiningEstimate {
  // Feed moves at their feed, arcs by their length along the helix, rapids
  // at the rapid rate, dwells as long as they wait; no acceleration.
  double minutes = 0;
  LengthUnit unit = LengthUnit::kNone;  // of the extents: the program's units
  int decimals = 0;                     // the export's decimals in that unit
  CutExtents cut;
};

MachiningEstimate EstimateMachining(const ToolPath& path, const ProgramOrigins& origins,
                                    const EstimateOptions& options);

// "time 0:12:34, cut X -5.000 to 105.000, Y 0.000 to 70.000, Z -1.500 to
// 0.000 mm", or "time 0:00:07, no cut below Z 0".
std::string EstimateText(const MachiningEstimate& estimate);
