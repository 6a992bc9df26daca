/*
 * Runs one part program from the command line without a window. RunBatch parses the arguments into
 * a BatchCommand, checks the program file, runs it on a raster canvas and, if asked, saves that
 * canvas as a PNG. Errors go to stderr and the summary to stdout, which stays empty unless every
 * step succeeds.
 */
#include "app/batch.h"

#include <QImage>
#include <QString>
#include <exception>
#include <filesystem>
#include <iostream>

#include "app/headless_run.h"
#include "platform/qt/locale_separator.h"
#include "platform/qt/raster_image.h"
#include "platform/raster/raster_canvas.h"

namespace {

struct BatchCommand {
  std::string program;
  std::string png;
  RunOptions options;
};

// "" or a message naming the bad part of the command line.
std::string ParseBatchCommand(const std::vector<std::string>& args, BatchCommand& command) {
  std::string error;
  // The loop has no increment: ParseRunOption must move i past what it accepts, or set error,
  // which also ends the loop.
  for (size_t i = 0; i < args.size() && error.empty();) {
    if (ParseRunOption(args, i, command.options, error)) continue;
    const std::string& name = args[i];
    if (name != "--batch" && name != "--png") return "unknown option \"" + name + "\"";
    // The next argument is taken as the value whatever it looks like, so "--png --batch" names a
    // picture "--batch". A repeated option keeps its last value.
    if (i + 1 >= args.size()) return name + " needs a value";
    (name == "--batch" ? command.program : command.png) = args[i + 1];
    i += 2;
  }
  if (error.empty() && command.program.empty()) error = "--batch needs a program file";
  return error;
}

std::string Summary(const BatchCommand& command, const RunOutcome& outcome) {
  std::string line =
      command.program + ": position readout \"" + outcome.positionText +
      "\"; status marks: " + (outcome.statusText.empty() ? "none" : outcome.statusText) +
      "; log: " + outcome.logPath;
  if (!command.png.empty()) line += "; picture: " + command.png;
  return line;
}

}  // namespace

// Returns 2 for a bad command line, 1 when the file, the run or the picture fails, and 0
// otherwise.
int RunBatch(const std::vector<std::string>& args) {
  BatchCommand command;
  const std::string error = ParseBatchCommand(args, command);
  if (!error.empty()) {
    std::cerr << "tarnivo: " << error << "\n";
    return 2;
  }
  const std::string problem = ProgramFileProblem(command.program);
  if (!problem.empty()) {
    std::cerr << "tarnivo: " << command.program << ": " << problem << "\n";
    return 1;
  }
  // Set after parsing, so the locale's separator replaces any value already in the options.
  command.options.decimalSeparator = LocaleDecimalSeparator();

  // The window names the program by its full path, and so does the log here.
  const std::string path = std::filesystem::absolute(command.program).lexically_normal().string();
  RasterCanvas canvas(command.options.width, command.options.height);
  RunOutcome outcome;
  try {
    outcome = RunHeadless(path, command.options, canvas);
  } catch (const std::exception& failure) {
    std::cerr << "tarnivo: " << command.program << ": the run was aborted: " << failure.what()
              << "\n";
    return 1;
  }
  // A warning alone leaves the exit status at 0.
  if (!outcome.programWarning.empty()) {
    std::cerr << "tarnivo: " << command.program << ": " << outcome.programWarning << "\n";
  }
  if (!command.png.empty() &&
      !RasterImage(canvas).save(QString::fromStdString(command.png), "PNG")) {
    std::cerr << "tarnivo: cannot write the picture " << command.png << "\n";
    return 1;
  }
  std::cout << Summary(command, outcome) << "\n";
  return 0;
}
