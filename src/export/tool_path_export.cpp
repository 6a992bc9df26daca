/*
 * Saves a finished run's tool path as G-code, or returns a message saying why it could not.
 * ExportToolPath asks ExportProblem whether the record is fit to export, refuses a target that is
 * the program or its log, and only then has the whole text built in memory. WriteTemporary puts
 * that text into a neighbouring file, and a rename moves it over the target. An empty string means
 * success throughout.
 */
#include "export/tool_path_export.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  if (fs::equivalent(a, b, error)) return true;
  // A target that does not exist yet cannot be matched by equivalent, so the normalised paths are
  // compared as well.
  return fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error) && !error;
}

// Creates a new file next to target and writes text into it; returns its
// path, or "" with the reason in problem.
fs::path WriteTemporary(const fs::path& target, const std::string& text, std::string& problem) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path temporary = target;
    temporary += ".tmp" + std::to_string(attempt);
    // "x": only a file that did not exist yet, so nothing else is written over.
    std::FILE* file = std::fopen(temporary.c_str(), "wbx");
    if (file == nullptr) {
      // A taken name only moves the search on, from .tmp0 up to .tmp99; any other failure to open
      // would repeat, so it ends the search.
      if (errno == EEXIST) continue;
      problem = std::strerror(errno);
      return {};
    }
    const bool written =
        std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
    // fclose can overwrite errno, so the reason for a failed write is kept before closing. The
    // errno of fclose itself is reported only when the writing had succeeded.
    const int writeError = errno;
    if (std::fclose(file) == 0 && written) return temporary;
    problem = std::strerror(written ? errno : writeError);
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return {};
  }
  problem = "no free temporary name next to it";
  return {};
}

}  // namespace

std::string ExportProblem(const ToolPath& path) {
  switch (path.State()) {
    case PathState::kNone:
    case PathState::kRecording:
      return "there is no finished run to export";
    case PathState::kStopped:
      return "the run was stopped (STOP or the step limit), so its tool path is incomplete";
    case PathState::kComplete:
      break;
  }
  if (path.Full()) {
    return "the run made more than " + std::to_string(path.Limit) +
           " moves, more than the tool path record holds";
  }
  if (path.UnitsChanged()) {
    return "the program changes its units (G70, G71) between moves, so a step has no single size";
  }
  // One move with motion is enough; a record whose entries all lack it counts as empty.
  for (const PathMove& move : path.Moves()) {
    if (MakesMotion(move)) return "";
  }
  return "the run made no move: there is nothing to export";
}

std::string ExportToolPath(const Machine& machine, const ExportOptions& options,
                           const std::string& outPath) {
  std::string problem = ExportProblem(machine.Path);
  if (!problem.empty()) return problem;
  const fs::path target(outPath);
  if (SameFile(target, machine.ProgramFileName)) {
    return "will not write over the program itself: " + outPath;
  }
  if (SameFile(target, machine.Log.Path())) {
    return "will not write over the program's trace log: " + outPath;
  }
  const std::string programName = fs::path(machine.ProgramFileName).filename().string();
  const std::string text =
      WriteGCode(machine.Path, machine.ProgramLines, machine.Origins, programName, options);
  std::string reason;
  const fs::path temporary = WriteTemporary(target, text, reason);
  if (temporary.empty()) return "cannot write " + outPath + ": " + reason;
  std::error_code error;
  // The temporary lies in the target's own directory, so the rename replaces the target in one
  // step instead of copying.
  fs::rename(temporary, target, error);
  if (error) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return "cannot write " + outPath + ": " + error.message();
  }
  return "";
}
