// Which programmed elements of a correction switch are the part and which
// lead the tool to it: the passes of an outline are the closed loops its
// elements make, one after the other (the outline at several depths or
// offsets); the elements before, between and after them lead in and out.
// A contour that never closes is one pass, all of it part.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/programmed_contour.h"
#include "gouge/shape.h"

struct PartPasses {
  static constexpr int32_t kLead = -1;

  // Per element of the span (from its FirstElement): its pass, or kLead.
  std::vector<int32_t> passOf;
  // Per element: the pass a move made for it is measured against. Its own;
  // for a lead, the pass it leads into, or after the last pass that one.
  std::vector<int32_t> homePass;
  // Per pass: the box around its elements.
  std::vector<Box> boxes;

  // Whether a move made for element `element` (of the span) is measured
  // against the elements of pass `pass`: those of its home pass, and of the
  // passes that lie apart from that one (another feature of the part, not
  // the same outline at another offset or depth).
  bool Measures(size_t element, int32_t pass) const;
};

// The elements of the span at cutting depth (Z at or below 0) with an extent
// make the passes; every other element leads.
PartPasses FindPartPasses(const CompensatedSpan& span,
                          const std::vector<ProgrammedElement>& elements);

// Whether an element lies at cutting depth and has an extent: the elements
// the tool can cut into.
bool IsCutElement(const ProgrammedElement& element);
