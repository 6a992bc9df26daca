// What a run reads from and writes to the window's controls, and the point at
// which pending operator events may run (their handlers only set the run
// control flags of the machine).
#pragma once

#include <cstdint>
#include <string>

#include "core/correction_side.h"
#include "core/readout_text.h"

class Panel {
 public:
  virtual ~Panel() = default;
  // The correction list's choice, read at every "G4?" line.
  virtual CorrectionSide ChosenSide() const = 0;
  // The text of the tool-radius field, in tenths of a program unit.
  virtual std::string RadiusTenthsText() const = 0;
  // The position and mouse readout.
  virtual void SetPositionText(const std::string& text) = 0;
  // The position readout as numbers. A panel that shows the readout less
  // often than it changes makes the text only when it shows it; by default
  // the text is made at once.
  virtual void SetPositionReadout(const PositionReadout& readout) {
    SetPositionText(readout.Text());
  }
  // The status text: the run's "A-" and "E-" marks (Machine::StatusMarks).
  virtual void SetStatusText(const std::string& text) = 0;
  // The program line of the block being executed (an index into the loaded
  // lines; the end of the program is the number of lines). Called once per
  // block of the simulation pass, so it must be cheap: a window shows it at
  // its own refresh rate.
  virtual void SetRunningLine(int32_t line) = 0;
  // Let pending operator events run before returning.
  virtual void ProcessMessages() = 0;
  // Whether the next ProcessMessages shows the run to the operator (a frame
  // of the window): the run then puts its log on disk first. By default
  // always; a panel without a screen never.
  virtual bool ShowsRunNow() const { return true; }
  // Wait until at least one operator event arrives, then let all pending
  // events run: the step-mode wait uses it after its first round, so an idle
  // wait does not spin.
  virtual void WaitMessages() = 0;
};
