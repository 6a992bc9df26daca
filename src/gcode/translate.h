// The standard reader as a whole: a program in the RS274/NGC language runs
// through the interpreter (src/gcode/interpreter.h), and its canonical moves
// become lines of Tarnivo's own dialect, which then load and run like any
// other. Beside the lines it gives their origins (core/program_origins.h):
// the source line, rapid or not, the units, the feed and the exact Z of each
// line, the machine functions in their place, and the user's file.
//
// - Every program is stepped at 100 steps a millimetre: the lines are G71
//   (millimetres), inch programs converted, so a G20 program keeps the
//   machine's resolution (2540 steps an inch); the origins say it was inch.
// - Every move gives X, Y and Z as whole steps of the exact position, so
//   incremental programs do not drift; rapids are straight moves (Tarnivo's
//   own G00 makes no move) that the origins mark as rapids. Every line is
//   absolute, whatever the program's G90/G91: a coordinate-mode line inside
//   a compensated contour would end the contour there (Tarnivo's mode
//   switches restart the approach), and the exact ends are known anyway.
// - Z likewise to the step, 0.01 mm: a standard program's Z is read at the
//   resolution of X and Y (Tarnivo's own dialect moves Z in whole units);
//   its sign says whether the tool cuts.
// - Arcs in the XY plane become G02/G03 with I and J; arcs in the XZ and YZ
//   planes (G18, G19) become straight moves within half a step of the arc.
//   An arc shorter than a step, or of a radius under a step, is stepped as
//   the straight move it is at this resolution.
// - Cutter compensation becomes G40, G41, G42 lines when it changes.
//
// Reads no files and never touches Machine.
#pragma once

#include <string_view>
#include <vector>

#include "core/program_origins.h"
#include "gcode/canonical.h"
#include "gcode/diagnostic.h"

struct StandardProgram {
  ProgramText lines;                    // Tarnivo lines; empty when refused
  ProgramOrigins origins;               // of each line; the source even when refused
  std::vector<Diagnostic> diagnostics;  // why the program is refused: empty or one
  std::vector<Diagnostic> notes;        // what was read as doing nothing, worth telling
};

// The user's file line for line: lines end at CR, CR LF or LF; a UTF-8
// byte-order mark before the first line is dropped.
ProgramText SourceLines(std::string_view text);

// Reads and runs the whole program text.
StandardProgram TranslateProgram(std::string_view text);

// Tarnivo lines from canonical moves, with their origins.
class TarnivoLines : public MoveSink {
 public:
  TarnivoLines(ProgramText& lines, ProgramOrigins& origins) : lines_(lines), origins_(origins) {}

  std::optional<std::string> Move(const CanonMove& move) override;
  void Compensation(CompensationSide side, int sourceLine) override;
  void Function(const std::string& text, int sourceLine) override;
  void End(ProgramEnd end, int sourceLine) override;

 private:
  struct Steps {
    int64_t x = 0, y = 0;
    int64_t exactZ = 0;
  };

  void Line(std::string_view text, const CanonMove* move, int sourceLine);
  // " X.. Y.. Z..": the end.
  void AppendEnd(const Steps& end);
  void Straight(const CanonMove& move, const Steps& end);
  void Arc(const CanonMove& move, const Steps& end);
  void ArcAsLines(const CanonMove& move);

  ProgramText& lines_;
  ProgramOrigins& origins_;
  std::string text_;
  Steps at_;                                      // where the emitted lines leave the tool
  Vec3 exact_;                                    // the last move's end as programmed
  LengthUnits units_ = LengthUnits::kMillimetre;  // the units of exact_
  bool started_ = false;
  CompensationSide compensation_ = CompensationSide::kOff;
};
