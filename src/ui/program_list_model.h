// The listing beside the drawing: one row per program line with its number,
// the row of the block being executed, and what the run did with the rows it
// has left behind (moved the tool, or passed over them without a move).
// It reads the machine's program lines and is told the running line; it never
// touches the machine. A run reports every block, so Reach only stores; Show
// signals the changed rows, at the window's refresh rate.
#pragma once

#include <QAbstractListModel>
#include <QFont>
#include <cstdint>
#include <vector>

class ProgramText;

class ProgramListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  enum class RowState : uint8_t { kNotReached, kMoved, kPassedOver };
  // data() for this role gives the RowState of the row as an int, and
  // kRunningState for the running row.
  static constexpr int kStateRole = Qt::UserRole;
  static constexpr int kRunningState = 3;

  explicit ProgramListModel(QObject* parent = nullptr);

  // The font of the view: the running row is shown in its bold, the rows
  // passed over in its italic; every row is as high as the highest of the
  // three, so rows keep their height as the run marks them.
  void SetFont(const QFont& font);
  // The lines to list, or nullptr while a program is being replaced; the
  // model is reset. The lines must outlive their use here.
  void SetProgram(const ProgramText* lines);
  // A run begins: no row reached, none running. Signals every row once.
  void StartRun();
  // The rows whose moves cut into the part in the last run, marked in the
  // gouge colour.
  void SetGougeRows(std::vector<int32_t> rows);
  // The run has reached row (the number of rows for the end of the program);
  // stepsMade counts the tool's steps so far, so the row left behind is known
  // to have moved the tool or not. Signals nothing.
  void Reach(int32_t row, uint64_t stepsMade);
  // Signals the rows changed since the last call: the row marked before, the
  // running row, and one range for any rows passed between.
  void Show();

  // The step count at the first row reached in this run.
  uint64_t StepsAtStart() const { return stepsAtStart_; }
  // The running row, or -1 when none (before a run, or past the last line).
  int RunningRow() const { return running_; }
  RowState State(int row) const { return static_cast<RowState>(states_[static_cast<size_t>(row)]); }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  void SignalRow(int row);
  bool Gouged(int row) const {
    return static_cast<size_t>(row) < gouged_.size() && gouged_[static_cast<size_t>(row)];
  }
  QString Text(int row) const;

  const ProgramText* lines_ = nullptr;
  std::vector<uint8_t> states_;
  int running_ = -1;
  int shownRunning_ = -1;  // the running row as last signalled
  uint64_t stepsAtEntry_ = 0;
  bool reached_ = false;
  uint64_t stepsAtStart_ = 0;
  // Rows left between two calls of Show, other than the one signalled before.
  int passedFirst_ = -1;
  int passedLast_ = -1;
  int numberWidth_ = 1;
  QFont font_;
  std::vector<bool> gouged_;
  int rowHeight_ = 0;
};
