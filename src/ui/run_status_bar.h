// The status lines along the bottom of the window, below the panel of run
// controls. The first holds the run's numbers: the program's name, the marked
// line of the total, the steps made, the state of the run, the units and the
// feed in force. The second the positions: the tool's, the pointer's, and
// after a run that reached its end the machining time and the cut's extents. The third passing news
// (a re-read program, a refused file) on a place of their own, the progress of long work, and the
// buttons the window adds. Every field keeps its width, so nothing moves as the numbers change.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "run/run_outcome.h"

class QLabel;
class QProgressBar;
class QStatusBar;
class QTimer;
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

// The name of the units of a number of steps per unit: "mm", "in" (39 or
// 2540 steps), or "units" before a program has set them.
QString UnitsName(int32_t stepsPerUnit);

class RunStatusBar : public QWidget {
  Q_OBJECT

 public:
  explicit RunStatusBar(QWidget* parent = nullptr);

  void SetProgram(const QString& name);
  // row is the marked row (-1: none), total the number of program lines.
  void SetLine(int row, int total);
  void SetSteps(uint64_t steps);
  void SetState(RunState state);
  RunState State() const { return state_; }
  // The units of the positions below, with the decimals they are shown to.
  void SetUnits(int32_t stepsPerUnit, int decimals = 2);
  // The feed in force, in the program's units a minute (none: not known).
  void SetFeed(std::optional<double> feed);
  // The tool position in program units, labelled "X … Y … Z …": Z in whole
  // units for a program in Tarnivo's own dialect, the exact height of a
  // standard program.
  void SetTool(double x, double y, const QString& z, char decimalSeparator);
  // The pointer position in program units, "X … Y …".
  void SetPointer(double x, double y, char decimalSeparator);
  // The machining time and the extents of the cut after a run that reached
  // its end; "" before.
  void SetEstimate(const QString& text);
  // The field of the estimate, whose context menu sets the rapid rate.
  QLabel* EstimateField() const { return estimate_; }
  // Empties the numbers a run leaves (steps, tool, pointer, estimate).
  void ClearRunNumbers();
  void ClearPointer();
  // After a run: how many blocks made no move, and the first few lines with
  // their text (nothing when every block moved the tool).
  void TellNoMove(const NoMoveBlocks& noMove);
  // After a run under correction: how many gouges, with the first few
  // ("2 gouges: line 7 (0.35 mm), ..."); before one, what must gouge.
  void TellGouges(const std::string& summary);
  void TellGougeWarnings(const std::vector<std::string>& warnings);

  // Long work in progress (""): a busy bar with its name, once it has taken
  // longer than a moment.
  void SetWork(const QString& work);

  // Passing news, on its own place of the second line.
  void showMessage(const QString& message);
  void clearMessage();
  QString currentMessage() const;
  // A widget at the right end of the second line.
  void addPermanentWidget(QWidget* widget);

 private:
  QLabel* AddField(QWidget* row, const char* name, const QString& widest);

  QStatusBar* news_;
  QLabel* program_;
  QLabel* line_;
  QLabel* steps_;
  QLabel* stateField_;
  QLabel* units_;
  QLabel* feed_;
  QLabel* tool_;
  QLabel* pointer_;
  QLabel* estimate_;
  QLabel* work_;
  QProgressBar* progress_;
  QTimer* progressDelay_;
  RunState state_ = RunState::kNoProgram;
  int decimals_ = 2;
};
