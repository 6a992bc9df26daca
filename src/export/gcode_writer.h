// The tool path record as a plain G-code program for controllers without
// cutter compensation: the path of the tool centre, exactly as the simulation
// stepped it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/program_text.h"
#include "core/tool_path.h"

struct ExportOptions {
  // Feed rate in the export's units per minute; 0 takes DefaultFeed.
  double feed = 0;
  // More header comments, one a line (what the run's checks found).
  std::vector<std::string> notes = {};
};

// 300 mm/min for millimetre programs, 12 in/min for inch programs, 300 units
// a minute for programs without units.
double DefaultFeed(int32_t stepsPerUnit);

// Reads a feed rate from the command line: a positive number up to 100000.
bool ParseFeed(const std::string& text, double& feed);

// The program text, lines ending in LF:
// - a header comment naming the program, the tool radius, the correction side
//   and the units, and the notes of the options;
// - G90 G17 and G21 (100 steps a unit, millimetres) or G20 (39 steps a unit,
//   inches); no unit word for programs without units, 1 step a unit;
// - a G01 to where the run started (the rest position), carrying the feed;
// - one block per recorded move that moves the tool: G01 for straight moves,
//   travel included (a G00 may take a dog-leg path on some controllers), and
//   G02/G03 with the end point and I, J from the start to the centre for
//   arcs, every block with X, Y and Z and a comment with its program line;
// - M02.
// Every coordinate is written from its step position. The record must be
// complete (see ExportProblem).
std::string WriteGCode(const ToolPath& path, const ProgramText& lines, std::string_view programName,
                       const ExportOptions& options);
