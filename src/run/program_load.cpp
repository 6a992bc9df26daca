/*
 * Chooses a dialect from a file name or an option's word, then loads the program by it. Tarnivo
 * files go straight to the machine, while standard ones are read whole, translated and moved in
 * only once the translation has no diagnostics.
 */
#include "run/program_load.h"

#include <algorithm>
#include <cctype>
#include <new>
#include <stdexcept>

#include "gcode/translate.h"
#include "program/regular_file.h"

namespace {

// Only text is lowered before comparing, so end must be given in lower case: "PART.NC" matches
// ".nc".
bool EndsWithNoCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() &&
         std::equal(
             end.begin(), end.end(), text.end() - static_cast<ptrdiff_t>(end.size()),
             [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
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

std::vector<Diagnostic> LoadProgramIn(Machine& machine, const std::string& path, Dialect dialect,
                                      std::vector<Diagnostic>* notes) {
  if (dialect == Dialect::kTarnivo) {
    machine.LoadProgram(path);
    return {};
  }
  try {
    StandardProgram program = TranslateProgram(ReadRegularFile(path));
    // Handed over before the refusal test, so the caller gets the notes of a refused program too.
    if (notes != nullptr) *notes = std::move(program.notes);
    if (!program.diagnostics.empty()) return program.diagnostics;
    machine.ProgramFileName = path;
    machine.ProgramLines = std::move(program.lines);
    // Both records belong to the program just replaced.
    machine.Path.Clear();
    machine.Programmed.Clear();
    machine.Origins = std::move(program.origins);
    return {};
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  // Reached only from the two empty handlers above, when memory or string length ran out.
  return {{0, 0, "", "the program is too large to load"}};
}
