// A picture of the drawing made away from the window's machine: from a copy
// of the program and of the run's tool path record, so it can be drawn on a
// worker thread while the window goes on. Before any run it is the preview a
// run starts with (the extents pass fits the programmed outline, which is
// then drawn); after a run, the run's picture drawn from its record
// (picture/run_picture.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/correction_side.h"
#include "core/machine.h"
#include "core/program_origins.h"
#include "core/program_text.h"
#include "core/tool_path.h"
#include "platform/raster/raster_canvas.h"

// What a picture is drawn from.
struct Scene {
  std::shared_ptr<const ProgramText> lines;  // never null
  // The run's record and the program's origins; none before a run.
  std::shared_ptr<const ToolPath> path;
  std::shared_ptr<const ProgramOrigins> origins;
  int32_t drillRadius = 0;
  int32_t stepsPerUnit = 1;  // as the window's machine holds it
  CorrectionSide side = CorrectionSide::kOff;
  char decimalSeparator = '.';
};

// A view of the steps: pixels per step, and the step position at column 0
// and row H (the bottom edge).
struct ViewTransform {
  double scale = 1;
  double originX = 0;
  double originY = 0;

  bool operator==(const ViewTransform&) const = default;
};

// Gives machine (a scratch machine on its own canvas) the view transform.
void ApplyTransform(Machine& machine, const ViewTransform& transform);

struct RenderedScene {
  std::unique_ptr<RasterCanvas> canvas;
  ViewTransform transform;   // the one drawn at (fitted, when none was given)
  bool complete = false;     // false: cancelled before the end
  int32_t stepsPerUnit = 1;  // as the passes left it
};

// Draws scene on a width x height surface, at transform or, when none is
// given, fitted as a run fits its picture before it starts. cancelled is
// asked now and then while the preview is drawn; once it says true the
// drawing stops and the picture is incomplete.
RenderedScene RenderScene(const Scene& scene, int width, int height,
                          const std::optional<ViewTransform>& transform,
                          const std::function<bool()>& cancelled);
