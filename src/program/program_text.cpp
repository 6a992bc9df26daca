// Loading the part program, fetching its lines and reading address words.
#include <algorithm>
#include <new>
#include <stdexcept>
#include <string_view>

#include "core/machine.h"
#include "program/number_reader.h"
#include "program/regular_file.h"

namespace {

constexpr char kEndOfFile = 26;         // Ctrl-Z ends the program text
constexpr size_t kCommentSize = 255;    // characters removed from the first ";" on
constexpr size_t kWordTextLimit = 255;  // characters looked at after a letter

// Calls onLine for every line of text: a line ends at CR, at CR LF or at LF
// alone, so files written on any system read line by line.
template <typename OnLine>
void ForEachLine(std::string_view text, OnLine onLine) {
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      onLine(text.substr(start));
      return;
    }
    onLine(text.substr(start, end - start));
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
}

// What is left of a line once the comment is removed: the text before the
// first ";" and whatever follows the characters removed from there.
struct KeptText {
  std::string_view head;
  std::string_view tail;
  size_t Size() const { return head.size() + tail.size(); }
};

KeptText WithoutComment(std::string_view line) {
  const size_t semicolon = line.find(';');
  if (semicolon == std::string_view::npos) return {line, {}};
  const size_t tailStart = std::min(line.size(), semicolon + kCommentSize);
  return {line.substr(0, semicolon), line.substr(tailStart)};
}

// The kept lines of a program text, comments removed and empty lines dropped
// (lines of blanks stay). The lines are counted first, so the list is
// allocated once at its final size.
ProgramText ProgramLinesOf(std::string_view text) {
  text = text.substr(0, text.find(kEndOfFile));
  size_t count = 0;
  size_t bytes = 0;
  ForEachLine(text, [&](std::string_view line) {
    const size_t size = WithoutComment(line).Size();
    if (size > 0) ++count;
    bytes += size;
  });
  ProgramText lines;
  lines.reserve(count, bytes);
  ForEachLine(text, [&](std::string_view line) {
    const KeptText kept = WithoutComment(line);
    if (kept.Size() > 0) lines.push_back(kept.head, kept.tail);
  });
  return lines;
}

void RemoveSpaces(std::string& line) {
  line.erase(std::remove(line.begin(), line.end(), ' '), line.end());
}

bool IsValueChar(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// Whether lines has a line of that index.
bool HasLine(const ProgramText& lines, int64_t index) {
  return index >= 0 && index < static_cast<int64_t>(lines.size());
}

}  // namespace

void Machine::LoadProgram(const std::string& path) {
  ProgramFileName = path;
  ProgramLines.clear();  // releases the previous program before reading the next
  // Both records name lines of the previous program.
  Path.Clear();
  Programmed.Clear();
  Origins.Clear();
  try {
    ProgramLines = ProgramLinesOf(ReadRegularFile(path));
  } catch (const std::bad_alloc&) {
    // A file too large for memory loads as an empty program, like a file
    // that cannot be opened.
    ProgramLines.clear();
  } catch (const std::length_error&) {
    ProgramLines.clear();
  }
}

void Machine::NextLine() {
  if (!HasLine(ProgramLines, LineIndex)) {
    // The end sentinel: LineIndex stays, so every later fetch gives it again.
    CurrentLine = "M02";
    if (SentinelsFetched < 2) ++SentinelsFetched;  // re-reads look back two lines at most
    return;
  }
  CurrentLine = ProgramLines[static_cast<size_t>(LineIndex)];
  LineIndex = WrapAdd(LineIndex, 1);
  if (CurrentLine.find("G4?") != std::string::npos) {
    // The correction list is read at every fetch, so a change during a run
    // takes effect at the next such line.
    switch (Controls.ChosenSide()) {
      case CorrectionSide::kLeft:
        CurrentLine = "G41";
        break;
      case CorrectionSide::kOff:
        CurrentLine = "G40";
        break;
      case CorrectionSide::kRight:
        CurrentLine = "G42";
        break;
    }
  }
  RemoveSpaces(CurrentLine);
}

void Machine::RereadLine(int32_t offset) {
  // A line before the first or past the last re-reads as an empty line, in
  // which every word reads 0.
  // The sentinels fetched count as lines after the last one, so offset -2
  // gives the line of the current block even when it is the program's last
  // line and the sentinel stands behind it; a sentinel re-reads as itself.
  const int64_t index = int64_t{LineIndex} + SentinelsFetched + offset;
  if (index >= static_cast<int64_t>(ProgramLines.size()) &&
      index < int64_t{LineIndex} + SentinelsFetched) {
    CurrentLine = "M02";
    return;
  }
  RereadLineAt(HasLine(ProgramLines, index) ? static_cast<int32_t>(index) : -1);
}

void Machine::RereadLineAt(int32_t index) {
  CurrentLine = HasLine(ProgramLines, index) ? ProgramLines[static_cast<size_t>(index)] : "";
  RemoveSpaces(CurrentLine);
}

std::string Machine::WordText(char letter) const {
  const size_t at = CurrentLine.find(letter);
  if (at == std::string::npos) return {};
  const std::string_view rest = std::string_view(CurrentLine).substr(at + 1, kWordTextLimit);
  std::string text;
  for (const char c : rest) {
    const char value = c == ',' ? '.' : c;
    if (!IsValueChar(value)) break;
    text.push_back(value);
  }
  return text;
}

Single Machine::WordReal(char letter, int32_t factor) const {
  const Single value = Single(ReadNumber(WordText(letter)));
  // A 32-bit factor times a single is exact in extended; only the rounding to
  // single needs the range limit.
  return Single(ClampToSingleRange(Extended(factor) * Extended(value)));
}

int32_t Machine::WordInt(char letter, int32_t factor) const {
  const Single value = Single(ReadNumber(WordText(letter)));
  // Products beyond the 32-bit range saturate to it.
  return Saturate32(RoundEven(Extended(factor) * Extended(value)));
}
