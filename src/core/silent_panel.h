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
  // Index 1 of the correction list is "keine".
  explicit SilentPanel(int correctionIndex = 1, std::string radiusText = "")
      : correctionIndex_(correctionIndex), radiusText_(std::move(radiusText)) {}

  int CorrectionIndex() const override { return correctionIndex_; }
  std::string RadiusText() const override { return radiusText_; }
  void SetPositionText(const std::string&) override {}
  std::string StatusText() const override { return ""; }
  void SetStatusText(const std::string&) override {}
  void SetDrawEnabled(bool) override {}
  void SetFileCaption(const std::string&) override {}
  void SetRunningLine(int32_t) override {}
  void ProcessMessages() override {}
  bool ShowsRunNow() const override { return false; }
  void WaitMessages() override {}

 private:
  int correctionIndex_;
  std::string radiusText_;
};
