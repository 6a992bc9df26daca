// The programmed contour of every stretch of a run under tool-radius
// correction: the lines and arcs as the program gives them (before any
// offset), each with its program line, beside the moves the tool made while
// that correction was in force. The gouge check measures the tool path
// against it; nothing in the simulation reads it back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/point.h"

// One programmed line or arc, in steps; Z in whole program units.
struct ProgrammedElement {
  int32_t Line = 0;  // index into the program's lines
  bool IsArc = false;
  bool Clockwise = false;  // arcs: G02
  Point2 Start;
  Point2 End;
  int32_t Z = 0;  // the height the block ends at
  // The programmed heights the block starts and ends at, in steps (a
  // standard program's exact Z; else Z in steps).
  int32_t ExactStartZ = 0;
  int32_t ExactZ = 0;
  // Arcs: the centre and radius the block's words give (before the offset).
  Point2 Center;
  int32_t Radius = 0;

  bool operator==(const ProgrammedElement&) const = default;
};

// A stretch of the run under one correction switch (G41 or G42 up to the
// next switch or the end of the run).
struct CompensatedSpan {
  int8_t Side = 0;           // -1 left, +1 right
  int32_t DrillRadius = 0;   // the tool radius, steps
  int32_t StepsPerUnit = 1;  // at the switch
  // The tool path record's moves made under this switch: [FirstMove, EndMove).
  size_t FirstMove = 0;
  size_t EndMove = 0;
  // The span's programmed elements in Elements(): [FirstElement, EndElement).
  size_t FirstElement = 0;
  size_t EndElement = 0;

  bool operator==(const CompensatedSpan&) const = default;
};

class ProgrammedContour {
 public:
  // As many elements as the tool path record holds moves: beyond, the record
  // stops growing and says so through Full().
  static constexpr size_t kDefaultLimit = size_t{1} << 22;

  // A correction switch: ends the open span at moveCount and, for a side
  // other than 0, opens a new one starting there.
  void Switch(int8_t side, int32_t drillRadius, int32_t stepsPerUnit, size_t moveCount);
  // Adds an element to the open span (none open: ignored).
  void Add(const ProgrammedElement& element);
  // The run is over after moveCount recorded moves.
  void Finish(size_t moveCount);
  // Gives every span switched with the radius `unknown` the tool radius: for
  // a reading of the program that learns it only at the end.
  void SetUnknownDrillRadius(int32_t unknown, int32_t drillRadius);
  void Clear();

  const std::vector<ProgrammedElement>& Elements() const { return elements_; }
  const std::vector<CompensatedSpan>& Spans() const { return spans_; }
  bool Full() const { return full_; }

  size_t Limit = kDefaultLimit;

 private:
  void Close(size_t moveCount);

  std::vector<ProgrammedElement> elements_;
  std::vector<CompensatedSpan> spans_;
  bool open_ = false;
  bool full_ = false;
};
