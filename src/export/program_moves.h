// The moves an exported program makes, taken from the tool path record: what
// the G-code writer writes and the machining estimate times. Reads the
// record only.
//
// A program in Tarnivo's own dialect is exported as stepped, the return to
// rest included. A standard program is exported to cut what its source cuts:
// - the return to rest, which only the simulation makes, is left out, and
//   the first move starts where a controller starts, at the program's
//   origin, instead of at the rest position;
// - the few steps of the straight line that closes an arc (the circle
//   stepper stops within a few steps of the end point and goes on in a
//   line) are taken into the arc, so that the arc ends where the source's
//   does and a full circle is one block; an arc too large for the circle
//   stepper, which went straight to its end, is the arc;
// - a straight move is written even where it ended on the step it started
//   from (a move shorter than a step), one block for each of the source's.
#pragma once

#include <cstdint>
#include <functional>

#include "base/point.h"
#include "core/path_units.h"
#include "core/program_origins.h"
#include "core/tool_path.h"

struct ProgramMove {
  enum class Kind : uint8_t { kRapid, kFeed, kArc };
  Kind kind = Kind::kFeed;
  int32_t line = 0;  // the program line of the record's move
  // X and Y in steps, Z in steps at the machine's resolution.
  Point3 start;
  Point3 end;
  // Arcs: the centre the tool turned about, and the direction; an arc that
  // ends where it starts is a whole circle.
  Point2 center;
  bool clockwise = false;
  double feed = 0;    // the move's feed in the source's units a minute; 0 for none
  bool rest = false;  // the return to rest
  int8_t side = 0;    // the correction in force: -1 left, 0 off, +1 right

  bool operator==(const ProgramMove&) const = default;
};

// The unit a standard program's line was given in; otherwise for a line
// without an origin (and every line of a program in Tarnivo's own dialect).
LengthUnit SourceUnit(const ProgramOrigins& origins, int32_t line, LengthUnit otherwise);

// The unit the export is written in at its start: the source's units at its
// first move for a standard program, the unit of the steps otherwise.
LengthUnit ProgramUnit(const ToolPath& path, const ProgramOrigins& origins);

// How a step of the record is written in unit: a standard program in 3
// decimals of a millimetre or 4 of an inch, a program in Tarnivo's own
// dialect in the decimals its step grid needs.
StepScale ExportScale(const ToolPath& path, bool standard, LengthUnit unit);

// Calls each with every move of the exported program in order.
void ForEachProgramMove(const ToolPath& path, bool standard,
                        const std::function<void(const ProgramMove&)>& each);
