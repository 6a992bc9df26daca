/*
 * Turns one source line into its parts: a "%" or "$" mark, an O-word with its values, or letter
 * words and assignments. Condense first strips blanks and comments but remembers columns; then one
 * cursor, at, moves through the condensed text, pushed on by ReadOWord and the ValueReader. Faults
 * are thrown as ReadFault with condensed positions, and Located turns them into a Diagnostic at
 * the original column. PeekOWord takes the same path for a label and keyword alone, without
 * parameter values.
 */
#include "gcode/words.h"

#include "gcode/expression.h"

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
// Lower case only: meant for condensed text, where Lower has already run.
bool IsLetter(char c) {
  return c >= 'a' && c <= 'z';
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A character as a message shows it: itself when printable, else its code.
std::string Shown(char c) {
  // char may be signed; as unsigned, both hex digits index 0 to 15 (0xE9 gives "byte 0xE9").
  const auto byte = static_cast<unsigned char>(c);
  if (byte > 32 && byte < 127) return std::string("\"") + c + "\"";
  constexpr char kHex[] = "0123456789ABCDEF";
  return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 15];
}

// A line with its comments and blanks removed and its letters in lower case,
// and for each character left the column it had.
struct Condensed {
  std::string text;
  // After a successful Condense this has one entry more than text: the length of the line.
  std::vector<int> columns;
};

// Condenses line; a fault names the comment that is not closed or nests.
std::optional<ReadFault> Condense(std::string_view line, Condensed& out) {
  out.text.clear();
  out.columns.clear();
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (IsBlank(c)) continue;
    if (c == ';') break;
    if (c == '(') {
      // Whichever parenthesis comes first decides: ")" closes the comment, "(" is a nested one.
      const size_t close = line.find_first_of("()", i + 1);
      if (close == std::string_view::npos || line[close] == '(') {
        // The fault's position is kept as the column; see Located.
        out.columns.push_back(static_cast<int>(close == std::string_view::npos ? i : close));
        return ReadFault{out.text.size(), out.text.size(),
                         close == std::string_view::npos ? "comment \"(\" not closed on its line"
                                                         : "comment \"(\" inside a comment"};
      }
      // The loop's ++i steps past the ")". Nothing marks the gap, so "X1(a)2" condenses to "x12".
      i = close;
      continue;
    }
    out.text.push_back(Lower(c));
    out.columns.push_back(static_cast<int>(i));
  }
  // Gives a fault at the end of the text a column too.
  out.columns.push_back(static_cast<int>(line.size()));
  return std::nullopt;
}

Diagnostic Located(const ReadFault& fault, const Condensed& line, int lineNumber,
                   std::string_view original) {
  const int column = line.columns[std::min(fault.at, line.columns.size() - 1)];
  std::string word;
  if (fault.end > fault.at) {
    // The column of the first character kept after the word, so piece can end in blanks, which are
    // trimmed below.
    const size_t last = line.columns[std::min(fault.end, line.columns.size() - 1)];
    std::string_view piece = original.substr(column, last - column);
    while (!piece.empty() && IsBlank(piece.back())) piece.remove_suffix(1);
    for (const char c : piece) {
      if (!IsBlank(c)) word.push_back(c);
    }
    word = ShownWord(word);
  } else if (fault.message.rfind("comment", 0) == 0) {
    word = "(";
  }
  const bool named = !word.empty() && word != "(";
  return {lineNumber, column + 1, word, named ? word + ": " + fault.message : fault.message};
}

struct Keyword {
  std::string_view text;
  OKeyword keyword;
};
constexpr Keyword kKeywords[] = {
    {"sub", OKeyword::kSub},
    {"endsub", OKeyword::kEndSub},
    {"call", OKeyword::kCall},
    {"return", OKeyword::kReturn},
    {"if", OKeyword::kIf},
    {"elseif", OKeyword::kElseIf},
    {"else", OKeyword::kElse},
    {"endif", OKeyword::kEndIf},
    {"while", OKeyword::kWhile},
    {"endwhile", OKeyword::kEndWhile},
    {"do", OKeyword::kDo},
    {"repeat", OKeyword::kRepeat},
    {"endrepeat", OKeyword::kEndRepeat},
    {"break", OKeyword::kBreak},
    {"continue", OKeyword::kContinue},
};

// Skips a leading block delete and N word; returns where the rest begins.
size_t AfterLineNumber(std::string_view text, bool& blockDelete) {
  size_t at = 0;
  blockDelete = !text.empty() && text[0] == '/';
  if (blockDelete) ++at;
  // The N number is skipped, not kept, and the "/" counts only before it: "/n10.5g1" returns 6,
  // where "g1" begins.
  if (at < text.size() && text[at] == 'n') {
    ++at;
    while (at < text.size() && ((text[at] >= '0' && text[at] <= '9') || text[at] == '.')) ++at;
  }
  return at;
}

// The label and keyword of the O-word at text[at...] ("o" first); with a
// reader the label may be computed and the values are read.
OWord ReadOWord(std::string_view text, size_t& at, ValueReader* reader) {
  OWord word;
  const size_t start = at++;
  if (at < text.size() && text[at] == '<') {
    const size_t close = text.find('>', at);
    if (close == std::string_view::npos) throw ReadFault{start, text.size(), "\"<\" without \">\""};
    // The label keeps its angle brackets, so o<100> and o100 stay different labels.
    word.label = std::string(text.substr(at, close + 1 - at));
    at = close + 1;
  } else if (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    // At most 15 digits are converted, which keeps std::stoll within its range.
    const size_t digits = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    // O0100 and O100 are one label.
    word.label = std::to_string(
        std::stoll(std::string(text.substr(digits, std::min<size_t>(at - digits, 15)))));
  } else if (reader != nullptr && at < text.size() && (text[at] == '[' || text[at] == '#')) {
    // Without a reader a computed label ends in the fault below, so PeekOWord gives nothing for
    // it.
    const size_t valueAt = at;
    word.label = std::to_string(IntegerValue(reader->RealValue(at), valueAt, at, "an O number"));
  } else {
    throw ReadFault{start, at, "O without a number or <name>"};
  }
  // The blank before the keyword is already gone ("o100 sub" is "o100sub"), so the whole run of
  // letters is taken and must match an entry exactly.
  const size_t keywordAt = at;
  while (at < text.size() && IsLetter(text[at])) ++at;
  const std::string_view keyword = text.substr(keywordAt, at - keywordAt);
  // A label without a keyword is valid and leaves word.keyword at its default.
  bool known = keyword.empty();
  for (const Keyword& k : kKeywords) {
    if (k.text == keyword) {
      word.keyword = k.keyword;
      known = true;
    }
  }
  if (!known) {
    throw ReadFault{keywordAt, at, "not an O-word keyword (sub, call, if, while, ...)"};
  }
  return word;
}

}  // namespace

std::optional<OWord> PeekOWord(std::string_view line) {
  // Reused to save allocations. The returned OWord owns its label, so the next call may overwrite
  // this.
  thread_local Condensed condensed;
  // A cheap test that spares most lines without an O the condensing.
  if (line.find_first_of("oO") == std::string_view::npos) return std::nullopt;
  // Faults are dropped here; LexLine reports them when it reads the line.
  if (Condense(line, condensed)) return std::nullopt;
  bool blockDelete = false;
  size_t at = AfterLineNumber(condensed.text, blockDelete);
  if (at >= condensed.text.size() || condensed.text[at] != 'o') return std::nullopt;
  try {
    return ReadOWord(condensed.text, at, nullptr);
  } catch (const ReadFault&) {
    return std::nullopt;
  }
}

std::optional<Diagnostic> LexLine(std::string_view line, int lineNumber,
                                  const Parameters& parameters, LexedLine& out) {
  // out may be reused from line to line, so each part is reset before the first return.
  out.words.clear();
  out.assignments.clear();
  out.oWord.reset();
  out.percent = out.grbl = out.blockDelete = false;
  size_t first = 0;
  while (first < line.size() && IsBlank(line[first])) ++first;
  // Tested before condensing, so parentheses in a "$" line are not judged as comments.
  if (first < line.size() && line[first] == '$') {
    out.grbl = true;
    return std::nullopt;
  }
  thread_local Condensed condensed;
  if (std::optional<ReadFault> fault = Condense(line, condensed)) {
    // On a fault Condense pushes the offending column last: "(a(b" leaves 2, reported as column 3.
    const int column = condensed.columns.back();
    return Diagnostic{lineNumber, column + 1, "(", fault->message};
  }
  // text and the reader view the condensed buffer, which must not change until the line is read.
  const std::string_view text = condensed.text;
  // Compared after condensing, so "%" with blanks or a comment beside it counts too.
  if (text == "%") {
    out.percent = true;
    return std::nullopt;
  }
  ValueReader reader(text, parameters);
  try {
    size_t at = AfterLineNumber(text, out.blockDelete);
    if (at < text.size() && text[at] == 'o') {
      const size_t start = at;
      OWord word = ReadOWord(text, at, &reader);
      word.column = condensed.columns[start] + 1;
      while (at < text.size() && text[at] == '[') word.values.push_back(reader.Expression(at));
      // Comments are already gone, so whatever is left after the bracketed values is a fault.
      if (at < text.size()) {
        throw ReadFault{at, text.size(), "an O-word line holds nothing else"};
      }
      out.oWord = std::move(word);
      return std::nullopt;
    }
    while (at < text.size()) {
      const char c = text[at];
      const size_t start = at;
      if (c == '#') {
        Assignment assignment;
        ++at;
        if (at < text.size() && text[at] == '<') {
          assignment.name = std::string(reader.Name(at));
        } else {
          assignment.number = reader.ParameterNumber(at);
        }
        if (at >= text.size() || text[at] != '=') {
          throw ReadFault{start, at, "a parameter on its own: \"=\" and a value expected"};
        }
        ++at;
        assignment.value = reader.RealValue(at);
        assignment.column = condensed.columns[start] + 1;
        // Only recorded: parameters is const here, so in "#1=5 X#1" the X still reads the old #1.
        out.assignments.push_back(std::move(assignment));
      } else if (IsLetter(c) && c != 'o') {
        ++at;
        Word word;
        word.letter = static_cast<char>(c - 32);
        // Caught by non-const reference, so the rethrown fault carries the changed position to the
        // outer handler.
        try {
          word.value = reader.RealValue(at);
        } catch (ReadFault& fault) {
          // A number at fault is named with its letter ("X1.2.3").
          if (fault.at == start + 1 && fault.message.find("number") != std::string::npos) {
            fault.at = start;
          }
          throw;
        }
        // The value's own text without blanks, put in upper case below: "G 01" keeps "01" beside
        // the value 1.
        word.number = std::string(text.substr(start + 1, at - start - 1));
        for (char& n : word.number) {
          if (IsLetter(n)) n = static_cast<char>(n - 32);
        }
        word.column = condensed.columns[start] + 1;
        out.words.push_back(std::move(word));
      } else if (c == 'o') {
        throw ReadFault{at, at + 1, "an O-word must begin its line"};
      } else {
        // Taken from the original line to show the character as typed; at equals end, so Located
        // adds no word.
        throw ReadFault{at, at, "unexpected character " + Shown(line[condensed.columns[at]])};
      }
    }
  } catch (const ReadFault& fault) {
    // out may already hold words read before the fault, so it is complete only when nothing is
    // returned.
    return Located(fault, condensed, lineNumber, line);
  }
  return std::nullopt;
}
