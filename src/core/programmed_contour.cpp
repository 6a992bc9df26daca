/*
 * Groups programmed elements into spans, one per correction switch, held as half-open index
 * ranges. Only the last span can be open: Switch opens it, Add fills it, Close sets its ends.
 */
#include "core/programmed_contour.h"

#include <new>

void ProgrammedContour::Close(size_t moveCount) {
  if (!open_) return;
  spans_.back().EndMove = moveCount;
  spans_.back().EndElement = elements_.size();
  open_ = false;
}

void ProgrammedContour::Switch(int8_t side, int32_t drillRadius, int32_t stepsPerUnit,
                               size_t moveCount) {
  // Must come before the push_back, because Close writes to the last span.
  Close(moveCount);
  if (side == 0) return;
  CompensatedSpan span;
  span.Side = side;
  span.DrillRadius = drillRadius;
  span.StepsPerUnit = stepsPerUnit;
  span.FirstMove = moveCount;
  span.EndMove = moveCount;
  span.FirstElement = elements_.size();
  span.EndElement = elements_.size();
  try {
    spans_.push_back(span);
    open_ = true;
  } catch (const std::bad_alloc&) {
    // open_ stays false here, so later elements are ignored instead of joining the span before.
    full_ = true;
  }
}

void ProgrammedContour::Add(const ProgrammedElement& element) {
  if (!open_) return;
  if (elements_.size() >= Limit) {
    full_ = true;
    return;
  }
  try {
    elements_.push_back(element);
  } catch (const std::bad_alloc&) {
    full_ = true;
  }
}

void ProgrammedContour::Finish(size_t moveCount) {
  Close(moveCount);
}

void ProgrammedContour::SetUnknownDrillRadius(int32_t unknown, int32_t drillRadius) {
  for (CompensatedSpan& span : spans_) {
    if (span.DrillRadius == unknown) span.DrillRadius = drillRadius;
  }
}

void ProgrammedContour::Clear() {
  // The fresh object would bring back the default Limit, so the current one is carried over.
  const size_t limit = Limit;
  *this = ProgrammedContour();
  Limit = limit;
}
