// Why the standard reader refuses a program: one record per fault, with the
// physical line (from 1, every line end counted) and the column (from 1) of
// the offending word. The message names the word and the reason, so that a
// record reads on its own as "part.ngc:12: G1 and G2 in one block".
#pragma once

#include <string>

struct Diagnostic {
  int line = 0;
  int column = 0;
  std::string word;     // the offending word as written ("G81", "X1.2.3"), or ""
  std::string message;  // "G81: canned cycles are not supported"
  bool operator==(const Diagnostic&) const = default;
};

// "part.ngc:12: G1 and G2 in one block": fileName as the user gave it.
inline std::string FormatDiagnostic(const std::string& fileName, const Diagnostic& diagnostic) {
  return fileName + ":" + std::to_string(diagnostic.line) + ": " + diagnostic.message;
}
