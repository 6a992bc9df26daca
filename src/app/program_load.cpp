/*
 * Chooses a program's dialect from its file name or a given name, and loads the program into a
 * Machine. Tarnivo's own programs go straight to the machine, while standard ones are read whole,
 * translated and handed over only if no diagnostics arise.
 */
#include "app/program_load.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <new>
#include <stdexcept>

#include "gcode/translate.h"

namespace {

bool EndsWithNoCase(std::string_view text, std::string_view end) {
  // Only text is lowercased, so end must be given in lower case. The size test must come first, or
  // the start iterator would lie before text.
  return text.size() >= end.size() &&
         std::equal(
             end.begin(), end.end(), text.end() - static_cast<ptrdiff_t>(end.size()),
             [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// The bytes of a regular file ("" for anything else, or when it cannot be
// read), like the loading of Tarnivo's own programs.
std::string RegularFileBytes(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return {};
  const uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return {};
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return {};
  std::string bytes(size, '\0');
  // Cuts the buffer to the bytes really read, in case the file shrank or a read failed.
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  std::fclose(file);
  return bytes;
}

}  // namespace

Dialect DialectOfFile(std::string_view path) {
  // The dot matters: "PART.CNC" does not end in ".nc", so it stays a Tarnivo program.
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
    StandardProgram program = TranslateProgram(RegularFileBytes(path));
    if (!program.diagnostics.empty()) return program.diagnostics;
    // Copied before the machine is touched, so running out of memory here keeps the loaded
    // program.
    ProgramText lines(program.lines);
    machine.ProgramFileName = path;
    machine.ProgramLines = std::move(lines);
    return {};
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return {{0, 0, "", "the program is too large to load"}};
}
