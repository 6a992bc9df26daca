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
  int CorrectionIndex() const override { return options_.correctionIndex; }
  std::string RadiusText() const override { return options_.radiusText; }
  void SetRadiusText(const std::string& text) { options_.radiusText = text; }
  void SetPositionText(const std::string& text) override {
    positionText_ = text;
    readoutPending_ = false;
  }
  // Nobody sees the readout during the run: its text is made for the summary.
  void SetPositionReadout(const PositionReadout& readout) override {
    readout_ = readout;
    readoutPending_ = true;
  }
  std::string StatusText() const override { return statusText; }
  void SetStatusText(const std::string& text) override { statusText = text; }
  void SetDrawEnabled(bool enabled) override { drawEnabled = enabled; }
  void SetFileCaption(const std::string& caption) override { fileCaption = caption; }
  void SetRunningLine(int32_t) override {}
  void ProcessMessages() override {}
  void WaitMessages() override {}
  bool ShowsRunNow() const override { return false; }

  // The readout as the run left it.
  std::string PositionText() const { return readoutPending_ ? readout_.Text() : positionText_; }

  std::string statusText;
  bool drawEnabled = false;
  std::string fileCaption = "File";

 private:
  RunOptions options_;
  std::string positionText_;
  PositionReadout readout_;
  bool readoutPending_ = false;
};
