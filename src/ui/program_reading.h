// Reading a program file for the window, away from the window's machine, so
// it can run on a worker thread: the same checks and the same loading as the
// batch mode's, into a program the window then takes over whole.
#pragma once

#include <string>
#include <vector>

#include "core/program_origins.h"
#include "core/program_text.h"
#include "gcode/diagnostic.h"

struct ReadProgram {
  std::string fileProblem;         // why the file cannot be run, or ""
  std::vector<Diagnostic> faults;  // why the standard reader refused it
  std::string contentWarning;      // why it draws nothing, or ""
  std::string fileName;            // the program's name, as a load sets it
  ProgramText lines;
  ProgramOrigins origins;
  int32_t units = 0;  // LastUnitsOf the lines, 0 when they set none

  bool Loaded() const { return fileProblem.empty() && faults.empty(); }
};

// Reads the program at path in the dialect its name implies.
ReadProgram ReadProgramFile(const std::string& path);

// The steps per unit the program's last unit switch (G70, G71) sets, or 0
// when it has none: a run's radius and readouts are in these units.
int32_t LastUnitsOf(const ProgramText& lines);
