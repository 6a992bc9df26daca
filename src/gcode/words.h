// The first phase of the standard reader: one physical line of a standard
// program as what it says, with its expressions and parameter values
// evaluated: its words (a letter and a value each), its parameter
// assignments (applied only after the whole line is read, so every value on
// the line is the one before it), and its O-word. As the RS274/NGC language
// has it, blanks and tabs outside comments count for nothing and letters are
// read in either case; "( ... )" and ";" comments are dropped. A number is an
// optional sign, digits and at most one point. Reads no files and never
// touches Machine; each line is read in time proportional to its length.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gcode/diagnostic.h"
#include "gcode/parameters.h"

struct Word {
  char letter = 0;     // upper case
  std::string number;  // the value as written, blanks removed ("-1.5", "[#1+2]")
  double value = 0;
  int column = 0;  // of the letter, from 1
  // The word as messages name it ("X-1.5"; a very long one cut short).
  std::string Text() const { return ShownWord(letter + number); }
  bool operator==(const Word&) const = default;
};

struct Assignment {
  int number = -1;   // #number, or -1 for a named one
  std::string name;  // lower case, without "<" and ">"
  double value = 0;
  int column = 0;
  bool operator==(const Assignment&) const = default;
};

// What an O-word line does; kLabel is a bare "O1234", a program number or
// the start of a subprogram that M98 calls.
enum class OKeyword : uint8_t {
  kLabel,
  kSub,
  kEndSub,
  kCall,
  kReturn,
  kIf,
  kElseIf,
  kElse,
  kEndIf,
  kWhile,
  kEndWhile,
  kDo,
  kRepeat,
  kEndRepeat,
  kBreak,
  kContinue,
};

struct OWord {
  std::string label;  // "100" for o100, "<name>" for o<name>
  OKeyword keyword = OKeyword::kLabel;
  std::vector<double> values;  // a call's arguments, or the one condition or count
  int column = 0;
  bool operator==(const OWord&) const = default;
};

struct LexedLine {
  std::vector<Word> words;
  std::vector<Assignment> assignments;
  std::optional<OWord> oWord;
  bool percent = false;      // the line is only "%", a program delimiter
  bool grbl = false;         // a Grbl "$" line, read as nothing
  bool blockDelete = false;  // the line starts with "/"
  bool operator==(const LexedLine&) const = default;
};

// At most this many brackets and calls nest within one value.
inline constexpr int kMaxExpressionDepth = 64;

// Reads line (without its line end), the physical line lineNumber, into out,
// evaluating with parameters. Returns the diagnostic of the first fault met.
std::optional<Diagnostic> LexLine(std::string_view line, int lineNumber,
                                  const Parameters& parameters, LexedLine& out);

// The O-word of line, read without evaluating anything, if the line has one;
// used to index a program's labels before it runs.
std::optional<OWord> PeekOWord(std::string_view line);
