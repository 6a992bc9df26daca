/*
 * Runs a program without a window and turns what it leaves into values a test can compare. Run
 * copies the path and the line count inside the callback, where the machine is at hand, and reads
 * the log file once the run has returned. LoggedMoves then parses that log text back into moves.
 */
#include "support/path_run.h"

#include <cstdio>
#include <sstream>
#include <vector>

#include "platform/raster/raster_canvas.h"
#include "support/temp_dir.h"

namespace path_run {

RunOptions GoldenOptions(const std::filesystem::path& program) {
  RunOptions options;
  std::filesystem::path args = program;
  args.replace_extension(".ARGS");
  // A missing file reads as "", which leaves no words and so the defaults. Words are split at
  // white space, so an option cannot contain a blank.
  std::istringstream in(ReadFileBytes(args));
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  ParseRunOptions(words, options);
  return options;
}

Result Run(const std::filesystem::path& program, const RunOptions& options,
           const std::function<void(const Machine&)>& finished) {
  RasterCanvas canvas(options.width, options.height);
  Result result;
  const RunOutcome outcome = RunHeadless(program.string(), options, canvas,
                                         [&](const Machine& machine, const RunOutcome&) {
                                           result.path = machine.Path;
                                           result.programLines = machine.ProgramLines.size();
                                           if (finished) finished(machine);
                                         });
  result.log = ReadFileBytes(outcome.logPath);
  return result;
}

// A "LineTo:" or "Circle:" record opens a move, and the records after it fill in the latest one.
// Each "PenPos:" overwrites the one before, so the last stands; those ahead of the first move are
// ignored.
std::vector<LoggedMove> LoggedMoves(const std::string& log) {
  std::vector<LoggedMove> moves;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("Insert ", 0) == 0) line.erase(0, 7);
    if (line.rfind("LineTo:", 0) == 0) {
      moves.push_back({});
    } else if (line.rfind("Circle:", 0) == 0) {
      LoggedMove arc;
      arc.arc = true;
      std::sscanf(line.c_str() + line.find("KR:") + 3, "%d", &arc.radius);
      moves.push_back(arc);
    } else if (line.rfind("Center:", 0) == 0 && !moves.empty()) {
      std::sscanf(line.c_str() + 7, "%d %d", &moves.back().center.X, &moves.back().center.Y);
    } else if (line.rfind("PenPos:", 0) == 0 && !moves.empty()) {
      // The three fields have widths 6, 6 and 3 and may run into each other.
      Point3& end = moves.back().end;
      // Cut by column, because "PenPos:100000200000 -5" has no blank between X 100000 and Y
      // 200000. The label takes the first 7 characters, so the fields begin at 7, 13 and 19.
      end.X = std::stoi(line.substr(7, 6));
      end.Y = std::stoi(line.substr(13, 6));
      end.Z = std::stoi(line.substr(19));
    }
  }
  return moves;
}

}  // namespace path_run
