// The checks that let the window and the batch mode refuse what would run as
// something else: programs without a move, radius texts that are no number.
#include "program/input_check.h"

#include <gtest/gtest.h>

#include "core/program_text.h"

namespace {

// An empty problem means the program is accepted. One move block is enough, and its number is read
// as a value: blanks and leading zeros do not matter, and "G1,0" counts as G1. The letter must be
// a capital G.
TEST(InputCheck, ProgramsWithoutAMoveAreNamed) {
  struct Case {
    ProgramText lines;
    std::string problem;
  } cases[] = {
      {{}, "holds no program lines"},
      {{"G71", "G90", "M30"}, "holds no block that moves the tool (G01, G02 or G03)"},
      {{"G00 X10", "G04", "X10 Y10"}, "holds no block that moves the tool (G01, G02 or G03)"},
      {{"G71", "G01 X10"}, ""},
      {{" G 1 X10"}, ""},
      {{"G02 X1 Y1 I1 J0"}, ""},
      {{"G3X1Y1R1"}, ""},
      {{"G1,0 X5"}, ""},
      {{"g01 X10"}, "holds no block that moves the tool (G01, G02 or G03)"},
      {{"G41", "G4?"}, "holds no block that moves the tool (G01, G02 or G03)"},
  };
  for (const Case& c : cases) {
    // The first line labels a failure; a program without lines has none to index.
    EXPECT_EQ(ProgramContentProblem(c.lines), c.problem) << (c.lines.empty() ? "" : c.lines[0]);
  }
}

// The text must be a number before its sign matters: "--5" is no number, while "-5" is negative.
// Blanks around it, a dot or comma for decimals, and hexadecimal after $ or 0x are accepted.
TEST(InputCheck, RadiusTextsThatAreNoNumberOrNegativeAreRefused) {
  struct Case {
    const char* text;
    const char* problem;
  } cases[] = {
      {"50", ""},
      {"0", ""},
      {" 7 ", ""},
      {"+12", ""},
      {"$1F", ""},
      {"0x10", ""},
      {"abc", "is not a number"},
      {"", "is not a number"},
      {"7x", "is not a number"},
      {"1.5", ""},
      {"31,75", ""},
      {".5", ""},
      {"1.2.3", "is not a number"},
      {".", "is not a number"},
      {"-3.5", "is negative"},
      {"-5", "is negative"},
      {" -20", "is negative"},
      {"--5", "is not a number"},
  };
  for (const Case& c : cases) EXPECT_EQ(RadiusTextProblem(c.text), c.problem) << c.text;
}

}  // namespace
