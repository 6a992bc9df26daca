// Running hostile programs headless: one whole DRAW on a small surface with a
// chosen step budget, and the log's lines for comparisons.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/machine.h"
#include "platform/raster/raster_canvas.h"
#include "run/headless_run.h"
#include "support/temp_dir.h"

namespace hostile {

// A budget far above what any of the corpus programs needs to end normally,
// small enough that a program that would spend the default budget ends in a
// moment even under the sanitizers.
inline constexpr uint64_t kTestStepBudget = 20'000'000;

struct Result {
  std::string log;
  RunOutcome outcome;
  double seconds = 0;
};

// Loads the program at path and runs it with the panel's settings; the log is
// read from where the run put it.
template <typename PanelType>
Result RunProgram(const std::filesystem::path& path, PanelType& panel,
                  uint64_t budget = kTestStepBudget) {
  RasterCanvas canvas(64, 48);
  Machine machine(canvas, panel);
  machine.RunMode = true;
  machine.StepBudget = budget;
  const auto start = std::chrono::steady_clock::now();
  machine.LoadProgram(path.string());
  machine.Run();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  Result result;
  result.outcome.positionText = panel.PositionText();
  result.outcome.statusText = machine.StatusMarks;
  result.outcome.logPath = machine.Log.Path();
  result.outcome.noMove = machine.NoMove;
  result.log = ReadFileBytes(machine.Log.Path());
  result.seconds = elapsed.count();
  return result;
}

// The log's lines without their CR LF ends.
inline std::vector<std::string> LogLines(std::string_view log) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < log.size()) {
    size_t end = log.find("\r\n", start);
    if (end == std::string_view::npos) end = log.size();
    lines.emplace_back(log.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// "" when every key line occurs in the log as a whole line, in the given
// order; otherwise the first key line that was not found.
inline std::string MissingKeyLine(std::string_view log, const std::vector<std::string>& keys) {
  const std::vector<std::string> lines = LogLines(log);
  size_t next = 0;
  for (const std::string& key : keys) {
    while (next < lines.size() && lines[next] != key) ++next;
    if (next == lines.size()) return key;
    ++next;
  }
  return "";
}

}  // namespace hostile
