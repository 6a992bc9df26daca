#include "run/headless_run.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>

#include "interp/input_check.h"

namespace {

// Case-insensitive: "links", "Links" and "LINKS" all name the left side.
int CorrectionIndexFor(std::string side) {
  for (char& c : side) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (side == "links") return 0;
  if (side == "keine") return 1;
  if (side == "rechts") return 2;
  return -1;
}

// Larger surfaces would only cost memory: 10000 x 10000 pixels is the limit.
constexpr int kMaxSurface = 10000;

bool ParsePositive(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && last == end && value >= 1 && value <= kMaxSurface;
}

bool ParseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  const std::string_view view(text);
  return ParsePositive(view.substr(0, x), width) && ParsePositive(view.substr(x + 1), height);
}

}  // namespace

bool ParseRunOption(const std::vector<std::string>& args, size_t& i, RunOptions& options,
                    std::string& error) {
  const std::string& name = args[i];
  if (name != "--radius" && name != "--correction" && name != "--size" && name != "--dialect") {
    return false;
  }
  if (i + 1 >= args.size()) {
    error = name + " needs a value";
    ++i;
    return true;
  }
  const std::string& value = args[i + 1];
  i += 2;
  if (name == "--radius") {
    if (!RadiusTextProblem(value).empty()) {
      error =
          "--radius takes the tool radius in tenths of a unit, a whole number of 0 or more, "
          "not \"" +
          value + "\"";
    }
    options.radiusText = value;
  } else if (name == "--correction") {
    const int index = CorrectionIndexFor(value);
    if (index < 0) {
      error = "--correction takes links, keine or rechts, not \"" + value + "\"";
    } else {
      options.correctionIndex = index;
    }
  } else if (name == "--dialect") {
    options.dialect = DialectNamed(value);
    if (!options.dialect) error = "--dialect takes standard or tarnivo, not \"" + value + "\"";
  } else if (!ParseSize(value, options.width, options.height)) {
    error = "--size takes WIDTHxHEIGHT in pixels (1 to " + std::to_string(kMaxSurface) +
            "), not \"" + value + "\"";
  }
  return true;
}

std::string ParseRunOptions(const std::vector<std::string>& args, RunOptions& options) {
  std::string error;
  for (size_t i = 0; i < args.size() && error.empty();) {
    if (!ParseRunOption(args, i, options, error)) return "unknown option \"" + args[i] + "\"";
  }
  return error;
}

RunOutcome RunHeadless(const std::string& programFileName, const RunOptions& options,
                       Canvas& canvas, const std::function<void(const Machine&)>& finished) {
  HeadlessPanel panel(options);
  Machine machine(canvas, panel);
  machine.DecimalSeparator = options.decimalSeparator;
  machine.RunMode = true;
  const Dialect dialect = options.dialect.value_or(DialectOfFile(programFileName));
  std::vector<Diagnostic> notes;
  std::vector<Diagnostic> diagnostics = LoadProgramIn(machine, programFileName, dialect, &notes);
  if (!diagnostics.empty()) return {{}, {}, {}, std::move(diagnostics), {}, {}, {}};
  const std::string warning = ProgramContentProblem(machine.ProgramLines);
  machine.LineButtonClick();
  if (finished) finished(machine);
  NoMoveBlocks noMove = machine.NoMove;
  for (NoMoveLine& line : noMove.First) {
    const LineOrigin* origin = machine.Origins.Of(line.Line);
    if (origin == nullptr || origin->sourceLine < 0) continue;
    line.Line = origin->sourceLine;
    line.Text = std::string(machine.Origins.source[origin->sourceLine]);
  }
  return {panel.PositionText(), panel.statusText, machine.Log.Path(), {}, noMove, warning,
          std::move(notes)};
}

std::string ProgramFileProblem(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) return "no such file";
  if (std::filesystem::is_directory(status)) return "is a folder";
  // A device or a pipe could be read for ever.
  if (!std::filesystem::is_regular_file(status)) return "is not a regular file";
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) return "cannot be read";
  // A part program is text: a NUL byte means some other kind of file.
  std::string chunk(1 << 16, '\0');
  while (file.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || file.gcount() > 0) {
    if (chunk.find('\0') < static_cast<size_t>(file.gcount())) {
      return "is not a text file (it holds NUL bytes)";
    }
  }
  return "";
}
