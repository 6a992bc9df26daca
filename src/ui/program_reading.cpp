/*
 * Loads a program into a temporary machine with a one-pixel canvas and moves the result out,
 * stopping at the first check that fails with the later fields left at their defaults.
 */
#include "ui/program_reading.h"

#include "platform/raster/raster_canvas.h"
#include "program/input_check.h"
#include "run/headless_panel.h"
#include "run/headless_run.h"
#include "run/program_load.h"

ReadProgram ReadProgramFile(const std::string& path) {
  ReadProgram read;
  read.fileProblem = ProgramFileProblem(path);
  if (!read.fileProblem.empty()) return read;
  RasterCanvas canvas(1, 1);
  const RunOptions options;
  HeadlessPanel panel(options);
  Machine machine(canvas, panel);
  read.faults = LoadProgramIn(machine, path, DialectOfFile(path));
  if (!read.faults.empty()) return read;
  read.fileName = std::move(machine.ProgramFileName);
  read.lines = std::move(machine.ProgramLines);
  read.origins = std::move(machine.Origins);
  // The lines have been moved out of the machine, so these checks must read them from the result.
  read.contentWarning = ProgramContentProblem(read.lines);
  read.units = LastUnitsOf(read.lines);
  return read;
}

int32_t LastUnitsOf(const ProgramText& lines) {
  int32_t units = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    // Later switches overwrite earlier ones: G71 followed by G70 gives 39.
    if (line.starts_with("G70")) units = 39;
    if (line.starts_with("G71")) units = 100;
  }
  return units;
}
