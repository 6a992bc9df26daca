#include "ui/scene_render.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "run/headless_panel.h"

namespace {

// The panel of the scratch machine: no operator; its event points are where
// a cancelled picture stops the passes.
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

// Moves are checked for cancelling this often.
constexpr size_t kMovesBetweenChecks = 4096;

void SetMovePen(Machine& m, const PathMove& move, bool cutting) {
  if (cutting) {
    m.SetPen(kRed, Saturate32(int64_t{2} * move.ToolRadius));
  } else {
    m.PaintBox1.SetPenColor(kBlue);
    m.PaintBox1.SetPenWidth(1);
  }
}

void DrawArc(Machine& m, const PathMove& move) {
  const double cx = move.Center.X, cy = move.Center.Y;
  const double a0 = std::atan2(move.Start.Y - cy, move.Start.X - cx);
  const double a1 = std::atan2(move.End.Y - cy, move.End.X - cx);
  const double r0 = std::hypot(move.Start.X - cx, move.Start.Y - cy);
  const double r1 = std::hypot(move.End.X - cx, move.End.Y - cy);
  constexpr double kTurn = 2 * std::numbers::pi;
  double sweep = a1 - a0;
  if (move.Clockwise) {
    while (sweep > 0) sweep -= kTurn;
  } else {
    while (sweep < 0) sweep += kTurn;
  }
  if (sweep == 0 || ExtraTurn(move)) sweep += move.Clockwise ? -kTurn : kTurn;
  // Segments of about two pixels, at most a few thousand.
  const double length = std::abs(sweep) * std::max(r0, r1) * m.Scale;
  const int segments = static_cast<int>(std::clamp(length / 2, 8.0, 4096.0));
  for (int i = 1; i <= segments; ++i) {
    const double t = double(i) / segments;
    const double angle = a0 + sweep * t;
    const double r = r0 + (r1 - r0) * t;
    const double x = i == segments ? move.End.X : cx + r * std::cos(angle);
    const double y = i == segments ? move.End.Y : cy + r * std::sin(angle);
    m.PaintBox1.LineTo(m.PixelColumn(static_cast<int32_t>(std::lround(x))),
                       m.PixelRow(static_cast<int32_t>(std::lround(y))));
  }
}

// Whether a move seen at the view's scale lies wholly off the surface.
bool OffSurface(const Machine& m, const PathMove& move, int width, int height) {
  if (move.Kind != MoveKind::kLine) return false;
  const int64_t margin = int64_t{move.ToolRadius} * 2 * m.Scale + 2;
  const int64_t x0 = m.PixelColumn(move.Start.X), x1 = m.PixelColumn(move.End.X);
  const int64_t y0 = m.PixelRow(move.Start.Y), y1 = m.PixelRow(move.End.Y);
  return std::max(x0, x1) < -margin || std::min(x0, x1) > width + margin ||
         std::max(y0, y1) < -margin || std::min(y0, y1) > height + margin;
}

// The recorded moves; false when cancelled.
bool DrawMoves(Machine& m, const std::vector<PathMove>& moves,
               const std::function<bool()>& cancelled) {
  Canvas& canvas = m.PaintBox1;
  const int width = canvas.Width(), height = canvas.Height();
  size_t count = 0;
  for (const PathMove& move : moves) {
    if (++count % kMovesBetweenChecks == 0 && cancelled && cancelled()) return false;
    // A far-away line is left out: its pixels would all be clipped.
    if (OffSurface(m, move, width, height)) continue;
    SetMovePen(m, move, move.Cutting);
    canvas.MoveTo(m.PixelColumn(move.Start.X), m.PixelRow(move.Start.Y));
    if (move.Kind != MoveKind::kLine && move.StartMet) {
      DrawArc(m, move);
      continue;
    }
    // A cutting line that leaves the work or enters it cuts only in part: the
    // cutting pen takes over at the step down to Z -1 and gives way at the
    // step up to Z 1 (it stays at Z 0 after a cut). Split the line there.
    const int32_t z0 = move.Start.Z, z1 = move.End.Z;
    if (move.Cutting && z0 != z1 && (z0 > 0 || z1 > 0)) {
      const double change = z1 > z0 ? 0.5 : -0.5;  // halfway through that step
      const double t = std::clamp((change - z0) / (z1 - z0), 0.0, 1.0);
      SetMovePen(m, move, z0 <= 0);
      canvas.LineTo(m.PixelColumn(static_cast<int32_t>(
                        std::lround(move.Start.X + t * (double(move.End.X) - move.Start.X)))),
                    m.PixelRow(static_cast<int32_t>(
                        std::lround(move.Start.Y + t * (double(move.End.Y) - move.Start.Y)))));
      SetMovePen(m, move, z1 <= 0);
    }
    canvas.LineTo(m.PixelColumn(move.End.X), m.PixelRow(move.End.Y));
  }
  return true;
}

}  // namespace

void ApplyTransform(Machine& machine, const ViewTransform& transform) {
  machine.Scale = Single(transform.scale);
  machine.OffSetX = static_cast<int32_t>(std::lround(std::clamp(transform.originX, -2e9, 2e9)));
  machine.OffSetY = static_cast<int32_t>(std::lround(std::clamp(transform.originY, -2e9, 2e9)));
}

RenderedScene RenderScene(const Scene& scene, int width, int height,
                          const std::optional<ViewTransform>& transform,
                          const std::function<bool()>& cancelled) {
  RenderedScene out;
  out.canvas = std::make_unique<RasterCanvas>(std::max(1, width), std::max(1, height));
  RunOptions options;
  options.correctionIndex = scene.correctionIndex;
  CancelPanel panel(options, cancelled);
  Machine m(*out.canvas, panel);
  panel.machine = &m;
  m.ProgramLines = *scene.lines;
  m.DecimalSeparator = scene.decimalSeparator;
  m.StepsPerUnit = scene.stepsPerUnit;
  m.ClearView();
  if (transform) {
    ApplyTransform(m, *transform);
    out.transform = *transform;
  } else {
    // As a run begins: the extents pass fits the outline to the surface.
    m.FindExtents();
    out.transform = {m.Scale, double(m.OffSetX), double(m.OffSetY)};
  }
  m.DrillRadius = scene.drillRadius;
  m.CutStart = scene.cutStart;
  m.CutStartSeen = scene.cutStartSeen;
  // As a run draws it: the contour under the tool path while the run is in
  // progress or was stopped; over it, with the approach line, once complete.
  const bool complete = scene.state == PathState::kComplete;
  if (!complete && !m.StopRequest) m.DrawContour(ContourMode::kOutline);
  bool done = !m.StopRequest && DrawMoves(m, scene.moves, cancelled);
  if (done && complete) m.DrawContour(ContourMode::kOutlineAndApproach);
  out.complete = done && !m.StopRequest;
  out.stepsPerUnit = m.StepsPerUnit;
  return out;
}
