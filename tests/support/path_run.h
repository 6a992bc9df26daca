// Headless runs whose tool path record and trace log a test reads back.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "core/machine.h"
#include "run/headless_run.h"

namespace path_run {

struct Result {
  ToolPath path;
  std::string log;
  size_t programLines = 0;
};

// The run options in a golden program's NAME.ARGS, or the defaults when there
// is none.
RunOptions GoldenOptions(const std::filesystem::path& program);

// Runs the program (RUN mode, no window) and keeps its record and log; then
// calls finished, when given, with the machine as the run left it.
Result Run(const std::filesystem::path& program, const RunOptions& options,
           const std::function<void(const Machine&)>& finished = nullptr);

// One move as the trace log tells it: the record that opened it ("LineTo:"
// or "Circle:") and the position of its last "PenPos:" record.
struct LoggedMove {
  bool arc = false;
  Point3 end;
  int32_t radius = 0;  // arcs: "KR:"
  Point2 center;       // arcs: "Center:"
};
std::vector<LoggedMove> LoggedMoves(const std::string& log);

}  // namespace path_run
