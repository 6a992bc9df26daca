#include "picture/run_picture.h"

#include "core/silent_panel.h"
#include "picture/depth_legend.h"
#include "picture/depth_shades.h"
#include "picture/recorded_moves.h"

bool RecordHoldsRun(const Machine& run) {
  const PathState state = run.Path.State();
  return (state == PathState::kComplete || state == PathState::kStopped) && !run.Path.Full();
}

void DrawRunPicture(const Machine& run, Canvas& canvas, const PictureView& view) {
  // Nobody at the panel, and no correction: the outline takes none.
  SilentPanel nobody;
  Machine m(canvas, nobody);
  m.ProgramLines = run.ProgramLines;
  // The outline's passes start with the unit factor the run's passes left.
  m.StepsPerUnit = run.StepsPerUnit;
  m.DrillRadius = run.DrillRadius;
  m.Scale = view.Scale;
  m.OffSetX = view.OffSetX;
  m.OffSetY = view.OffSetY;
  m.ClearView();
  const DepthShades shades(run.Path);
  // As a run draws it: the outline under the tool path while the run is in
  // progress or was stopped, over it once complete.
  const bool complete = run.Path.State() == PathState::kComplete;
  if (!complete) m.DrawContour();
  DrawRecordedMoves(m, run.Path, run.Origins, shades);
  if (complete) m.DrawContour();
  DrawDepthLegend(canvas, shades);
}

void DrawFittedPicture(const Machine& run, Canvas& canvas) {
  if (!RecordHoldsRun(run)) return;
  DrawRunPicture(run, canvas, FitPicture(run.Path, canvas.Width(), canvas.Height()));
}
