// The standard programs the reader is measured on, written the same way by
// bench/reader_vs_rs274.sh (with --write) for LinuxCNC's rs274.
#pragma once

#include <string>

// A million G1 lines with X, Y, Z and F words, after a G21 G90 line, and M2.
inline std::string MillionLineProgram() {
  std::string text = "G21 G90 G17 F1200\n";
  text.reserve(36'000'000);
  for (int i = 0; i < 1'000'000; ++i) {
    text += "G1 X" + std::to_string(i % 1000) + "." + std::to_string(i % 10) + " Y" +
            std::to_string(i / 1000) + " Z-" + std::to_string(i % 7) + " F" +
            std::to_string(1000 + i % 500) + "\n";
  }
  return text + "M2\n";
}

// A while loop whose three lines make a million moves.
inline std::string MillionMoveLoop() {
  return "G21 G90 F1200\n#1=0\no100 while [#1 LT 1000000]\n"
         "G1 X[#1 MOD 1000 * 0.1] Y[FIX[#1/1000]*0.1]\n#1=[#1+1]\no100 endwhile\nM2\n";
}
