// Start-up of "tarnivo", without the window toolkit: "--help" prints the
// usage, "tarnivo --batch FILE ..." runs one DRAW without a display in this
// process, and "tarnivo [FILE]" opens the window by replacing this process
// with "tarnivo-window" from the same folder, given the same arguments. So a
// batch run starts in a few milliseconds instead of loading Qt first.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "batch/batch.h"

namespace {

constexpr const char* kUsage =
    "usage: tarnivo [FILE]\n"
    "       tarnivo --batch FILE [--radius TEXT] [--correction links|keine|rechts]\n"
    "                            [--size WxH] [--dialect standard|tarnivo] [--png OUT]\n"
    "                            [--export OUT [--feed RATE]] [--fail-on-gouge]\n"
    "exit codes of --batch: 0 run, 1 file, reader, write or abort failure, 2 bad command\n"
    "line, 4 the run cut into the part (a gouge) and --fail-on-gouge was given\n";

bool Asks(const std::vector<std::string>& args, const char* option) {
  return std::find(args.begin(), args.end(), option) != args.end();
}

// Replaces this process with the window program beside this one; returns
// only when that fails, with the reason.
std::string StartWindow(char** argv) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "cannot find the window program: " + error.message();
  const std::string window = (self.parent_path() / "tarnivo-window").string();
  execv(window.c_str(), argv);
  return "cannot start the window program " + window + ": " + std::strerror(errno);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (Asks(args, "--help") || Asks(args, "-h")) {
    std::cout << kUsage;
    return 0;
  }
  if (Asks(args, "--batch")) return RunBatch(args);
  std::cerr << "tarnivo: " << StartWindow(argv) << "\n";
  return 1;
}
