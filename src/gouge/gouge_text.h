// The gouges and the warnings as the operator reads them: line numbers of the
// user's file, lengths in the program's units.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/machine.h"
#include "gouge/before_run.h"
#include "gouge/gouge.h"

// The line of the user's file, from 1, that program line index came from:
// the source line of a standard program, the program line of Tarnivo's own
// dialect; 0 for the end of the program.
int32_t UserLine(const Machine& machine, int32_t index);

// A length of steps in program units: "0.35 mm", "0.014 in", "2.50 units".
std::string LengthText(double steps, int32_t stepsPerUnit);

// "gouges: none", or "2 gouges: line 7 (0.35 mm), line 9 (0.10 mm)" with the
// first five, each named by the line of its deepest point.
std::string GougeSummary(const std::vector<Gouge>& gouges, const Machine& machine);

// The header notes of an export of a run that gouged: how many gouges, and
// one line for each of the first five ("gouge at line 7: 0.35 mm deep at
// X12.30 Y4.00"); none when it did not.
std::vector<std::string> GougeNotes(const std::vector<Gouge>& gouges, const Machine& machine);

// "line 12: inside arc smaller than the tool radius: the tool must cut 0.10 mm
// into the part".
std::string WarningText(const GougeWarning& warning, const Machine& machine);
// The text of each warning, in order.
std::vector<std::string> WarningTexts(const std::vector<GougeWarning>& warnings,
                                      const Machine& machine);
