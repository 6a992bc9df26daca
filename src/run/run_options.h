// The window settings a run without a window takes from the command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/correction_side.h"
#include "run/program_load.h"

struct RunOptions {
  std::string radiusTenthsText = "50";  // the tool-radius field, tenths of a unit
  // Whether the operator gave the radius; if not, a program that names its
  // tool is run with that tool's radius (run/program_tool.h).
  bool radiusGiven = false;
  CorrectionSide side = CorrectionSide::kOff;  // the correction list's choice for "G4?" lines
  int width = 880;                             // the drawing surface, pixels
  int height = 496;
  char decimalSeparator = '.';
  std::optional<Dialect> dialect;  // unset: the one the file's name implies
};

// Reads run options ("--radius TEXT", "--correction links|keine|rechts",
// "--size WxH", "--dialect standard|tarnivo") from args, starting at index i. Returns false with
// args[i] untouched when it is not a run option; otherwise consumes the option and its value,
// advancing i past them. A missing or bad value leaves a one-line message in error.
bool ParseRunOption(const std::vector<std::string>& args, size_t& i, RunOptions& options,
                    std::string& error);

// Reads a whole list of run options; "" or a message naming the bad option.
std::string ParseRunOptions(const std::vector<std::string>& args, RunOptions& options);
