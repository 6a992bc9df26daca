#include "gcode/words.h"

#include <cctype>
#include <charconv>

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A character as a message shows it: itself when printable, else its code.
std::string Shown(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte > 32 && byte < 127) return std::string("\"") + c + "\"";
  constexpr char kHex[] = "0123456789ABCDEF";
  return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 15];
}

// Characters that start a construct the reader refuses, and why.
const char* RefusalFor(char c) {
  switch (c) {
    case '#':
      return "parameters (#) are not supported";
    case '[':
    case ']':
      return "expressions ([ ]) are not supported";
    case 'O':
    case 'o':
      return "O-word subroutines and loops are not supported";
    case '@':
    case '^':
      return "polar coordinates (@, ^) are not supported";
    default:
      return nullptr;
  }
}

Diagnostic Fault(int line, size_t at, std::string word, std::string message) {
  return {line, static_cast<int>(at) + 1, std::move(word), std::move(message)};
}

// The strict number at text[at...], blanks before it skipped: its end, or
// npos when there is no number there. A second point or a sign after the
// first character is not part of it; the caller refuses what follows.
size_t NumberEnd(std::string_view text, size_t at) {
  size_t i = at;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  return digits == 0 ? std::string_view::npos : i;
}

// The value of a strict number ("+" and a leading or trailing point allowed).
std::optional<Extended> ValueOf(std::string_view number) {
  if (!number.empty() && number[0] == '+') number.remove_prefix(1);
  Extended value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  return value;
}

// Whether the line holds nothing but a "%" among blanks.
bool IsPercentLine(std::string_view line) {
  size_t percents = 0;
  for (const char c : line) {
    if (c == '%') {
      ++percents;
    } else if (!IsBlank(c)) {
      return false;
    }
  }
  return percents == 1;
}

}  // namespace

std::optional<Diagnostic> LexLine(std::string_view line, int lineNumber, LexedLine& out) {
  out = {};
  if (IsPercentLine(line)) {
    out.percent = true;
    return std::nullopt;
  }
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (IsBlank(c)) {
      ++i;
    } else if (c == ';') {
      return std::nullopt;  // the rest of the line is a comment
    } else if (c == '(') {
      const size_t close = line.find_first_of("()", i + 1);
      if (close == std::string_view::npos) {
        return Fault(lineNumber, i, "(", "comment \"(\" not closed on its line");
      }
      if (line[close] == '(') {
        return Fault(lineNumber, close, "(", "comment \"(\" inside a comment");
      }
      i = close + 1;
    } else if (c == '/' && out.words.empty()) {
      return Fault(lineNumber, i, "/", "/: block delete is not supported");
    } else if (const char* refusal = RefusalFor(c)) {
      return Fault(lineNumber, i, std::string(1, c), std::string(1, c) + ": " + refusal);
    } else if (std::isalpha(static_cast<unsigned char>(c))) {
      const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      size_t at = i + 1;
      while (at < line.size() && IsBlank(line[at])) ++at;
      const size_t end = NumberEnd(line, at);
      if (end == std::string_view::npos) {
        // "X[1+2]", "X#1": the refused construct is the fault.
        if (at < line.size()) {
          if (const char* valueRefusal = RefusalFor(line[at])) {
            return Fault(lineNumber, at, std::string(1, line[at]),
                         std::string(1, line[at]) + ": " + valueRefusal);
          }
        }
        return Fault(lineNumber, i, std::string(1, letter),
                     std::string(1, letter) + " without a number");
      }
      Word word{letter, std::string(line.substr(at, end - at)), 0, static_cast<int>(i) + 1};
      if (end < line.size() &&
          (line[end] == '.' || line[end] == '+' || line[end] == '-' || IsDigit(line[end]))) {
        // "X1.2.3", "X1-2": the number goes on beyond the grammar.
        size_t badEnd = end;
        while (badEnd < line.size() && (IsDigit(line[badEnd]) || line[badEnd] == '.' ||
                                        line[badEnd] == '+' || line[badEnd] == '-')) {
          ++badEnd;
        }
        const std::string text = ShownWord(letter + std::string(line.substr(at, badEnd - at)));
        return Fault(lineNumber, i, text, text + ": malformed number");
      }
      const std::optional<Extended> value = ValueOf(word.number);
      if (!value) {
        return Fault(lineNumber, i, word.Text(), word.Text() + ": number out of range");
      }
      word.value = *value;
      out.words.push_back(std::move(word));
      i = end;
    } else if (IsDigit(c) || c == '.' || c == '+' || c == '-') {
      // "X1 0": blanks do not join the digits of one number.
      return Fault(lineNumber, i, std::string(1, c), "a number without a letter");
    } else {
      return Fault(lineNumber, i, std::string(1, c), "unexpected character " + Shown(c));
    }
  }
  return std::nullopt;
}
