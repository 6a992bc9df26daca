// A panel whose operator acts from a script: OnProcessMessages runs at every
// point where the run lets pending events through, so a test can press STOP,
// NextPos or STEP/RUN at a chosen moment.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/panel.h"

class ScriptedPanel : public Panel {
 public:
  CorrectionSide ChosenSide() const override { return side; }
  std::string RadiusTenthsText() const override { return radiusTenthsText; }
  void SetPositionText(const std::string& text) override { positionText = text; }
  void SetStatusText(const std::string& text) override { statusText = text; }
  void SetRunningLine(int32_t line) override { runningLines.push_back(line); }
  void ProcessMessages() override {
    ++processCount;
    if (onProcessMessages) onProcessMessages(processCount);
  }
  // A scripted operator has no real events to wait for: waiting is one more
  // round of the script.
  void WaitMessages() override { ProcessMessages(); }

  std::string PositionText() const { return positionText; }

  CorrectionSide side = CorrectionSide::kOff;
  std::string radiusTenthsText = "50";
  std::string positionText;
  std::string statusText;  // as the run last showed it
  int processCount = 0;
  // Every running line reported, in order.
  std::vector<int32_t> runningLines;
  // Called with the running count of ProcessMessages and WaitMessages calls.
  std::function<void(int)> onProcessMessages;
};
