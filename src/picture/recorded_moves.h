// The recorded moves of a run drawn through a machine's view transform: the
// cuts band by band from the shallowest to the deepest, so that where cuts
// cross the deepest shows, then the travel moves thin and blue over them,
// the program's rapids dashed.
#pragma once

#include "core/machine.h"
#include "core/program_origins.h"
#include "core/tool_path.h"
#include "picture/depth_shades.h"

// m provides the transform (Scale, OffSetX, OffSetY) and the canvas.
void DrawRecordedMoves(Machine& m, const ToolPath& path, const ProgramOrigins& origins,
                       const DepthShades& shades);
