// A machine in the simulation pass with its trace log in a fresh folder, for
// tests of the compensation constructions.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/machine.h"
#include "support/block.h"
#include "support/recording_canvas.h"
#include "support/scripted_panel.h"
#include "support/temp_dir.h"

class GeometryTest : public testing::Test {
 protected:
  GeometryTest() {
    machine.ProgramFileName = (dir.Path() / "PART.CNC").string();
    machine.OpenLog();
    machine.LivePass = true;
    machine.RunMode = true;  // the step-mode waits end at once
  }

  // The window as the run driver would leave it, with the program lines the
  // re-reads look at: the line of Data[3] is the last one fetched, and the
  // next element is Data[3].
  void SetWindow(const BlockRec& d1, const BlockRec& d2, const BlockRec& d3,
                 std::vector<std::string> lines = {}) {
    machine.Data[1] = d1;
    machine.Data[2] = d2;
    machine.Data[3] = d3;
    machine.ProgramLines = std::move(lines);
    machine.LineIndex = static_cast<int32_t>(machine.ProgramLines.size());
    machine.Data[3].Line = machine.LineIndex - 1;
    machine.Ahead = machine.Data[3];
  }

  // The log's records after the "Log of:" line, without their line ends.
  std::vector<std::string> LogLines() {
    machine.Log.Flush();
    const std::string bytes = ReadFileBytes(dir.Path() / "PART.LOG");
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
      lines.push_back(bytes.substr(start, end - start));
    }
    if (start < bytes.size()) lines.push_back(bytes.substr(start) + "<no line end>");
    if (!lines.empty()) lines.erase(lines.begin());
    return lines;
  }

  TempDir dir;
  RecordingCanvas canvas{880, 496};
  ScriptedPanel panel;
  Machine machine{canvas, panel};
};
