// One DRAW as both front ends make it, in one order: the program's own tools,
// what the program must gouge, the run, the gouges it made, and what the run
// leaves to report. The operator's requests while it runs (STOP, NextPos,
// STEP/RUN) go through it too.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/machine.h"
#include "run/run_options.h"
#include "run/run_outcome.h"

// What a front end does at the steps of a DRAW that are its own.
struct DrawSteps {
  // The program's first tool gives the radius: the radius field shows it.
  std::function<void(const std::string& radiusTenthsText)> showRadius = nullptr;
  // What the program must gouge, told before the run (the window shows it
  // while the run goes on). Without it the session reads it after the run,
  // from the contour the run recorded when the run read the whole program.
  std::function<void(const std::vector<std::string>& warnings)> mustGougeBeforeRun = nullptr;
};

class RunSession {
 public:
  // DRAWs of machine's program with the operator's choices in options: the
  // radius field's text, whether the operator gave it, the correction side.
  RunSession(Machine& machine, const RunOptions& options) : machine_(machine), options_(options) {}

  // The choices the next DRAW takes; the correction side and the radius as
  // the machine's panel reads them when the DRAW begins.
  void SetOptions(const RunOptions& options) { options_ = options; }
  const RunOptions& Options() const { return options_; }

  // The operator's requests, from the handlers of the panel's events.
  void Stop() { machine_.StopRequest = true; }
  void NextPos() { machine_.NextPosRequest = true; }
  void SetRunMode(bool run) { machine_.RunMode = run; }

  // One DRAW. Unless the options give the radius, the program's own tools
  // take over (run/program_tool.h); a given radius holds for the whole run.
  // The gouges are looked for when the run went under correction. An error
  // raised by the run goes on to the caller after the run has ended, with the
  // controls' steps that came before it done. The outcome's position text,
  // notes, diagnostics and program warning are the caller's to fill.
  RunOutcome Draw(const DrawSteps& steps = {});

 private:
  Machine& machine_;
  RunOptions options_;
};
