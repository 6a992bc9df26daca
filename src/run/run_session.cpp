/*
 * Carries out one DRAW around the machine's run. The tools are settled first, because both the
 * reading of the contour and the run depend on the radius and the tool changes. Warnings of gouges
 * that must happen come before the run if the front end asks for them, otherwise after it, and the
 * gouges actually made are looked for last.
 */
#include "run/run_session.h"

#include "gouge/before_run.h"
#include "gouge/gouge_text.h"
#include "run/program_tool.h"

RunOutcome RunSession::Draw(const DrawSteps& steps) {
  Machine& m = machine_;
  RunOutcome outcome;
  std::vector<ScheduledTool> tools;
  if (options_.radiusGiven) {
    // Drops the changes an earlier DRAW may have left, so the given radius holds throughout.
    m.ToolChanges.clear();
  } else {
    tools = TakeProgramTools(m);
    if (!tools.empty()) {
      options_.radiusTenthsText = tools.front().radiusText;
      if (steps.showRadius) steps.showRadius(options_.radiusTenthsText);
    }
  }
  outcome.toolNote = ProgramToolNote(tools);
  const ProgramReading reading{&m.ProgramLines, m.StepsPerUnit, options_.side,
                               options_.radiusTenthsText, m.ToolChanges};
  const bool warnedBefore = static_cast<bool>(steps.mustGougeBeforeRun);
  if (warnedBefore) {
    outcome.gougeWarnings = WarningTexts(MustGougeWarnings(ContourBeforeRun(reading)), m);
    steps.mustGougeBeforeRun(outcome.gougeWarnings);
  }

  m.Run();

  outcome.statusText = m.StatusMarks;
  outcome.logPath = m.Log.Path();
  outcome.noMove = m.NoMove;
  outcome.end = RunEndOf(m);
  outcome.steps = m.StepsSpent;
  if (!warnedBefore) {
    // A run that read the whole program recorded its contour as a reading of
    // the program finds it; after one that ended early, the program is read
    // through.
    const bool wholeContour = outcome.end == RunEnd::kCompleted && !m.Programmed.Full();
    outcome.gougeWarnings =
        WarningTexts(wholeContour ? MustGougeWarnings(m.Programmed)
                                  : MustGougeWarnings(ContourBeforeRun(reading)),
                     m);
  }
  // Without recorded spans there is no contour to compare the path with, and both gouge fields
  // stay empty.
  if (!m.Programmed.Spans().empty()) {
    outcome.gouges = FindGouges(m.Path, m.Programmed);
    outcome.gougeSummary = GougeSummary(outcome.gouges, m);
  }
  return outcome;
}
