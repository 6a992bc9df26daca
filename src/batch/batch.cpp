#include "batch/batch.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "batch/png_file.h"
#include "export/tool_path_export.h"
#include "gouge/gouge_text.h"
#include "log/locale_separator.h"
#include "platform/raster/raster_canvas.h"
#include "run/headless_run.h"

namespace {

struct BatchCommand {
  std::string program;
  std::string png;
  std::string exportPath;  // the tool path as G-code, when asked
  ExportOptions exportOptions;
  bool feedGiven = false;
  bool failOnGouge = false;  // exit with kGougeExit when the run gouged
  RunOptions options;
};

// The exit code of a run that gouged, under --fail-on-gouge.
constexpr int kGougeExit = 4;

// "" or a message naming the bad part of the command line.
std::string ParseBatchCommand(const std::vector<std::string>& args, BatchCommand& command) {
  std::string error;
  for (size_t i = 0; i < args.size() && error.empty();) {
    if (ParseRunOption(args, i, command.options, error)) continue;
    const std::string& name = args[i];
    if (name == "--fail-on-gouge") {
      command.failOnGouge = true;
      ++i;
      continue;
    }
    if (name != "--batch" && name != "--png" && name != "--export" && name != "--feed") {
      return "unknown option \"" + name + "\"";
    }
    if (i + 1 >= args.size()) return name + " needs a value";
    const std::string& value = args[i + 1];
    i += 2;
    if (name == "--feed") {
      if (!ParseFeed(value, command.exportOptions.feed)) {
        return "--feed takes a rate above 0 and up to 100000 units a minute, not \"" + value + "\"";
      }
      command.feedGiven = true;
    } else {
      (name == "--batch" ? command.program
       : name == "--png" ? command.png
                         : command.exportPath) = value;
    }
  }
  if (error.empty() && command.program.empty()) error = "--batch needs a program file";
  if (error.empty() && command.feedGiven && command.exportPath.empty()) {
    error = "--feed needs --export";
  }
  return error;
}

// A program line as the one-line summary shows it: at most 60 characters,
// control characters as "?".
std::string ShownLine(std::string_view text) {
  constexpr size_t kShownChars = 60;
  std::string shown;
  for (const char c : text.substr(0, kShownChars)) {
    shown.push_back(static_cast<unsigned char>(c) < 32 || c == 127 ? '?' : c);
  }
  if (text.size() > kShownChars) shown += "...";
  return shown;
}

// "; 3 blocks made no move: line 2 "G00 X5", line 7 "M03"" with the first few
// lines (numbered from 1, as an editor shows them), or "" when every block
// moved or switched a mode.
std::string NoMoveNote(const NoMoveBlocks& noMove) {
  if (noMove.Count == 0) return "";
  std::string note = "; " + std::to_string(noMove.Count) +
                     (noMove.Count == 1 ? " block made no move: " : " blocks made no move: ");
  for (size_t i = 0; i < noMove.First.size(); ++i) {
    if (i > 0) note += ", ";
    note += "line " + std::to_string(int64_t{noMove.First[i].Line} + 1) + " \"" +
            ShownLine(noMove.First[i].Text) + "\"";
  }
  if (noMove.Count > noMove.First.size()) note += ", ...";
  return note;
}

std::string Summary(const BatchCommand& command, const RunOutcome& outcome) {
  std::string line =
      command.program + ": position readout \"" + outcome.positionText +
      "\"; status marks: " + (outcome.statusText.empty() ? "none" : outcome.statusText) +
      "; log: " + outcome.logPath;
  if (!command.png.empty()) line += "; picture: " + command.png;
  if (!command.exportPath.empty()) line += "; tool path: " + command.exportPath;
  line += NoMoveNote(outcome.noMove);
  if (!outcome.gougeSummary.empty()) line += "; " + outcome.gougeSummary;
  return line;
}

}  // namespace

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
  command.options.decimalSeparator = LocaleDecimalSeparator();

  // The window names the program by its full path, and so does the log here.
  const std::string path = std::filesystem::absolute(command.program).lexically_normal().string();
  RasterCanvas canvas(command.options.width, command.options.height);
  RunOutcome outcome;
  std::string exportProblem;
  const auto exportToolPath = [&](const Machine& machine, const RunOutcome& run) {
    if (!command.exportPath.empty()) {
      command.exportOptions.notes = GougeNotes(run.gouges, machine);
      exportProblem = ExportToolPath(machine, command.exportOptions, command.exportPath);
    }
  };
  try {
    outcome = RunHeadless(path, command.options, canvas, exportToolPath);
  } catch (const std::exception& failure) {
    std::cerr << "tarnivo: " << command.program << ": the run was aborted: " << failure.what()
              << "\n";
    return 1;
  }
  if (!outcome.diagnostics.empty()) {
    // A refused standard program: every fault, and nothing was run.
    for (const Diagnostic& diagnostic : outcome.diagnostics) {
      std::cerr << FormatDiagnostic(command.program, diagnostic) << "\n";
    }
    return 1;
  }
  if (!outcome.programWarning.empty()) {
    std::cerr << "tarnivo: " << command.program << ": " << outcome.programWarning << "\n";
  }
  for (const std::string& warning : outcome.gougeWarnings) {
    std::cerr << "tarnivo: " << command.program << ": " << warning << "\n";
  }
  if (!command.png.empty() && !WritePng(canvas, command.png)) {
    std::cerr << "tarnivo: cannot write the picture " << command.png << "\n";
    return 1;
  }
  if (!exportProblem.empty()) {
    std::cerr << "tarnivo: no tool path exported: " << exportProblem << "\n";
    return 1;
  }
  std::cout << Summary(command, outcome) << "\n";
  return command.failOnGouge && !outcome.gouges.empty() ? kGougeExit : 0;
}
