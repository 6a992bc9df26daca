// The listing beside the drawing: one row per program line with its number,
// the row of the block being executed, and what the run did with the rows it
// has left behind (moved the tool, or passed over them without a move).
// A standard program is listed as the user wrote it: a row per line of the
// file, marked through the origins of the Tarnivo lines that run; a toggle
// lists the Tarnivo lines themselves instead, as the trace log names them.
// It reads the machine's program lines and is told the running line; it never
// touches the machine. A run reports every block, so Reach only stores; Show
// signals the changed rows, at the window's refresh rate.
#pragma once

#include <QAbstractListModel>
#include <QFont>
#include <cstdint>
#include <vector>

class ProgramText;
struct ProgramOrigins;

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
  // model is reset. With the origins of a standard program the rows are its
  // source lines (unless the Tarnivo lines are asked for). Both must outlive
  // their use here.
  void SetProgram(const ProgramText* lines, const ProgramOrigins* origins = nullptr);
  // Lists the Tarnivo lines of a standard program rather than its source;
  // the model is reset, the run's marks kept.
  void ShowTranslated(bool translated);
  // Whether the rows are the source lines of a standard program.
  bool ListsSource() const { return source_ != nullptr && !translated_; }
  // The row listing program line (an index into the lines run), or -1 when
  // no row does (a line the standard reader added).
  int RowOfLine(int32_t line) const;
  // The first program line a row lists, or -1 when the row made none.
  int32_t LineOfRow(int row) const;

  // A run begins: no row reached, none running, none gouged. Signals every
  // row once.
  void StartRun();
  // The program lines whose moves cut into the part in the last run; their
  // rows are marked in the gouge colour.
  void SetGougeLines(const std::vector<int32_t>& lines);
  bool Gouged(int row) const;
  // The run has reached program line (the number of lines for the end of the
  // program); stepsMade counts the tool's steps so far, so the line left
  // behind is known to have moved the tool or not. A source row moved the
  // tool when any of its lines did; the rows without lines just above a row
  // reached (comments, settings, calls) are passed over. Signals nothing.
  void Reach(int32_t line, uint64_t stepsMade);
  // Signals the rows changed since the last call: the row marked before, the
  // running row, and one range for any rows passed between.
  void Show();

  // The step count at the first row reached in this run.
  uint64_t StepsAtStart() const { return stepsAtStart_; }
  // The running row, or -1 when none (before a run, or past the last line).
  // A line without a row keeps the mark on the row before.
  int RunningRow() const { return ListsSource() ? runningRow_ : running_; }
  // The running program line, or -1.
  int32_t RunningLine() const { return running_; }
  RowState State(int row) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  // Rows left between two calls of Show.
  struct RowRange {
    int first = -1;
    int last = -1;
    void Add(int row);
  };

  // Marks the source rows without lines just above row as passed over.
  void PassRowsWithoutLines(int row);
  void SignalRow(int row);
  void ResetMarks();
  QString Text(int row) const;

  const ProgramText* lines_ = nullptr;
  const ProgramText* source_ = nullptr;  // a standard program's file, or nullptr
  bool translated_ = false;
  std::vector<int32_t> rowOfLine_;  // per program line, with a source
  std::vector<int32_t> lineOfRow_;  // per source row, its first line or -1
  std::vector<uint8_t> states_;     // per program line
  std::vector<uint8_t> rowStates_;  // per source row
  std::vector<bool> gougedLines_;   // per program line
  std::vector<bool> gougedRows_;    // per source row
  int running_ = -1;
  int runningRow_ = -1;
  int shownRunning_ = -1;  // the running row as last signalled
  uint64_t stepsAtEntry_ = 0;
  bool reached_ = false;
  uint64_t stepsAtStart_ = 0;
  RowRange passed_;      // program lines
  RowRange passedRows_;  // source rows
  int numberWidth_ = 1;
  QFont font_;
  int rowHeight_ = 0;
};
