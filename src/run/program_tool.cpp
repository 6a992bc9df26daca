/*
 * Splits the program's tool schedule into the starting tool and the later changes, and words the
 * result for the operator.
 */
#include "run/program_tool.h"

std::vector<ScheduledTool> TakeProgramTools(Machine& machine) {
  std::vector<ScheduledTool> tools = ToolSchedule(machine.ProgramLines, machine.Origins);
  machine.ToolChanges.clear();
  // Starts at 1 because the first tool sets the starting radius and is no change.
  for (size_t i = 1; i < tools.size(); ++i) {
    machine.ToolChanges.push_back({tools[i].line, tools[i].radiusText});
  }
  return tools;
}

std::string ProgramToolNote(const std::vector<ScheduledTool>& tools) {
  if (tools.empty()) return "";
  const ToolStatement& first = tools.front().statement;
  constexpr size_t kShownChars = 60;
  const std::string shown =
      first.text.size() > kShownChars ? first.text.substr(0, kShownChars) + "..." : first.text;
  // statedLine counts from 0 and the operator's lines from 1, so 1 is shown as 2.
  std::string note = "DrillRadius " + tools.front().radiusText + " from line " +
                     std::to_string(int64_t{first.statedLine} + 1) + " \"" + shown + "\"";
  const size_t later = tools.size() - 1;
  if (later == 1) note += ", 1 later tool change";
  if (later > 1) note += ", " + std::to_string(later) + " later tool changes";
  return note;
}
