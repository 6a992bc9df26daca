// Fuzz target: arbitrary bytes loaded as a part program and run through one
// whole DRAW in RUN mode on a small raster surface. A first byte below 32
// (other than tab, LF and CR, which real programs may start with) chooses the
// window settings and the dialect and is not part of the program: its low two
// bits the correction list's index (3 is outside the list), the next two bits
// the radius field's text, bit 4 the standard reader instead of Tarnivo's own.
// A standard program is first interpreted on its own under small limits
// (parameters, expressions, O-word flow, cycles, offsets), so an endless loop
// ends in a moment; only a program that passes is loaded and run. Every input
// is also read for the cutters its comments name, and a run that can be
// exported is, and its export read back by the standard reader.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/machine.h"
#include "export/tool_path_export.h"
#include "gcode/interpreter.h"
#include "gcode/translate.h"
#include "platform/raster/raster_canvas.h"
#include "run/headless_run.h"
#include "toolinfo/program_tools.h"

namespace {

// The interpreter's bounds for one input: lines run, calls nested and moves.
constexpr Limits kFuzzLimits{200'000, 50, 200'000};

// Small enough that every input ends in a fraction of a second under the
// sanitizers; large enough to reach the end of most small programs.
constexpr uint64_t kFuzzStepBudget = 200'000;

const char* const kRadiusTexts[] = {"50", "", "99999999999", "-7b"};
constexpr CorrectionSide kSides[] = {CorrectionSide::kLeft, CorrectionSide::kOff,
                                     CorrectionSide::kRight, CorrectionSide::kOff};

const std::string& ProgramPath() {
  static const std::string path = [] {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tarnivo-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return (folder / "PART.CNC").string();
  }();
  return path;
}

// Takes the interpreter's moves and drops them.
struct Ignored : MoveSink {
  std::optional<std::string> Move(const CanonMove&) override { return std::nullopt; }
  void Compensation(CompensationSide, int) override {}
  void Function(const std::string&, int) override {}
  void End(ProgramEnd, int) override {}
};

bool IsSettingsByte(uint8_t byte) {
  return byte < 32 && byte != '\t' && byte != '\n' && byte != '\r';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RunOptions options;
  options.width = 64;
  options.height = 48;
  Dialect dialect = Dialect::kTarnivo;
  if (size > 0 && IsSettingsByte(data[0])) {
    options.side = kSides[data[0] & 3];
    options.radiusTenthsText = kRadiusTexts[(data[0] >> 2) & 3];
    if ((data[0] & 16) != 0) dialect = Dialect::kStandard;
    ++data;
    --size;
  }

  const ProgramText source =
      SourceLines(std::string_view(reinterpret_cast<const char*>(data), size));
  ProgramTools(source);
  if (dialect == Dialect::kStandard) {
    Ignored ignored;
    if (Interpreter(source, ignored, kFuzzLimits).Run()) return 0;
  }

  const std::string& path = ProgramPath();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  RasterCanvas canvas(options.width, options.height);
  HeadlessPanel panel(options);
  Machine machine(canvas, panel);
  machine.RunMode = true;
  machine.StepBudget = kFuzzStepBudget;
  // A refused standard program runs nothing.
  if (!LoadProgramIn(machine, path, dialect).empty()) return 0;
  machine.Run();
  if (ExportProblem(machine.Path).empty()) {
    const std::string exported = path + ".ngc";
    if (ExportToolPath(machine, {}, exported).empty()) {
      std::FILE* in = std::fopen(exported.c_str(), "rb");
      if (in != nullptr) {
        std::string text;
        char buffer[65536];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;) {
          text.append(buffer, got);
        }
        std::fclose(in);
        TranslateProgram(text);
      }
    }
  }
  return 0;
}
