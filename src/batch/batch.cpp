#include "batch/batch.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "batch/png_file.h"
#include "estimate/machining_estimate.h"
#include "export/tool_path_export.h"
#include "gouge/gouge_text.h"
#include "log/locale_separator.h"
#include "picture/run_picture.h"
#include "platform/raster/raster_canvas.h"
#include "run/headless_run.h"

namespace {

struct BatchCommand {
  std::string program;
  std::string png;
  std::string exportPath;  // the tool path as G-code, when asked
  ExportOptions exportOptions;
  bool feedGiven = false;
  bool failOnGouge = false;                // exit with kGougeExit when the run gouged
  double rapid = EstimateOptions{}.rapid;  // mm a minute
  RunOptions options;
};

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
    if (name != "--batch" && name != "--png" && name != "--export" && name != "--feed" &&
        name != "--rapid") {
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
    } else if (name == "--rapid") {
      if (!ParseFeed(value, command.rapid)) {
        return "--rapid takes a rate above 0 and up to 100000 mm a minute, not \"" + value + "\"";
      }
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

// A program's text as the one-line summary shows it: at most shownChars
// characters, control characters as "?".
std::string ShownLine(std::string_view text, size_t shownChars = 60) {
  std::string shown;
  for (const char c : text.substr(0, shownChars)) {
    shown.push_back(static_cast<unsigned char>(c) < 32 || c == 127 ? '?' : c);
  }
  if (text.size() > shownChars) shown += "...";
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

// "; reader notes: line 1 (Grbl command read as doing nothing: $H), ..." for the first
// few notes of the standard reader, or "".
std::string ReaderNotes(const std::vector<Diagnostic>& notes) {
  if (notes.empty()) return "";
  std::string text = "; reader notes: ";
  for (size_t i = 0; i < notes.size() && i < NoMoveBlocks::kShown; ++i) {
    if (i > 0) text += ", ";
    text += "line " + std::to_string(notes[i].line) + " (" + ShownLine(notes[i].message) + ")";
  }
  if (notes.size() > NoMoveBlocks::kShown) text += ", ...";
  return text;
}

std::string Summary(const BatchCommand& command, const RunOutcome& outcome,
                    const std::string& estimate) {
  std::string line =
      command.program + ": position readout \"" + outcome.positionText +
      "\"; status marks: " + (outcome.statusText.empty() ? "none" : outcome.statusText) +
      "; log: " + outcome.logPath;
  if (!command.png.empty()) line += "; picture: " + command.png;
  if (!command.exportPath.empty() && outcome.end != RunEnd::kStepLimit) {
    line += "; tool path: " + command.exportPath;
  }
  if (!outcome.toolNote.empty()) line += "; " + ShownLine(outcome.toolNote, 200);
  if (!estimate.empty()) line += "; " + estimate;
  line += NoMoveNote(outcome.noMove) + ReaderNotes(outcome.notes);
  if (!outcome.gougeSummary.empty()) line += "; " + outcome.gougeSummary;
  // The log says so in its "Step limit reached" record; the summary's last
  // words say it too.
  if (outcome.end == RunEnd::kStepLimit) {
    line += "; stopped at the step limit of " + std::to_string(Machine::kDefaultStepBudget) +
            " steps: the run did not end";
  }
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
  std::string estimate;
  bool feedUnused = false;
  const auto afterRun = [&](const Machine& machine, const RunOutcome& run) {
    // Only a whole run has a time and a size worth telling.
    if (machine.Path.State() == PathState::kComplete && !machine.Path.Full()) {
      estimate = EstimateText(EstimateMachining(machine.Path, machine.Origins,
                                                {command.exportOptions.feed, command.rapid}));
      feedUnused = command.feedGiven && !NeedsFeed(machine.Path, machine.Origins);
    }
    if (!command.png.empty()) DrawFittedPicture(machine, canvas);
    if (!command.exportPath.empty()) {
      command.exportOptions.notes = GougeNotes(run.gouges, machine);
      exportProblem = ExportToolPath(machine, command.exportOptions, command.exportPath);
    }
  };
  try {
    outcome = RunHeadless(path, command.options, canvas, afterRun);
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
  const bool limitReached = outcome.end == RunEnd::kStepLimit;
  if (!exportProblem.empty()) {
    std::cerr << "tarnivo: no tool path exported: " << exportProblem << "\n";
    if (!limitReached) return 1;
  }
  if (feedUnused) {
    std::cerr << "tarnivo: " << command.program
              << ": --feed is not used: the program gives a feed for every move\n";
  }
  std::cout << Summary(command, outcome, estimate) << "\n";
  if (limitReached) return kStepLimitExit;
  return command.failOnGouge && !outcome.gouges.empty() ? kGougeExit : 0;
}
