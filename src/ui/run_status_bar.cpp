#include "ui/run_status_bar.h"

#include <QLabel>

#include "core/no_move_blocks.h"

namespace {

QString Units(double value, char decimalSeparator) {
  QString text = QString::number(value, 'f', 2);
  text.replace('.', QChar(decimalSeparator));
  return text;
}

}  // namespace

RunState StateAfter(RunEnd end) {
  switch (end) {
    case RunEnd::kCompleted:
      return RunState::kEnded;
    case RunEnd::kStopped:
      return RunState::kStopped;
    case RunEnd::kStepLimit:
      return RunState::kBudgetSpent;
    case RunEnd::kError:
      break;
  }
  return RunState::kError;
}

QString RunStateText(RunState state) {
  switch (state) {
    case RunState::kNoProgram:
      return "no program";
    case RunState::kReady:
      return "ready";
    case RunState::kRunning:
      return "running";
    case RunState::kWaiting:
      return "waiting for NextPos";
    case RunState::kStopped:
      return "stopped";
    case RunState::kEnded:
      return "ended";
    case RunState::kBudgetSpent:
      return "stopped: step budget spent";
    case RunState::kError:
      return "error";
  }
  return {};
}

RunStatusBar::RunStatusBar(QWidget* parent) : QStatusBar(parent) {
  setObjectName("StatusBar");
  setSizeGripEnabled(false);
  program_ = AddField("statusProgram", 0);
  line_ = AddField("statusLine", 0);
  steps_ = AddField("statusSteps", 0);
  stateField_ = AddField("statusState", 0);
  tool_ = AddField("statusTool", 0);
  pointer_ = AddField("statusPointer", 0);
  SetState(RunState::kNoProgram);
}

QLabel* RunStatusBar::AddField(const char* name, int stretch) {
  auto* label = new QLabel(this);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  addPermanentWidget(label, stretch);
  return label;
}

void RunStatusBar::SetProgram(const QString& name) {
  program_->setText(name);
}

void RunStatusBar::SetLine(int row, int total) {
  line_->setText(row < 0 ? QString("line - of %1").arg(total)
                         : QString("line %1 of %2").arg(row + 1).arg(total));
}

void RunStatusBar::SetSteps(uint64_t steps) {
  steps_->setText(QString("%1 steps").arg(steps));
}

void RunStatusBar::SetState(RunState state) {
  state_ = state;
  stateField_->setText(RunStateText(state));
}

void RunStatusBar::SetTool(double x, double y, int32_t z, char decimalSeparator) {
  tool_->setText(QString("Tool X %1 Y %2 Z %3")
                     .arg(Units(x, decimalSeparator), Units(y, decimalSeparator))
                     .arg(z));
}

void RunStatusBar::SetPointer(double x, double y, char decimalSeparator) {
  pointer_->setText(
      QString("Pointer X %1 Y %2").arg(Units(x, decimalSeparator), Units(y, decimalSeparator)));
}

void RunStatusBar::TellNoMove(const NoMoveBlocks& noMove) {
  if (noMove.Count == 0) return;
  QStringList lines;
  for (const NoMoveLine& line : noMove.First) {
    lines << QString("line %1 \"%2\"")
                 .arg(int64_t{line.Line} + 1)
                 .arg(QString::fromLatin1(line.Text.data(),
                                          static_cast<qsizetype>(line.Text.size())));
  }
  if (noMove.Count > noMove.First.size()) lines << "...";
  showMessage(QString("%1 %2 made no move: %3")
                  .arg(noMove.Count)
                  .arg(noMove.Count == 1 ? "block" : "blocks")
                  .arg(lines.join(", ")));
}

void RunStatusBar::TellGouges(const std::string& summary) {
  if (!summary.empty()) showMessage(QString::fromStdString(summary));
}

void RunStatusBar::TellGougeWarnings(const std::vector<std::string>& warnings) {
  if (warnings.empty()) return;
  QString text = QString::fromStdString(warnings.front());
  if (warnings.size() > 1)
    text += QString(" (and %1 more places that must gouge)").arg(warnings.size() - 1);
  showMessage(text);
}
