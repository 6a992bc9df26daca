/*
 * Turns operator input into the end of an error sentence, or into an empty string when there is
 * nothing to report. The program check stops at the first move block it meets. The radius check
 * trims blanks, looks for a minus sign, then tries a decimal, a whole number and a hexadecimal
 * number in turn.
 */
#include "program/input_check.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "base/real.h"
#include "core/program_text.h"
#include "program/number_reader.h"

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Whether a program line is a G01, G02 or G03 block: its first character
// (blanks removed) is "G" and the number after it, read as the block reader
// reads it, is 1, 2 or 3.
bool IsMoveBlock(std::string_view line) {
  std::string text(line);
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  if (text.empty() || text[0] != 'G') return false;
  std::string value;
  for (size_t i = 1; i < text.size(); ++i) {
    const char c = text[i] == ',' ? '.' : text[i];
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') break;
    value.push_back(c);
  }
  // The low byte decides, as in ParseCurrentLine: G257 gives 257 & 0xFF = 1 and counts as a move,
  // while a bare G reads as 0 and does not.
  const int64_t number = RoundEven(ReadNumber(value)) & 0xFF;
  return number >= 1 && number <= 3;
}

// Empty text fails, so a lone "$" is not taken for a number. The cast keeps negative char values
// away from the ctype functions, for which they are undefined.
bool AllOf(std::string_view text, int (*test)(int)) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [test](char c) {
    return test(static_cast<unsigned char>(c)) != 0;
  });
}

}  // namespace

std::string ProgramContentProblem(const ProgramText& lines) {
  if (lines.empty()) return "holds no program lines";
  for (size_t i = 0; i < lines.size(); ++i) {
    if (IsMoveBlock(lines[i])) return "";
  }
  return "holds no block that moves the tool (G01, G02 or G03)";
}

std::string RadiusTextProblem(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '-' && AllOf(text.substr(1), isdigit)) return "is negative";
  if (!text.empty() && text.front() == '-' && ReadDecimalField(text.substr(1))) {
    return "is negative";
  }
  if (ReadDecimalField(text)) return "";
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (AllOf(text, isdigit)) return "";
  for (const std::string_view prefix : {"$", "0x", "0X", "x", "X"}) {
    if (text.substr(0, prefix.size()) == prefix && AllOf(text.substr(prefix.size()), isxdigit)) {
      return "";
    }
  }
  return "is not a number";
}
