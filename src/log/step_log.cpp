// The records the steppers write.
#include "log/step_log.h"

#include "log/records.h"

namespace {

// LivePass: "PenPos:" at the position given.
void WritePenPos(Machine& m, const Point3& at) {
  if (!m.LivePass) return;
  // Writes the caller's point, not the machine's PenPos, so that ZStep can record where the tool
  // stood before the step.
  m.Log.Write(PenPosRecord(at));
  m.Log.EndGroup();
}

}  // namespace

void TraceLogSteps::LineBegins(const Point3& from, const LineMove& move) {
  m_.LogLineTo(from, move.target, move.zEnd);
}

void TraceLogSteps::LineEnds(const Point3& at) {
  WritePenPos(m_, at);
}

void TraceLogSteps::ArcBegins(const Point3& from, const ArcMove& move) {
  m_.LogCircleStart(from, move);
}

void TraceLogSteps::ZStep(const Point3& before) {
  WritePenPos(m_, before);
}

void TraceLogSteps::ArcNotTraced() {
  m_.LogText("Radius too large: circle not traced");
}

void TraceLogSteps::ArcEnds(const ArcEnd& end) {
  // LogCircleEnd writes a closing PenPos record itself, so none is added here; a false flag also
  // adds a mark to the status text.
  m_.LogCircleEnd(end.startFound, end.stopFound);
}

void TraceLogSteps::ClosingLine() {
  m_.LogText("Insert Line after Circle");
}
