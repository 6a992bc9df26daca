/*
 * Runs one program from file to outcome, with a panel, machine and session built for that call
 * alone. Loading comes first, and a refusal returns its diagnostics without drawing or calling
 * finished. After the draw, the outcome is completed with what the session cannot know: the
 * panel's position text, the reader's notes and the user's own line numbers. A separate check
 * tells beforehand why a path cannot be run.
 */
#include "run/headless_run.h"

#include <filesystem>
#include <fstream>

#include "program/input_check.h"
#include "run/run_session.h"

RunOutcome RunHeadless(const std::string& programFileName, const RunOptions& options,
                       Canvas& canvas, const RunFinished& finished) {
  HeadlessPanel panel(options);
  Machine machine(canvas, panel);
  machine.DecimalSeparator = options.decimalSeparator;
  RunSession session(machine, options);
  session.SetRunMode(true);
  const Dialect dialect = options.dialect.value_or(DialectOfFile(programFileName));
  std::vector<Diagnostic> notes;
  std::vector<Diagnostic> diagnostics = LoadProgramIn(machine, programFileName, dialect, &notes);
  if (!diagnostics.empty()) {
    RunOutcome refused;
    refused.diagnostics = std::move(diagnostics);
    return refused;
  }
  const std::string programWarning = ProgramContentProblem(machine.ProgramLines);
  // Panel and session each hold their own copy of the options, so a radius taken from the program
  // must be handed to the panel as well.
  RunOutcome outcome = session.Draw(
      {.showRadius = [&panel](const std::string& text) { panel.SetRadiusTenthsText(text); }});
  outcome.programWarning = programWarning;
  outcome.positionText = panel.PositionText();
  outcome.notes = std::move(notes);
  // Blocks without a move named by the line of the user's file they came from.
  for (NoMoveLine& line : outcome.noMove.First) {
    const LineOrigin* origin = machine.Origins.Of(line.Line);
    // A block without a source line keeps the line and text it already has.
    if (origin == nullptr || origin->sourceLine < 0) continue;
    line.Line = origin->sourceLine;
    line.Text = std::string(machine.Origins.source[origin->sourceLine]);
  }
  if (finished) finished(machine, outcome);
  return outcome;
}

std::string ProgramFileProblem(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) return "no such file";
  if (std::filesystem::is_directory(status)) return "is a folder";
  // A device or a pipe could be read for ever.
  if (!std::filesystem::is_regular_file(status)) return "is not a regular file";
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) return "cannot be read";
  // A part program is text: a NUL byte means some other kind of file.
  std::string chunk(1 << 16, '\0');
  // The last, partly filled chunk makes read fail, yet its bytes still need checking, hence the
  // test of gcount.
  while (file.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || file.gcount() > 0) {
    // Beyond gcount the chunk holds old bytes or its initial NULs: for a 10-byte text the first
    // NUL is at 10, which is not below 10.
    if (chunk.find('\0') < static_cast<size_t>(file.gcount())) {
      return "is not a text file (it holds NUL bytes)";
    }
  }
  return "";
}
