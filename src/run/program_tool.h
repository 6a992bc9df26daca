// The radius a run takes from the program itself: when the operator gives
// none, a program that names its cutter (toolinfo/) is drawn with that
// cutter's radius, and with each later tool from its tool change on.
#pragma once

#include <string>
#include <vector>

#include "core/machine.h"
#include "toolinfo/program_tools.h"

// The tools of the loaded program for the next run: sets machine.ToolChanges
// to the later ones and returns them all, the first being the radius the run
// starts with (the caller puts its radiusText in the radius field). Empty,
// and machine.ToolChanges cleared, when the program names no tool.
std::vector<ScheduledTool> TakeProgramTools(Machine& machine);

// Where the radius came from, for the operator: "DrillRadius 31.75 from line
// 2 "T1 D=6.35 CR=0 - flat end mill"", with ", 2 later tool changes" when
// there are some; "" for no tools.
std::string ProgramToolNote(const std::vector<ScheduledTool>& tools);
