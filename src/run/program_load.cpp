#include "run/program_load.h"

#include <algorithm>
#include <cctype>
#include <new>
#include <stdexcept>

#include "gcode/translate.h"
#include "interp/regular_file.h"

namespace {

bool EndsWithNoCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() &&
         std::equal(
             end.begin(), end.end(), text.end() - static_cast<ptrdiff_t>(end.size()),
             [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// The user's file line for line: lines end at CR, CR LF or LF.
ProgramText SourceLines(std::string_view text) {
  ProgramText lines;
  while (!text.empty()) {
    const size_t end = std::min(text.find_first_of("\r\n"), text.size());
    lines.push_back(text.substr(0, end));
    const size_t next = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
    text.remove_prefix(std::min(next, text.size()));
  }
  return lines;
}

}  // namespace

Dialect DialectOfFile(std::string_view path) {
  for (const std::string_view extension : {".ngc", ".nc", ".gcode", ".tap"}) {
    if (EndsWithNoCase(path, extension)) return Dialect::kStandard;
  }
  return Dialect::kTarnivo;
}

std::optional<Dialect> DialectNamed(std::string_view name) {
  if (name == "standard") return Dialect::kStandard;
  if (name == "tarnivo") return Dialect::kTarnivo;
  return std::nullopt;
}

std::vector<Diagnostic> LoadProgramIn(Machine& machine, const std::string& path, Dialect dialect) {
  if (dialect == Dialect::kTarnivo) {
    machine.LoadProgram(path);
    return {};
  }
  try {
    const std::string text = ReadRegularFile(path);
    StandardProgram program = TranslateProgram(text);
    if (!program.diagnostics.empty()) return program.diagnostics;
    ProgramText lines(program.lines);
    machine.ProgramFileName = path;
    machine.ProgramLines = std::move(lines);
    machine.Path.Clear();
    machine.Origins.Clear();
    machine.Origins.standard = true;
    machine.Origins.source = SourceLines(text);
    return {};
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return {{0, 0, "", "the program is too large to load"}};
}
