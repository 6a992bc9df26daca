// A panel no operator sits at: it shows nothing, lets no events run and
// answers with the correction side and the radius text it was made with.
// Scratch machines draw and read through it (the outline behind a run's
// picture, a program read before its run).
#pragma once

#include <string>
#include <utility>

#include "core/panel.h"

class SilentPanel : public Panel {
 public:
  explicit SilentPanel(CorrectionSide side = CorrectionSide::kOff,
                       std::string radiusTenthsText = "")
      : side_(side), radiusTenthsText_(std::move(radiusTenthsText)) {}

  CorrectionSide ChosenSide() const override { return side_; }
  std::string RadiusTenthsText() const override { return radiusTenthsText_; }
  void SetPositionText(const std::string&) override {}
  void SetStatusText(const std::string&) override {}
  void SetRunningLine(int32_t) override {}
  void ProcessMessages() override {}
  bool ShowsRunNow() const override { return false; }
  void WaitMessages() override {}

 private:
  CorrectionSide side_;
  std::string radiusTenthsText_;
};
