// Runs a program as a child process and collects what it writes, for the
// end-to-end tests of the command line. POSIX only, no toolkit.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct ProcessResult {
  int exitCode = -1;  // -1 when it did not exit normally (a signal, the time limit)
  std::string out;
  std::string err;
};

// Environment variables to set (a value) or remove (nullopt) for the child;
// the rest of this process's environment is handed on.
using EnvironmentChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Runs program with args in folder and waits for it, at most 60 seconds
// (then it is killed).
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& folder,
                         const EnvironmentChanges& changes = {});
