#include "ui/scene_render.h"

#include <algorithm>
#include <cmath>

#include "picture/run_picture.h"
#include "run/headless_panel.h"

namespace {

// The panel of the scratch machine: no operator; its event points are where
// a cancelled preview stops the passes.
class CancelPanel : public HeadlessPanel {
 public:
  CancelPanel(const RunOptions& options, const std::function<bool()>& cancelled)
      : HeadlessPanel(options), cancelled_(cancelled) {}
  void ProcessMessages() override {
    if (machine != nullptr && cancelled_ && cancelled_()) machine->StopRequest = true;
  }
  Machine* machine = nullptr;

 private:
  const std::function<bool()>& cancelled_;
};

PictureView ToPicture(const ViewTransform& transform) {
  return {Single(transform.scale),
          static_cast<int32_t>(std::lround(std::clamp(transform.originX, -2e9, 2e9))),
          static_cast<int32_t>(std::lround(std::clamp(transform.originY, -2e9, 2e9)))};
}

}  // namespace

void ApplyTransform(Machine& machine, const ViewTransform& transform) {
  const PictureView view = ToPicture(transform);
  machine.Scale = view.Scale;
  machine.OffSetX = view.OffSetX;
  machine.OffSetY = view.OffSetY;
}

RenderedScene RenderScene(const Scene& scene, int width, int height,
                          const std::optional<ViewTransform>& transform,
                          const std::function<bool()>& cancelled) {
  RenderedScene out;
  out.canvas = std::make_unique<RasterCanvas>(std::max(1, width), std::max(1, height));
  RunOptions options;
  options.side = scene.side;
  CancelPanel panel(options, cancelled);
  Machine m(*out.canvas, panel);
  panel.machine = &m;
  m.ProgramLines = *scene.lines;
  m.DecimalSeparator = scene.decimalSeparator;
  m.StepsPerUnit = scene.stepsPerUnit;
  m.DrillRadius = scene.drillRadius;
  out.stepsPerUnit = scene.stepsPerUnit;
  if (scene.path != nullptr) {
    // After a run: its picture from the record, as the batch mode draws it.
    m.Path = *scene.path;
    m.Origins = *scene.origins;
    const PictureView view = transform
                                 ? ToPicture(*transform)
                                 : FitPicture(m.Path, out.canvas->Width(), out.canvas->Height());
    DrawRunPicture(m, *out.canvas, view);
    out.transform = {view.Scale, double(view.OffSetX), double(view.OffSetY)};
    out.complete = true;
    return out;
  }
  // Before a run: what a run draws first, the extents pass fitting the
  // outline to the surface (or the view given), then the outline.
  m.ClearView();
  if (transform) {
    ApplyTransform(m, *transform);
  } else {
    m.FindExtents();
  }
  out.transform = {m.Scale, double(m.OffSetX), double(m.OffSetY)};
  if (!m.StopRequest) m.DrawContour();
  out.complete = !m.StopRequest;
  out.stepsPerUnit = m.StepsPerUnit;
  return out;
}
