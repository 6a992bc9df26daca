// Why the standard reader refuses a program: one record per fault, with the
// physical line (from 1, every line end counted) and the column (from 1) of
// the offending word. The message names the word and the reason, so that a
// record reads on its own as "part.ngc:12: G1 and G2 in one block".
#pragma once

#include <string>
#include <string_view>

struct Diagnostic {
  int line = 0;
  int column = 0;
  std::string word;     // the offending word as written ("G81", "X1.2.3"), or ""
  std::string message;  // "G81: canned cycles are not supported"
  bool operator==(const Diagnostic&) const = default;
};

// A word as diagnostics show it: a word of more than 24 characters (a number
// of a million digits) is cut to its first 21 and "...".
inline std::string ShownWord(std::string_view word) {
  constexpr size_t kLongest = 24;
  if (word.size() <= kLongest) return std::string(word);
  return std::string(word.substr(0, kLongest - 3)) + "...";
}

// "part.ngc:12: G1 and G2 in one block": fileName as the user gave it.
inline std::string FormatDiagnostic(const std::string& fileName, const Diagnostic& diagnostic) {
  return fileName + ":" + std::to_string(diagnostic.line) + ": " + diagnostic.message;
}
