// The window's controls as the run sees them. A run calls ProcessMessages
// very often (after every step that changes the position readout), so the
// panel lets pending events run at most every couple of milliseconds and
// shows the readout and the drawing at a modest frame rate; STOP, NextPos and
// STEP/RUN still take effect within a few milliseconds.
#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "core/panel.h"

class QComboBox;
class QLabel;
class QLineEdit;
class PaintBox;

struct PanelControls {
  QComboBox* correction;  // ComboBox1
  QLineEdit* radius;      // DR_Edit
  QLabel* position;       // StaticText1
  QLabel* status;         // StaticText5
  PaintBox* drawing;      // PaintBox1: repainted at the frame rate
};

// Whose position the readout shows.
enum class ReadoutOf { kNothing, kTool, kPointer };

class QtPanel : public Panel {
 public:
  explicit QtPanel(const PanelControls& controls) : controls_(controls) {}

  CorrectionSide ChosenSide() const override;
  std::string RadiusTenthsText() const override;
  void SetPositionText(const std::string& text) override;
  void SetPositionReadout(const PositionReadout& readout) override;
  void SetStatusText(const std::string& text) override;
  void SetRunningLine(int32_t line) override;
  void ProcessMessages() override;
  void WaitMessages() override;
  bool ShowsRunNow() const override;

  // The readout shows the pointer's position (text from the window), or
  // nothing when text is empty; the run's texts are the tool's.
  void SetPointerText(const std::string& text);
  // Shows the latest readout text and what was drawn, now.
  void ShowNow();
  // The count of the tool's steps, so the listing knows which lines moved it.
  void FollowSteps(const uint64_t* stepsMade) { stepsMade_ = stepsMade; }
  // Whether the run is waiting for the operator (from the start of a wait
  // until the run goes on).
  bool Waiting() const { return waiting_; }

  // What the window adds to each frame, and what it does when the run begins
  // to wait for the operator (before that frame).
  std::function<void()> onFrame;
  // The program line of each block the run dispatches, with the steps made
  // so far (so the listing knows which lines moved the tool).
  std::function<void(int32_t line, uint64_t stepsMade)> onRunningLine;
  std::function<void()> onWait;
  // Makes the text of the run's readout when a frame shows it; without it
  // the readout's own text.
  std::function<std::string(const PositionReadout&)> readoutText;
  // Whenever a frame shows a new readout text: whose position it is.
  std::function<void(ReadoutOf)> onReadout;

 private:
  using Clock = std::chrono::steady_clock;
  // Time the run gets between two rounds of event processing.
  static constexpr auto kEventInterval = std::chrono::milliseconds(2);
  // Time between two pictures of the readout and the drawing (25 per second).
  static constexpr auto kFrameInterval = std::chrono::milliseconds(40);

  void ShowFrameIfDue(Clock::time_point now);

  PanelControls controls_;
  std::string position_;
  // The position readout's numbers, made into text when shown.
  PositionReadout readout_;
  bool readoutPending_ = false;
  bool positionShown_ = true;
  ReadoutOf readoutOf_ = ReadoutOf::kNothing;
  const uint64_t* stepsMade_ = nullptr;
  bool waiting_ = false;
  Clock::time_point lastEvents_{};
  Clock::time_point lastFrame_{};
};
