#include "run/headless_run.h"

#include <filesystem>
#include <fstream>

#include "gouge/before_run.h"
#include "gouge/gouge_text.h"
#include "program/input_check.h"
#include "run/program_tool.h"

RunOutcome RunHeadless(const std::string& programFileName, const RunOptions& options,
                       Canvas& canvas, const RunFinished& finished) {
  HeadlessPanel panel(options);
  Machine machine(canvas, panel);
  machine.DecimalSeparator = options.decimalSeparator;
  machine.RunMode = true;
  const Dialect dialect = options.dialect.value_or(DialectOfFile(programFileName));
  std::vector<Diagnostic> notes;
  std::vector<Diagnostic> diagnostics = LoadProgramIn(machine, programFileName, dialect, &notes);
  if (!diagnostics.empty()) {
    RunOutcome refused;
    refused.diagnostics = std::move(diagnostics);
    return refused;
  }
  RunOutcome outcome;
  outcome.programWarning = ProgramContentProblem(machine.ProgramLines);
  std::vector<ScheduledTool> tools;
  if (!options.radiusGiven) {
    tools = TakeProgramTools(machine);
    if (!tools.empty()) panel.SetRadiusText(tools.front().radiusText);
  }
  const ProgramReading reading = ReadingOf(machine);
  machine.LineButtonClick();
  outcome.positionText = panel.PositionText();
  outcome.statusText = panel.statusText;
  outcome.logPath = machine.Log.Path();
  // Blocks without a move named by the line of the user's file they came from.
  outcome.noMove = machine.NoMove;
  for (NoMoveLine& line : outcome.noMove.First) {
    const LineOrigin* origin = machine.Origins.Of(line.Line);
    if (origin == nullptr || origin->sourceLine < 0) continue;
    line.Line = origin->sourceLine;
    line.Text = std::string(machine.Origins.source[origin->sourceLine]);
  }
  outcome.toolNote = ProgramToolNote(tools);
  outcome.notes = std::move(notes);
  outcome.end = RunEndOf(machine);
  outcome.steps = machine.StepsSpent;
  // What must gouge: a run that read the whole program recorded its contour
  // as a reading of the program finds it; after one that ended early, the
  // program is read through.
  const bool wholeContour = outcome.end == RunEnd::kCompleted && !machine.Programmed.Full();
  const std::vector<GougeWarning> warnings = wholeContour
                                                 ? MustGougeWarnings(machine.Programmed)
                                                 : MustGougeWarnings(ContourBeforeRun(reading));
  for (const GougeWarning& warning : warnings) {
    outcome.gougeWarnings.push_back(WarningText(warning, machine));
  }
  if (!machine.Programmed.Spans().empty()) {
    outcome.gouges = FindGouges(machine.Path, machine.Programmed);
    outcome.gougeSummary = GougeSummary(outcome.gouges, machine);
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
  while (file.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || file.gcount() > 0) {
    if (chunk.find('\0') < static_cast<size_t>(file.gcount())) {
      return "is not a text file (it holds NUL bytes)";
    }
  }
  return "";
}
