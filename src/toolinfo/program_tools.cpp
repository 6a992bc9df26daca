/*
 * Turns a program's comments and tool changes into an ordered list of tool statements, and that
 * list into radius texts for a run. Each source line is first split into upper-case code and its
 * comments. One pass reads the comments, a second ties the listed tools to the M6 lines that load
 * them, and a sweep in line order drops statements that are replaced before any feed move.
 * ToolSchedule then walks the translated lines beside the result to find where each tool starts
 * and which units its radius is written in.
 */
#include "toolinfo/program_tools.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string_view>

namespace {

// A source line taken apart: the words outside comments and each comment.
struct SourceLine {
  std::string code;  // upper case
  // Views into the text given to Split, so they hold only as long as that text does.
  std::vector<std::string_view> comments;
};

SourceLine Split(std::string_view line) {
  SourceLine parts;
  for (size_t at = 0; at < line.size();) {
    if (line[at] == ';') {
      parts.comments.push_back(line.substr(at + 1));
      break;
    }
    if (line[at] == '(') {
      // An unclosed "(" runs to the end of the line: end becomes the line's size, and at then
      // lands past it, which ends the loop.
      const size_t end = std::min(line.find(')', at), line.size());
      parts.comments.push_back(line.substr(at + 1, end - at - 1));
      at = end + 1;
      continue;
    }
    parts.code.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(line[at]))));
    ++at;
  }
  return parts;
}

// The whole numbers of every word with this letter ("G01" and "G 1" give 1;
// "G17.1" none).
std::vector<int> WordNumbers(const std::string& code, char letter) {
  std::vector<int> numbers;
  for (size_t at = code.find(letter); at != std::string::npos; at = code.find(letter, at + 1)) {
    size_t digit = at + 1;
    while (digit < code.size() && code[digit] == ' ') ++digit;
    int value = 0;
    const size_t start = digit;
    // Stopping after nine digits keeps value within an int.
    while (digit < code.size() && std::isdigit(static_cast<unsigned char>(code[digit])) &&
           digit - start < 9) {
      value = value * 10 + (code[digit++] - '0');
    }
    // "M6." and "M6.0" still read as 6, since only a digit other than 0 after the point makes it
    // another word.
    const bool fraction = digit + 1 < code.size() && code[digit] == '.' && code[digit + 1] != '0';
    if (digit > start && !fraction) numbers.push_back(value);
  }
  return numbers;
}

bool Has(const std::vector<int>& numbers, int value) {
  for (const int number : numbers) {
    if (number == value) return true;
  }
  return false;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

ToolStatement Statement(int32_t fromLine, int32_t statedLine, const ToolComment& comment,
                        std::string_view text) {
  return {fromLine, statedLine, comment, std::string(Trimmed(text))};
}

// The unit a Tarnivo line switches to: 70 (inch), 71 (millimetres) or 0.
int UnitSwitch(std::string_view line) {
  line = Trimmed(line);
  if (line.substr(0, 3) == "G70") return 70;
  if (line.substr(0, 3) == "G71") return 71;
  return 0;
}

// The length in the units of the translated lines (70 inch, 71 millimetres,
// 0 none set), from the source's units (inch or not) where it is stated.
int64_t InLineUnits(const ToolLength& length, bool sourceInch, int lineUnits) {
  const ToolUnit unit = length.unit != ToolUnit::kProgram ? length.unit
                        : sourceInch                      ? ToolUnit::kInch
                                                          : ToolUnit::kMillimetre;
  // A quarter inch, 250000, becomes 250000 * 254 / 10 = 6350000, that is 6.35 mm.
  if (lineUnits == 71 && unit == ToolUnit::kInch) return length.millionths * 254 / 10;
  if (lineUnits == 70 && unit == ToolUnit::kMillimetre) {
    // Adding 127, half the divisor, rounds to nearest: 7 mm gives 70000127 / 254 = 275591, where
    // plain division would give 275590.
    return (length.millionths * 10 + 127) / 254;
  }
  return length.millionths;
}

}  // namespace

std::vector<ToolStatement> ProgramTools(const ProgramText& source) {
  std::vector<SourceLine> lines;
  lines.reserve(source.size());
  for (size_t i = 0; i < source.size(); ++i) lines.push_back(Split(source[i]));

  // The tool lists, by tool number (the first entry for a number counts).
  std::map<int, ToolStatement> listed;
  std::optional<ToolStatement> firstListed;
  std::vector<ToolStatement> tools;
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto line = static_cast<int32_t>(i);
    for (const std::string_view comment : lines[i].comments) {
      const std::optional<ToolComment> read = ReadToolComment(comment);
      if (!read) continue;
      const ToolStatement statement = Statement(line, line, *read, comment);
      if (read->tool) {
        listed.emplace(*read->tool, statement);
        // Kept apart from the map, which is ordered by tool number: in a list that names T5 before
        // T2, the first entry is T5.
        if (!firstListed) firstListed = statement;
      } else {
        tools.push_back(statement);
      }
    }
  }
  bool listUsed = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!Has(WordNumbers(lines[i].code, 'M'), 6)) continue;
    const auto line = static_cast<int32_t>(i);
    const std::vector<int> numbers = WordNumbers(lines[i].code, 'T');
    const std::optional<int> tool =
        numbers.empty() ? std::nullopt : std::optional<int>(numbers.front());
    // A change without a T number matches no list entry and can only be described by a comment on
    // its own line.
    const auto entry = tool ? listed.find(*tool) : listed.end();
    if (entry != listed.end()) {
      // A copy, as several changes may load the same entry; statedLine still points at the list
      // while fromLine moves to the change.
      ToolStatement change = entry->second;
      change.fromLine = line;
      tools.push_back(change);
      listUsed = true;
      continue;
    }
    for (const std::string_view comment : lines[i].comments) {
      const std::optional<ToolLength> length = ReadLengthWithUnit(comment);
      // What ReadToolComment accepts was already collected in the first pass and must not be
      // stated twice.
      if (!length || ReadToolComment(comment)) continue;
      tools.push_back(Statement(line, line, ToolComment{*length, tool}, comment));
      break;
    }
  }
  if (!listUsed && firstListed) tools.push_back(*firstListed);
  // The sweep below needs line order. Stability puts a list entry loaded on a line after a plain
  // comment of that same line, so the entry replaces it.
  std::stable_sort(tools.begin(), tools.end(), [](const ToolStatement& a, const ToolStatement& b) {
    return a.fromLine < b.fromLine;
  });

  std::vector<ToolStatement> used;
  int32_t lastFeed = -1;  // the last line with a feed move seen so far
  size_t scanned = 0;
  for (const ToolStatement& tool : tools) {
    // scanned carries on from tool to tool, so each line is searched at most once; this relies on
    // the sorting above.
    for (; scanned < static_cast<size_t>(tool.fromLine); ++scanned) {
      const std::vector<int> g = WordNumbers(lines[scanned].code, 'G');
      if (Has(g, 1) || Has(g, 2) || Has(g, 3)) lastFeed = static_cast<int32_t>(scanned);
    }
    if (!used.empty() && lastFeed < used.back().fromLine) used.pop_back();
    // Compared after the removal, so against the last tool that cut. Number and unit must both
    // match: 0.25 inch and 6.35 mm count as a change.
    if (!used.empty() && used.back().comment.diameter == tool.comment.diameter) continue;
    used.push_back(tool);
  }
  return used;
}

std::vector<ScheduledTool> ToolSchedule(const ProgramText& lines, const ProgramOrigins& origins) {
  std::vector<ScheduledTool> schedule;
  if (!origins.standard) return schedule;
  // The units of the translated lines from each line on, and those the
  // preview leaves for the run's start: the last switch of the program.
  std::vector<int> units(lines.size() + 1, 0);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int set = UnitSwitch(lines[i]);
    units[i + 1] = set != 0 ? set : units[i];
  }
  const std::vector<LineOrigin>& origin = origins.lines;
  size_t mapped = 0;  // the first translated line of the tool's source line
  for (const ToolStatement& tool : ProgramTools(origins.source)) {
    while (mapped < origin.size() && origin[mapped].sourceLine < tool.fromLine) ++mapped;
    const bool first = schedule.empty();
    if (!first && mapped == origin.size()) break;
    // Entry mapped + 1 holds the units after that line, so a switch on the line itself already
    // counts.
    const int lineUnits = first ? units.back() : units[mapped + 1];
    const bool sourceInch =
        origin.empty() ? lineUnits == 70 : origin[std::min(mapped, origin.size() - 1)].inch;
    const int64_t diameter = InLineUnits(tool.comment.diameter, sourceInch, lineUnits);
    // Half the diameter, in tenths, is the diameter times 5: 6.35 mm gives 6350000 * 5 = 31750000,
    // written "31.75".
    schedule.push_back(
        {first ? 0 : static_cast<int32_t>(mapped), RadiusTenthsText(diameter * 5), tool});
  }
  return schedule;
}

std::string RadiusTenthsText(int64_t millionths) {
  std::string text = std::to_string(millionths / 1'000'000);
  int64_t fraction = millionths % 1'000'000;
  if (fraction == 0) return text;
  // The added million keeps leading zeros: 50000 becomes "1050000", then "050000", and ends as
  // "05". A fraction of 0 has returned already, so the trimming loop stops at a digit.
  std::string digits = std::to_string(fraction + 1'000'000).substr(1);
  while (digits.back() == '0') digits.pop_back();
  return text + "." + digits;
}
