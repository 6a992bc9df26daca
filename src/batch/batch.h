// The batch mode: one DRAW run without a display, from the command line.
#pragma once

#include <string>
#include <vector>

// Runs "--batch FILE [--radius TEXT] [--correction links|keine|rechts]
// [--size WxH] [--dialect standard|tarnivo] [--png OUT] [--export OUT
// [--feed RATE]] [--rapid RATE] [--fail-on-gouge]" (args without the program
// name). Writes the trace log next to FILE, the drawing to the PNG file and
// the tool path as G-code to the export file when asked, what the program
// must gouge to standard error, and a one-line summary to standard output:
// the machining time (rapids at --rapid mm a minute) and the extents of the
// cut after a run that reached its end, and the gouges found by a run under
// tool-radius correction. Returns the exit code: 0 after a run; 1 when the
// file cannot be read, the standard reader refuses it (one line per fault,
// "part.ngc:12: G1 and G2 in one block"), the picture or the tool path cannot
// be written or the run was aborted; 2 for a bad command line; each failure
// with its message on standard error; kStepLimitExit when the step limit
// ended the run before the program did (the log, the picture and the summary
// are written, the tool path is not); kGougeExit when the run gouged and
// --fail-on-gouge was given.
int RunBatch(const std::vector<std::string>& args);

inline constexpr int kStepLimitExit = 3;
// The exit code of a run that gouged, under --fail-on-gouge.
inline constexpr int kGougeExit = 4;
