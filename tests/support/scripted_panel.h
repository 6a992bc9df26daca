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
  int CorrectionIndex() const override { return correctionIndex; }
  std::string RadiusText() const override { return radiusText; }
  void SetPositionText(const std::string& text) override { positionText = text; }
  std::string StatusText() const override { return statusText; }
  void SetStatusText(const std::string& text) override { statusText = text; }
  void SetDrawEnabled(bool enabled) override { drawEnabled = enabled; }
  void SetFileCaption(const std::string& caption) override { fileCaption = caption; }
  void SetRunningLine(int32_t line) override { runningLines.push_back(line); }
  void ProcessMessages() override {
    ++processCount;
    if (onProcessMessages) onProcessMessages(processCount);
  }
  // A scripted operator has no real events to wait for: waiting is one more
  // round of the script.
  void WaitMessages() override { ProcessMessages(); }

  std::string PositionText() const { return positionText; }

  int correctionIndex = 1;
  std::string radiusText = "50";
  std::string positionText;
  std::string statusText;
  bool drawEnabled = false;
  std::string fileCaption = "File";
  int processCount = 0;
  // Every running line reported, in order.
  std::vector<int32_t> runningLines;
  // Called with the running count of ProcessMessages and WaitMessages calls.
  std::function<void(int)> onProcessMessages;
};
