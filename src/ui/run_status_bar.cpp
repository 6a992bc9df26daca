#include "ui/run_status_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/no_move_blocks.h"

namespace {

// Long work shows its progress once it has taken this long.
constexpr int kProgressDelayMs = 200;

QString Units(double value, int decimals, char decimalSeparator) {
  QString text = QString::number(value, 'f', decimals);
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

QString UnitsName(int32_t stepsPerUnit) {
  if (stepsPerUnit == 100) return "mm";
  if (stepsPerUnit == 39 || stepsPerUnit == 2540) return "in";
  return "units";
}

RunStatusBar::RunStatusBar(QWidget* parent) : QWidget(parent) {
  setObjectName("StatusBar");
  auto* rows = new QVBoxLayout(this);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  const auto row = [this, rows] {
    auto* line = new QWidget(this);
    auto* fields = new QHBoxLayout(line);
    fields->setContentsMargins(6, 1, 6, 1);
    fields->setSpacing(10);
    rows->addWidget(line);
    return line;
  };
  QWidget* run = row();
  program_ = AddField(run, "statusProgram", "a_longer_name.ngc");
  program_->setMaximumWidth(program_->minimumWidth() * 2);
  line_ = AddField(run, "statusLine", "line 200000 of 200000");
  steps_ = AddField(run, "statusSteps", "1000000000 steps");
  stateField_ = AddField(run, "statusState", RunStateText(RunState::kBudgetSpent));
  units_ = AddField(run, "statusUnits", "units");
  feed_ = AddField(run, "statusFeed", "F 10000.0");
  static_cast<QHBoxLayout*>(run->layout())->addStretch(1);
  QWidget* positions = row();
  tool_ = AddField(positions, "statusTool", "Tool X -1000.00 Y -1000.00 Z -100.000");
  pointer_ = AddField(positions, "statusPointer", "Pointer X -1000.00 Y -1000.00");
  estimate_ = AddField(positions, "statusEstimate",
                       "time 0:00:00, cut X 0.0 to 100.0, Y 0.0 to 100.0, Z -1.0 to 0.0 mm");
  static_cast<QHBoxLayout*>(positions->layout())->addStretch(1);
  // Passing news on a line of their own: they never cover a number.
  news_ = new QStatusBar(this);
  news_->setObjectName("StatusNews");
  news_->setSizeGripEnabled(false);
  rows->addWidget(news_);
  work_ = new QLabel(news_);
  work_->setObjectName("statusWork");
  progress_ = new QProgressBar(news_);
  progress_->setObjectName("statusProgress");
  progress_->setRange(0, 0);  // busy: the work's length is not known
  progress_->setTextVisible(false);
  progress_->setMaximumWidth(120);
  for (QWidget* part : {static_cast<QWidget*>(work_), static_cast<QWidget*>(progress_)}) {
    part->hide();
    news_->addPermanentWidget(part);
  }
  progressDelay_ = new QTimer(this);
  progressDelay_->setSingleShot(true);
  connect(progressDelay_, &QTimer::timeout, this, [this] {
    work_->show();
    progress_->show();
  });
  SetState(RunState::kNoProgram);
  SetUnits(1);
  SetFeed(std::nullopt);
}

QLabel* RunStatusBar::AddField(QWidget* row, const char* name, const QString& widest) {
  auto* label = new QLabel(row);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  label->setMinimumWidth(label->fontMetrics().horizontalAdvance(widest) + 4);
  row->layout()->addWidget(label);
  return label;
}

void RunStatusBar::SetProgram(const QString& name) {
  program_->setText(name);
  program_->setToolTip(name);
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

void RunStatusBar::SetUnits(int32_t stepsPerUnit, int decimals) {
  units_->setText(UnitsName(stepsPerUnit));
  decimals_ = decimals;
}

void RunStatusBar::SetFeed(std::optional<double> feed) {
  feed_->setText(feed ? QString("F %1").arg(*feed, 0, 'g', 6) : QString("F -"));
  feed_->setToolTip("feed in force, program units a minute");
}

void RunStatusBar::SetTool(double x, double y, const QString& z, char decimalSeparator) {
  QString height = z;
  height.replace('.', QChar(decimalSeparator));
  tool_->setText(QString("Tool X %1 Y %2 Z %3")
                     .arg(Units(x, decimals_, decimalSeparator),
                          Units(y, decimals_, decimalSeparator), height));
}

void RunStatusBar::SetEstimate(const QString& text) {
  estimate_->setText(text);
  estimate_->setToolTip(text.isEmpty() ? QString() : text + "\n(right click: the rapid rate)");
}

void RunStatusBar::SetPointer(double x, double y, char decimalSeparator) {
  pointer_->setText(
      QString("Pointer X %1 Y %2")
          .arg(Units(x, decimals_, decimalSeparator), Units(y, decimals_, decimalSeparator)));
}

void RunStatusBar::ClearPointer() {
  pointer_->clear();
}

void RunStatusBar::ClearRunNumbers() {
  steps_->clear();
  tool_->clear();
  pointer_->clear();
  estimate_->clear();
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

void RunStatusBar::SetWork(const QString& work) {
  if (work.isEmpty()) {
    progressDelay_->stop();
    work_->hide();
    progress_->hide();
    return;
  }
  work_->setText(work + "...");
  if (!progress_->isVisible() && !progressDelay_->isActive())
    progressDelay_->start(kProgressDelayMs);
}

void RunStatusBar::showMessage(const QString& message) {
  news_->showMessage(message);
  news_->setToolTip(message);
}

void RunStatusBar::clearMessage() {
  news_->clearMessage();
  news_->setToolTip(QString());
}

QString RunStatusBar::currentMessage() const {
  return news_->currentMessage();
}

void RunStatusBar::addPermanentWidget(QWidget* widget) {
  widget->setParent(news_);
  news_->addPermanentWidget(widget);
}
