// The panel of a run without a window: the settings of the run options, RUN
// mode, no operator.
#pragma once

#include <string>

#include "core/panel.h"
#include "run/run_options.h"

// The panel of a run without a window: the settings of the options, RUN mode,
// no operator.
class HeadlessPanel : public Panel {
 public:
  explicit HeadlessPanel(const RunOptions& options) : options_(options) {}
  CorrectionSide ChosenSide() const override { return options_.side; }
  std::string RadiusTenthsText() const override { return options_.radiusTenthsText; }
  void SetRadiusTenthsText(const std::string& text) { options_.radiusTenthsText = text; }
  void SetPositionText(const std::string& text) override {
    positionText_ = text;
    readoutPending_ = false;
  }
  // Nobody sees the readout during the run: its text is made for the summary.
  void SetPositionReadout(const PositionReadout& readout) override {
    readout_ = readout;
    readoutPending_ = true;
  }
  // The marks reach the summary through the outcome.
  void SetStatusText(const std::string&) override {}
  void SetRunningLine(int32_t) override {}
  void ProcessMessages() override {}
  void WaitMessages() override {}
  bool ShowsRunNow() const override { return false; }

  // The readout as the run left it.
  std::string PositionText() const { return readoutPending_ ? readout_.Text() : positionText_; }

 private:
  RunOptions options_;
  std::string positionText_;
  PositionReadout readout_;
  bool readoutPending_ = false;
};
