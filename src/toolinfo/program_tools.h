// The tools a CAM program names and where each takes over: from the comments
// of its source (tool_comment.h) and its tool changes ("T2 M6"), and, for a
// run, the radius each gives in the units of the translated lines. Reads no
// files and never touches Machine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/program_origins.h"
#include "core/program_text.h"
#include "toolinfo/tool_comment.h"

// A tool the program states, and the source line it takes over from (from
// 0): the tool change that loads it ("T2 M6" after a list naming T2), or the
// comment's own line.
struct ToolStatement {
  int32_t fromLine = 0;
  int32_t statedLine = 0;  // the comment's line
  ToolComment comment;
  std::string text;  // the comment as written, blanks around it removed

  bool operator==(const ToolStatement&) const = default;
};

// The tools in the order they take over:
// - a tool list ("T2 D=3 ...", "T2 = 1/4\" END MILL") names tools; each is
//   used from the lines that change to it (T2 with M6). A list of which no
//   tool is ever changed to states the program's one tool: its first entry,
//   from its line on.
// - other comments state the tool from their line on, and so does a length
//   with a unit in the comment of a tool change line ("T2 M06 (Change tool:
//   Drill, 4.5mm)").
// A tool stated again before any feed move (G1, G2, G3) replaces the one
// before it (a post's header, then the operation's own comment); a change to
// the tool already in force is no change. A change to a tool the program does
// not describe keeps the one in force.
std::vector<ToolStatement> ProgramTools(const ProgramText& source);

struct ScheduledTool {
  int32_t line = 0;        // the translated line it cuts from; 0 for the first tool
  std::string radiusText;  // in tenths of a program unit, as the DrillRadius field takes it
  ToolStatement statement;

  bool operator==(const ScheduledTool&) const = default;
};

// The tools of a loaded standard program (origins.source) as a run takes
// them: the first from the start, the others from the first translated line
// of their source line on (when the origins map the lines; without them only
// the first). The radius is in the units of the translated lines: a length
// in other units is converted (an inch program translated into millimetres
// takes its diameters times 25.4), rounded to a millionth of a tenth. Empty
// for a program in Tarnivo's own dialect.
std::vector<ScheduledTool> ToolSchedule(const ProgramText& lines, const ProgramOrigins& origins);

// Millionths of a tenth as the field's text: "31.75", "15", "0.625".
std::string RadiusTenthsText(int64_t millionths);
