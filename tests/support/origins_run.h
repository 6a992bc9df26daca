// A run of a program in Tarnivo's own dialect whose origins are set by hand,
// as the standard reader sets them for the lines it writes: the record, the
// export and the estimate of a standard program without the reader.
#pragma once

#include <string>

#include "core/machine.h"
#include "support/recording_canvas.h"
#include "support/scripted_panel.h"
#include "support/temp_dir.h"

class OriginsRun {
 public:
  // Loads lines (CR LF ends added) from the file p.ngc of dir, sets origins
  // and runs one DRAW in RUN mode with the given radius text and correction
  // side.
  OriginsRun(const TempDir& dir, const std::string& lines, const ProgramOrigins& origins,
             const std::string& radius = "0", CorrectionSide side = CorrectionSide::kOff);

  Machine& machine() { return machine_; }

 private:
  NullCanvas canvas_{64, 48};
  ScriptedPanel panel_;
  Machine machine_{canvas_, panel_};
};

// The user's file as a ProgramText, one line a "\n".
ProgramText SourceOf(const std::string& text);
