#include "ui/program_list_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QSize>
#include <QString>
#include <algorithm>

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

void ProgramListModel::SetProgram(const ProgramText* lines) {
  beginResetModel();
  lines_ = lines;
  const size_t count = lines == nullptr ? 0 : lines->size();
  states_.assign(count, static_cast<uint8_t>(RowState::kNotReached));
  running_ = shownRunning_ = passedFirst_ = passedLast_ = -1;
  numberWidth_ = static_cast<int>(QString::number(count).size());
  endResetModel();
}

void ProgramListModel::SetGougeRows(std::vector<int32_t> rows) {
  gouged_.assign(states_.size(), false);
  for (const int32_t row : rows) {
    if (row >= 0 && row < rowCount()) gouged_[static_cast<size_t>(row)] = true;
  }
  if (!states_.empty()) emit dataChanged(index(0), index(rowCount() - 1));
}

void ProgramListModel::StartRun() {
  gouged_.assign(states_.size(), false);
  std::fill(states_.begin(), states_.end(), static_cast<uint8_t>(RowState::kNotReached));
  running_ = shownRunning_ = passedFirst_ = passedLast_ = -1;
  reached_ = false;
  if (!states_.empty()) emit dataChanged(index(0), index(rowCount() - 1));
}

void ProgramListModel::Reach(int32_t row, uint64_t stepsMade) {
  if (!reached_) {
    reached_ = true;
    stepsAtStart_ = stepsMade;
  }
  if (row == running_) return;
  if (running_ >= 0) {
    states_[static_cast<size_t>(running_)] =
        static_cast<uint8_t>(stepsMade != stepsAtEntry_ ? RowState::kMoved : RowState::kPassedOver);
    if (running_ != shownRunning_) {
      passedFirst_ = passedFirst_ < 0 ? running_ : std::min(passedFirst_, running_);
      passedLast_ = std::max(passedLast_, running_);
    }
  }
  running_ = row >= 0 && row < rowCount() ? row : -1;
  stepsAtEntry_ = stepsMade;
}

void ProgramListModel::Show() {
  if (shownRunning_ != running_) {
    SignalRow(shownRunning_);
    SignalRow(running_);
    shownRunning_ = running_;
  }
  if (passedFirst_ >= 0) {
    emit dataChanged(index(passedFirst_), index(passedLast_));
    passedFirst_ = passedLast_ = -1;
  }
}

void ProgramListModel::SignalRow(int row) {
  if (row >= 0) emit dataChanged(index(row), index(row));
}

QString ProgramListModel::Text(int row) const {
  const std::string_view text = (*lines_)[static_cast<size_t>(row)];
  return QString("%1  %2")
      .arg(row + 1, numberWidth_)
      .arg(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

int ProgramListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(states_.size());
}

QVariant ProgramListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
    return {};
  }
  const int row = index.row();
  const bool running = row == running_;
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
