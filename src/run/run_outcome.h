// How one DRAW ended and what it leaves to report: the batch summary and the
// window's status line both read it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/machine.h"
#include "core/no_move_blocks.h"
#include "gcode/diagnostic.h"
#include "gouge/gouge.h"

enum class RunEnd {
  kCompleted,  // the program ran to its end
  kStopped,    // the operator pressed STOP
  kStepLimit,  // the step budget was spent: the run ended as if stopped
  kError,      // the run was aborted by an error
};

// How the run that machine has just finished ended, unless an error ended it.
RunEnd RunEndOf(const Machine& machine);

// What a finished run leaves to report.
struct RunOutcome {
  std::string positionText;  // the position readout as the run left it
  std::string statusText;    // the "A-" and "E-" marks
  std::string logPath;
  // Why a standard program was refused; when there is any, nothing was run
  // and no log was written.
  std::vector<Diagnostic> diagnostics;
  NoMoveBlocks noMove;  // the blocks passed over without a move
  // Why the program draws nothing (no lines, no move block), or "".
  std::string programWarning;
  // Where the radius came from when the program named its tool, or "".
  std::string toolNote;
  // What the standard reader read as doing nothing ("$H", M31), by source line.
  std::vector<Diagnostic> notes;
  RunEnd end = RunEnd::kCompleted;
  uint64_t steps = 0;  // the steps the run made, in every pass
  // The gouge check, for a run that went under tool-radius correction (G41,
  // G42): where the tool cut into the part, and the summary's words for it
  // ("gouges: none", "2 gouges: line 7 (0.35 mm), ..."); "" for a run
  // without correction.
  std::vector<Gouge> gouges = {};
  std::string gougeSummary = "";
  // What the program must gouge, read before the run: one text a place
  // ("line 12: inside arc smaller than the tool radius: ...").
  std::vector<std::string> gougeWarnings = {};
};
