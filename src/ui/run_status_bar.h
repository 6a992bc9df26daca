// The status line along the bottom of the window, below the panel of run
// controls: permanent fields for the program's name, the marked line of the
// total, the steps made, the state of the run, the tool position and the
// pointer position; passing news (a re-read program, a refused file) through
// showMessage.
#pragma once

#include <QStatusBar>
#include <QString>
#include <cstdint>

#include "run/run_outcome.h"

class QLabel;
struct NoMoveBlocks;

enum class RunState {
  kNoProgram,
  kReady,
  kRunning,
  kWaiting,
  kStopped,
  kEnded,
  kBudgetSpent,
  kError
};

// The state a run leaves the window in.
RunState StateAfter(RunEnd end);

// The word the status line shows for a state.
QString RunStateText(RunState state);

class RunStatusBar : public QStatusBar {
  Q_OBJECT

 public:
  explicit RunStatusBar(QWidget* parent = nullptr);

  void SetProgram(const QString& name);
  // row is the marked row (-1: none), total the number of program lines.
  void SetLine(int row, int total);
  void SetSteps(uint64_t steps);
  void SetState(RunState state);
  RunState State() const { return state_; }
  // Positions in program units, each labelled "X … Y …" (and "Z …" for the
  // tool, whose Z is in whole units).
  void SetTool(double x, double y, int32_t z, char decimalSeparator);
  void SetPointer(double x, double y, char decimalSeparator);
  // After a run: how many blocks made no move, and the first few lines with
  // their text (nothing when every block moved the tool).
  void TellNoMove(const NoMoveBlocks& noMove);
  // After a run under correction: how many gouges, with the first few
  // ("2 gouges: line 7 (0.35 mm), ..."); before one, what must gouge.
  void TellGouges(const std::string& summary);
  void TellGougeWarnings(const std::vector<std::string>& warnings);

 private:
  QLabel* AddField(const char* name, int stretch);

  QLabel* program_;
  QLabel* line_;
  QLabel* steps_;
  QLabel* stateField_;
  QLabel* tool_;
  QLabel* pointer_;
  RunState state_ = RunState::kNoProgram;
};
