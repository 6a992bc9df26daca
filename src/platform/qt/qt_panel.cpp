/*
 * Lets a run and the window's events take turns: the position setters only store the readout, and
 * ProcessMessages, called from within the run, shows a frame if one is due and then handles Qt's
 * pending events. A false positionShown_ means the label is behind the stored readout, and
 * readoutPending_ that the readout is still numbers, not text. WaitMessages shows a frame at once
 * and blocks until an event comes.
 */
#include "platform/qt/qt_panel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

#include "platform/qt/paint_box.h"

CorrectionSide QtPanel::ChosenSide() const {
  // The list holds "Links", "keine" and "Rechts", in that order.
  switch (controls_.correction->currentIndex()) {
    case 0:
      return CorrectionSide::kLeft;
    case 2:
      return CorrectionSide::kRight;
    default:
      return CorrectionSide::kOff;
  }
}

std::string QtPanel::RadiusTenthsText() const {
  return controls_.radius->text().toStdString();
}

void QtPanel::SetPositionText(const std::string& text) {
  // Kept until the next frame: a label repaint per step would slow the run.
  position_ = text;
  // Drops older numbers, which the next frame would otherwise format over this text.
  readoutPending_ = false;
  positionShown_ = false;
  readoutOf_ = ReadoutOf::kTool;
}

void QtPanel::SetPointerText(const std::string& text) {
  SetPositionText(text);
  // Set after the call, which has just marked the text as the tool's.
  readoutOf_ = text.empty() ? ReadoutOf::kNothing : ReadoutOf::kPointer;
}

void QtPanel::SetPositionReadout(const PositionReadout& readout) {
  readout_ = readout;
  readoutPending_ = true;
  positionShown_ = false;
  readoutOf_ = ReadoutOf::kTool;
}

void QtPanel::SetStatusText(const std::string& text) {
  controls_.status->setText(QString::fromStdString(text));
  controls_.status->adjustSize();  // the status text sizes itself to its text
}

void QtPanel::SetRunningLine(int32_t line) {
  if (onRunningLine) onRunningLine(line, stepsMade_ != nullptr ? *stepsMade_ : 0);
}

void QtPanel::ProcessMessages() {
  waiting_ = false;
  const Clock::time_point now = Clock::now();
  if (now - lastEvents_ < kEventInterval) return;
  ShowFrameIfDue(now);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // Read again after the events, so time spent in handlers does not shorten the run's share.
  lastEvents_ = Clock::now();
}

bool QtPanel::ShowsRunNow() const {
  const Clock::time_point now = Clock::now();
  // Both intervals must be over, as ProcessMessages shows a frame only past its event check.
  return now - lastEvents_ >= kEventInterval && now - lastFrame_ >= kFrameInterval;
}

void QtPanel::WaitMessages() {
  // The run waits for the operator: show what it has drawn so far.
  if (!waiting_) {
    // Stays set over repeated calls, so onWait runs once per wait; ProcessMessages clears it.
    waiting_ = true;
    if (onWait) onWait();
  }
  ShowNow();
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  lastEvents_ = Clock::now();
}

void QtPanel::ShowNow() {
  // A zero time makes the frame interval count as over.
  lastFrame_ = Clock::time_point{};
  ShowFrameIfDue(Clock::now());
}

void QtPanel::ShowFrameIfDue(Clock::time_point now) {
  if (now - lastFrame_ < kFrameInterval) return;
  lastFrame_ = now;
  if (!positionShown_) {
    if (readoutPending_) {
      position_ = readoutText ? readoutText(readout_) : readout_.Text();
      readoutPending_ = false;
    }
    controls_.position->setText(QString::fromStdString(position_));
    positionShown_ = true;
    if (onReadout) onReadout(readoutOf_);
  }
  controls_.drawing->ShowChanges();
  if (onFrame) onFrame();
}
