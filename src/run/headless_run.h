// One DRAW run without a window: what the batch mode and the golden runs share.
#pragma once

#include <functional>
#include <string>

#include "core/canvas.h"
#include "core/machine.h"
#include "run/headless_panel.h"
#include "run/run_options.h"
#include "run/run_outcome.h"

// Loads programFileName in the dialect of the options (or of its name) and,
// unless the reader refuses it, reads what it must gouge and runs one DRAW in
// RUN mode on canvas (with the program's own tools when the options give no
// radius and it names some; the blocks of a standard program that made no
// move are named by the user's file: its line and text), then checks the run
// for gouges; then, when given, calls finished with the machine as the run
// left it (its tool path record, its program) and the outcome so far. An
// error raised by the run goes on to the caller, after the run has ended.
using RunFinished = std::function<void(const Machine&, const RunOutcome&)>;
RunOutcome RunHeadless(const std::string& programFileName, const RunOptions& options,
                       Canvas& canvas, const RunFinished& finished = nullptr);

// Why a program file cannot be run ("no such file", "is a folder", "cannot be
// read", "is not a text file"), or "" when it can be read. Reads the file.
std::string ProgramFileProblem(const std::string& path);
