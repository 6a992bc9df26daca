// The tool path record as a plain G-code program for controllers without
// cutter compensation: the path of the tool centre as the simulation stepped
// it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/path_units.h"
#include "core/program_origins.h"
#include "core/program_text.h"
#include "core/tool_path.h"

struct ExportOptions {
  // Feed rate, in the export's units a minute, of the feed moves the program
  // gives no feed for (every move of a program in Tarnivo's own dialect); 0
  // takes DefaultFeed.
  double feed = 0;
  // More header comments, one a line (what the run's checks found).
  std::vector<std::string> notes = {};
};

// 300 a minute for millimetre programs and programs without units, 12 inches
// a minute for inch programs.
double DefaultFeed(LengthUnit unit);

// Reads a rate from the command line: a positive number up to 100000.
bool ParseFeed(const std::string& text, double& feed);

// Whether some feed move of the export has no feed of the program's own, so
// that ExportOptions::feed is used: always for a program in Tarnivo's own
// dialect, and for a standard program that moves at a feed it never set.
bool NeedsFeed(const ToolPath& path, const ProgramOrigins& origins);

// The program text, lines ending in LF. A program in Tarnivo's own dialect
// (origins not standard):
// - a header comment naming the program, the tool radius, the correction side
//   and the units, and the notes of the options;
// - G90 G17 and G21 (100 steps a unit, millimetres) or G20 (39 steps a unit,
//   inches); no unit word for programs without units, 1 step a unit;
// - a G01 to where the run started (the rest position), carrying the feed;
// - one block per move of ForEachProgramMove: G01 for straight moves, travel
//   included (a G00 may take a dog-leg path on some controllers), and
//   G02/G03 with the end point and I, J from the start to the centre for
//   arcs, every block with X, Y and Z and a comment with its program line;
// - M02.
// A standard program is written as its source gives it:
// - the header also names the source file; G90 G17, G20 or G21 as the
//   source's units, G40 and G94 (feeds a minute, inverse-time and
//   per-revolution feeds converted);
// - G00 for the source's rapids, G01/G02/G03 for the rest, with F where the
//   feed changes;
// - the machine functions (spindle, coolant, tool changes, dwells, stops) in
//   their place among the moves, every block with a comment naming its
//   source line;
// - inches with 4 decimals, millimetres with 3, G20 or G21 again where the
//   source switches; Z exact;
// - M02.
// Every coordinate is written from its step position, and I and J from the
// written start to the written centre. The record must be complete (see
// ExportProblem).
std::string WriteGCode(const ToolPath& path, const ProgramText& lines,
                       const ProgramOrigins& origins, std::string_view programName,
                       const ExportOptions& options);
