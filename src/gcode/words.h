// The first phase of the standard reader: one physical line of a standard
// G-code program as its words (a letter and a number each), with the comments
// "( ... )" and ";" dropped. The number grammar is strict: an optional sign,
// digits, and at most one point ("10", "-.5", "5."); anything else is refused
// with a diagnostic. Parameters, expressions, O words, polar words and block
// delete are refused here, where their characters are met. Reads no files and
// never touches Machine; each line is read in time proportional to its length.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/real.h"
#include "gcode/diagnostic.h"

struct Word {
  char letter = 0;     // upper case
  std::string number;  // as written, blanks removed ("-1.5", ".5")
  Extended value = 0;
  int column = 0;  // of the letter, from 1
  // The word as messages name it ("X-1.5"; a very long one cut short).
  std::string Text() const { return ShownWord(letter + number); }
  bool operator==(const Word&) const = default;
};

struct LexedLine {
  std::vector<Word> words;
  bool percent = false;  // the line is only "%", a program delimiter
  bool operator==(const LexedLine&) const = default;
};

// Reads line (without its line end), the physical line lineNumber, into out.
// Returns the diagnostic of the first fault met, if any.
std::optional<Diagnostic> LexLine(std::string_view line, int lineNumber, LexedLine& out);
