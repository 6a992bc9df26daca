// Saving the tool path of the machine's last run as G-code: what the batch
// mode's --export and the window's "Save tool path..." call.
#pragma once

#include <string>

#include "core/machine.h"
#include "export/gcode_writer.h"

// Why the record cannot be exported ("" when it can): no finished run, a run
// ended by STOP or the step budget, a record that was full, units that
// changed during the run, or no move at all.
std::string ExportProblem(const ToolPath& path);

// Writes the tool path of the machine's last run to outPath, through a
// temporary file next to it that is renamed over outPath once complete, so
// that a failure leaves neither a partial file nor a changed outPath. Never
// writes over the program or its trace log. Returns "" or the message.
std::string ExportToolPath(const Machine& machine, const ExportOptions& options,
                           const std::string& outPath);
