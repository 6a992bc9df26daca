// One DRAW run without a window: what the batch mode and the golden runs share.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/canvas.h"
#include "core/machine.h"
#include "core/panel.h"
#include "run/program_load.h"

// The window settings a headless run takes from the command line.
struct RunOptions {
  std::string radiusText = "50";  // the tool-radius field, tenths of a unit
  int correctionIndex = 1;        // 0 "Links", 1 "keine", 2 "Rechts"
  int width = 880;                // the drawing surface, pixels
  int height = 496;
  char decimalSeparator = '.';
  std::optional<Dialect> dialect;  // unset: the one the file's name implies
};

// Reads run options ("--radius TEXT", "--correction links|keine|rechts",
// "--size WxH", "--dialect standard|tarnivo") from args, starting at index i. Returns false with
// args[i] untouched when it is not a run option; otherwise consumes the option and its value,
// advancing i past them. A missing or bad value leaves a one-line message in error.
bool ParseRunOption(const std::vector<std::string>& args, size_t& i, RunOptions& options,
                    std::string& error);

// Reads a whole list of run options; "" or a message naming the bad option.
std::string ParseRunOptions(const std::vector<std::string>& args, RunOptions& options);

// The panel of a run without a window: the settings of the options, RUN mode,
// no operator.
class HeadlessPanel : public Panel {
 public:
  explicit HeadlessPanel(const RunOptions& options) : options_(options) {}
  int CorrectionIndex() const override { return options_.correctionIndex; }
  std::string RadiusText() const override { return options_.radiusText; }
  void SetPositionText(const std::string& text) override {
    positionText_ = text;
    readoutPending_ = false;
  }
  // Nobody sees the readout during the run: its text is made for the summary.
  void SetPositionReadout(const PositionReadout& readout) override {
    readout_ = readout;
    readoutPending_ = true;
  }
  std::string StatusText() const override { return statusText; }
  void SetStatusText(const std::string& text) override { statusText = text; }
  void SetDrawEnabled(bool enabled) override { drawEnabled = enabled; }
  void SetFileCaption(const std::string& caption) override { fileCaption = caption; }
  void SetRunningLine(int32_t) override {}
  void ProcessMessages() override {}
  void WaitMessages() override {}
  bool ShowsRunNow() const override { return false; }

  // The readout as the run left it.
  std::string PositionText() const { return readoutPending_ ? readout_.Text() : positionText_; }

  std::string statusText;
  bool drawEnabled = false;
  std::string fileCaption = "File";

 private:
  RunOptions options_;
  std::string positionText_;
  PositionReadout readout_;
  bool readoutPending_ = false;
};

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
  // What the standard reader read as doing nothing ("$H", M31), by source line.
  std::vector<Diagnostic> notes;
};

// Loads programFileName in the dialect of the options (or of its name) and,
// unless the reader refuses it, runs one DRAW in RUN mode on canvas (the
// blocks of a standard program that made no move are named by the user's
// file: its line and text); then,
// when given, calls finished with the machine as the run left it (its tool
// path record, its program). An error raised by the run goes on to the
// caller, after the run has ended.
RunOutcome RunHeadless(const std::string& programFileName, const RunOptions& options,
                       Canvas& canvas,
                       const std::function<void(const Machine&)>& finished = nullptr);

// Why a program file cannot be run ("no such file", "is a folder", "cannot be
// read", "is not a text file"), or "" when it can be read. Reads the file.
std::string ProgramFileProblem(const std::string& path);
