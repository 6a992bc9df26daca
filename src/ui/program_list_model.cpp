/*
 * Keeps a mark for each program line and, for a standard program, for each source row, and serves
 * them to a list view. SetProgram builds the tables between lines and rows and sizes the mark
 * arrays, which StartRun clears for a new run. Reach updates both sets of marks whichever is
 * listed, so ShowTranslated can switch lists without losing any. Changed rows collect in two
 * ranges until Show turns them into dataChanged signals, after which data reads the marks back as
 * text, colours and fonts.
 */
#include "ui/program_list_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QSize>
#include <QString>
#include <QUtf8StringView>
#include <algorithm>

#include "core/program_origins.h"
#include "core/program_text.h"

ProgramListModel::ProgramListModel(QObject* parent) : QAbstractListModel(parent) {}

void ProgramListModel::SetFont(const QFont& font) {
  font_ = font;
  QFont bold = font, italic = font;
  bold.setBold(true);
  italic.setItalic(true);
  rowHeight_ = std::max({QFontMetrics(font).height(), QFontMetrics(bold).height(),
                         QFontMetrics(italic).height()}) +
               2;
}

void ProgramListModel::SetProgram(const ProgramText* lines, const ProgramOrigins* origins) {
  beginResetModel();
  lines_ = lines;
  const size_t count = lines == nullptr ? 0 : lines->size();
  source_ = nullptr;
  rowOfLine_ = {};
  lineOfRow_ = {};
  if (lines != nullptr && origins != nullptr && origins->standard) {
    // Both ways at once, so a run and a click find their rows without a search.
    source_ = &origins->source;
    rowOfLine_.assign(count, -1);
    lineOfRow_.assign(source_->size(), -1);
    for (size_t line = 0; line < count && line < origins->lines.size(); ++line) {
      const int32_t row = origins->lines[line].sourceLine;
      if (row < 0 || static_cast<size_t>(row) >= source_->size()) continue;
      rowOfLine_[line] = row;
      if (lineOfRow_[static_cast<size_t>(row)] < 0) {
        lineOfRow_[static_cast<size_t>(row)] = static_cast<int32_t>(line);
      }
    }
  }
  // rowCount is taken from the sizes of these arrays, so they must be set before the number width
  // is worked out below.
  states_.assign(count, static_cast<uint8_t>(RowState::kNotReached));
  rowStates_.assign(lineOfRow_.size(), static_cast<uint8_t>(RowState::kNotReached));
  gougedLines_.clear();
  gougedRows_.clear();
  ResetMarks();
  numberWidth_ = static_cast<int>(QString::number(rowCount()).size());
  endResetModel();
}

void ProgramListModel::ShowTranslated(bool translated) {
  if (translated == translated_) return;
  beginResetModel();
  translated_ = translated;
  // Row numbers mean something else in the other list, so the shown row is taken afresh and the
  // pending ranges are dropped; the model reset makes views read every row again anyway.
  shownRunning_ = RunningRow();
  passed_ = passedRows_ = {};
  numberWidth_ = static_cast<int>(QString::number(rowCount()).size());
  endResetModel();
}

int ProgramListModel::RowOfLine(int32_t line) const {
  if (line < 0 || static_cast<size_t>(line) >= states_.size()) return -1;
  return ListsSource() ? rowOfLine_[static_cast<size_t>(line)] : line;
}

int32_t ProgramListModel::LineOfRow(int row) const {
  if (row < 0 || row >= rowCount()) return -1;
  return ListsSource() ? lineOfRow_[static_cast<size_t>(row)] : row;
}

void ProgramListModel::ResetMarks() {
  running_ = runningRow_ = shownRunning_ = -1;
  passed_ = passedRows_ = {};
}

void ProgramListModel::StartRun() {
  std::fill(states_.begin(), states_.end(), static_cast<uint8_t>(RowState::kNotReached));
  std::fill(rowStates_.begin(), rowStates_.end(), static_cast<uint8_t>(RowState::kNotReached));
  gougedLines_.assign(states_.size(), false);
  gougedRows_.assign(rowStates_.size(), false);
  ResetMarks();
  // The next Reach then takes its step count as the start of this run.
  reached_ = false;
  if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1));
}

void ProgramListModel::SetGougeLines(const std::vector<int32_t>& lines) {
  gougedLines_.assign(states_.size(), false);
  gougedRows_.assign(rowStates_.size(), false);
  for (const int32_t line : lines) {
    if (line < 0 || static_cast<size_t>(line) >= states_.size()) continue;
    gougedLines_[static_cast<size_t>(line)] = true;
    if (!rowOfLine_.empty() && rowOfLine_[static_cast<size_t>(line)] >= 0) {
      gougedRows_[static_cast<size_t>(rowOfLine_[static_cast<size_t>(line)])] = true;
    }
  }
  if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1));
}

bool ProgramListModel::Gouged(int row) const {
  const std::vector<bool>& gouged = ListsSource() ? gougedRows_ : gougedLines_;
  return row >= 0 && static_cast<size_t>(row) < gouged.size() && gouged[static_cast<size_t>(row)];
}

void ProgramListModel::Reach(int32_t line, uint64_t stepsMade) {
  if (!reached_) {
    reached_ = true;
    stepsAtStart_ = stepsMade;
  }
  // A repeated report of the same line must not renew stepsAtEntry_, or the steps made so far on
  // that line would be forgotten.
  if (line == running_) return;
  if (running_ >= 0) {
    const bool moved = stepsMade != stepsAtEntry_;
    states_[static_cast<size_t>(running_)] =
        static_cast<uint8_t>(moved ? RowState::kMoved : RowState::kPassedOver);
    // The row shown running is signalled on its own.
    if (ListsSource() || running_ != shownRunning_) passed_.Add(running_);
    if (!rowOfLine_.empty() && rowOfLine_[static_cast<size_t>(running_)] >= 0) {
      const int row = rowOfLine_[static_cast<size_t>(running_)];
      // Several lines can share a source row, and a loop can return to it, so kMoved stays once
      // set; the mark of a program line instead follows its latest visit.
      uint8_t& state = rowStates_[static_cast<size_t>(row)];
      if (moved) {
        state = static_cast<uint8_t>(RowState::kMoved);
      } else if (state != static_cast<uint8_t>(RowState::kMoved)) {
        state = static_cast<uint8_t>(RowState::kPassedOver);
      }
      if (!ListsSource() || row != shownRunning_) passedRows_.Add(row);
    }
  }
  // An index past the last line, as at the end of the program, becomes -1, so running_ can index
  // states_ whenever it is not negative.
  running_ = line >= 0 && static_cast<size_t>(line) < states_.size() ? line : -1;
  if (running_ < 0) {
    runningRow_ = -1;
  } else if (!rowOfLine_.empty() && rowOfLine_[static_cast<size_t>(running_)] >= 0) {
    const int row = rowOfLine_[static_cast<size_t>(running_)];
    if (row != runningRow_) PassRowsWithoutLines(row);
    runningRow_ = row;
  }
  stepsAtEntry_ = stepsMade;
}

// With lineOfRow_ {0, -1, -1, 1}, reaching row 3 marks rows 2 and 1 and stops at row 0, which has
// a line. Meeting a row already marked also ends the walk.
void ProgramListModel::PassRowsWithoutLines(int row) {
  // The comments, settings and calls just above a row that runs make no line
  // of their own: the run has passed over them. Each is marked once a run.
  for (int above = row - 1; above >= 0 && lineOfRow_[static_cast<size_t>(above)] < 0; --above) {
    uint8_t& state = rowStates_[static_cast<size_t>(above)];
    if (state != static_cast<uint8_t>(RowState::kNotReached)) break;
    state = static_cast<uint8_t>(RowState::kPassedOver);
    passedRows_.Add(above);
  }
}

void ProgramListModel::Show() {
  const int running = RunningRow();
  if (shownRunning_ != running) {
    SignalRow(shownRunning_);
    SignalRow(running);
    shownRunning_ = running;
  }
  // The range runs from the lowest to the highest row passed, so rows 2 and 9 alone signal 2 to 9,
  // unchanged rows included.
  const RowRange& passed = ListsSource() ? passedRows_ : passed_;
  if (passed.first >= 0) emit dataChanged(index(passed.first), index(passed.last));
  passed_ = passedRows_ = {};
}

void ProgramListModel::RowRange::Add(int row) {
  // An empty range holds -1, which min would keep for good, so first needs the test; max replaces
  // it without one.
  first = first < 0 ? row : std::min(first, row);
  last = std::max(last, row);
}

void ProgramListModel::SignalRow(int row) {
  if (row >= 0) emit dataChanged(index(row), index(row));
}

// Does not check row, which must lie within the current list; data checks its index before
// calling.
ProgramListModel::RowState ProgramListModel::State(int row) const {
  return static_cast<RowState>(ListsSource() ? rowStates_[static_cast<size_t>(row)]
                                             : states_[static_cast<size_t>(row)]);
}

QString ProgramListModel::Text(int row) const {
  const std::string_view text = (ListsSource() ? *source_ : *lines_)[static_cast<size_t>(row)];
  const auto size = static_cast<qsizetype>(text.size());
  // The user's file may hold UTF-8 in its comments (or Latin-1); Tarnivo's
  // lines are bytes.
  const bool utf8 = ListsSource() && QUtf8StringView(text.data(), size).isValidUtf8();
  // The program text is put in last, so a percent sign and digit within it are not taken for a
  // place marker. With 120 rows the number is padded to three characters.
  return QString("%1  %2")
      .arg(row + 1, numberWidth_)
      .arg(utf8 ? QString::fromUtf8(text.data(), size) : QString::fromLatin1(text.data(), size));
}

int ProgramListModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return static_cast<int>(ListsSource() ? rowStates_.size() : states_.size());
}

QVariant ProgramListModel::data(const QModelIndex& index, int role) const {
  // Must come before State and Text, which index their arrays unchecked.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
    return {};
  }
  const int row = index.row();
  const bool running = row == RunningRow();
  const RowState state = State(row);
  switch (role) {
    case Qt::DisplayRole:
      return Text(row);
    case Qt::SizeHintRole:
      if (rowHeight_ == 0) return {};
      return QSize(QFontMetrics(font_).horizontalAdvance(Text(row)) + 8, rowHeight_);
    case kStateRole:
      return running ? kRunningState : static_cast<int>(state);
    case Qt::BackgroundRole:
      // The running row's colour wins over the gouge colour, which shows once the run has moved
      // on.
      if (running) return QBrush(QColor(255, 230, 90));
      if (Gouged(row)) return QBrush(QColor(255, 200, 255));
      return {};
    case Qt::ForegroundRole:
      // Lines that moved the tool in dark green, lines passed over in grey.
      if (running) return QBrush(Qt::black);
      if (state == RowState::kMoved) return QBrush(QColor(0, 110, 0));
      if (state == RowState::kPassedOver) return QBrush(QColor(150, 150, 150));
      return {};
    case Qt::FontRole: {
      if (!running && state != RowState::kPassedOver) return {};
      QFont font = font_;
      font.setBold(running);
      font.setItalic(!running);
      return font;
    }
    case Qt::ToolTipRole:
      if (running) return QString("block being executed");
      if (Gouged(row)) return QString("cut into the part (a gouge)");
      if (state == RowState::kMoved) return QString("moved the tool");
      if (state == RowState::kPassedOver) return QString("passed over without a move");
      return {};
    default:
      return {};
  }
}
