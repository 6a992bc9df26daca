/*
 * Writes the given lines to a file, loads it into a machine and runs it once with a scripted panel
 * and a canvas that draws nothing. The machine is built on the canvas and the panel, which are
 * therefore declared before it.
 */
#include "support/origins_run.h"

#include <sstream>
#include <vector>

OriginsRun::OriginsRun(const TempDir& dir, const std::string& lines, const ProgramOrigins& origins,
                       const std::string& radius, CorrectionSide side) {
  std::string program;
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);) program += line + "\r\n";
  const std::filesystem::path file = dir.Write("p.ngc", program);
  panel_.radiusTenthsText = radius;
  panel_.side = side;
  machine_.RunMode = true;
  machine_.LoadProgram(file.string());
  // Set between the load and the run, so that the run starts with the origins given here.
  machine_.Origins = origins;
  machine_.Run();
}

// A final "\n" adds no empty line, and an empty text gives no lines.
ProgramText SourceOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return ProgramText(lines);
}
