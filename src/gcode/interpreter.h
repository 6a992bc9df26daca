// The interpreter of a standard program: it runs the program's lines in the
// order its O-words, M98/M99 and canned cycles give, with all its settings in
// one struct (position, offsets, units, modes, parameters, calls), and hands
// the canonical moves to a MoveSink. One concern per file: interpreter.cpp
// (the run and the order of execution within a block), o_word_flow.cpp
// (subroutines, branches, loops, M98/M99), motion.cpp (straight moves and
// arcs), canned_cycles.cpp, coordinate_systems.cpp (offsets, units, home
// positions), system_values.cpp (the values programs read but cannot set).
//
// Bounds: a program stops with a fault naming the line once it has run more
// lines or nested calls deeper than its Limits allow. Reads no files and
// never touches Machine.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/program_text.h"
#include "gcode/block_check.h"
#include "gcode/canonical.h"
#include "gcode/diagnostic.h"
#include "gcode/o_word_index.h"
#include "gcode/parameters.h"
#include "gcode/words.h"

// How far a program may run: lines run in all, calls nested, and moves made
// (the translator makes a Tarnivo line of each move at least, and takes as
// many lines as this). A cycle whose moves would pass the last is refused
// before it makes any. The lines are bounded so that an endless loop is
// refused within about 2 s.
struct Limits {
  int64_t blocks = 8'000'000;
  int callDepth = 100;
  int64_t moves = 8'000'000;
};

// Everything a program has set, in the program's units of the moment.
struct Settings {
  Vec3 position;  // in the coordinate system in force, every offset applied
  Vec3 g92;       // the G92 offset in force
  LengthUnits units = LengthUnits::kMillimetre;
  DistanceMode distance = DistanceMode::kAbsolute;
  ArcDistanceMode arcDistance = ArcDistanceMode::kIncremental;
  MotionMode motion = MotionMode::kCyclesOff;
  Plane plane = Plane::kXY;
  FeedMode feedMode = FeedMode::kUnitsPerMinute;
  CompensationSide compensation = CompensationSide::kOff;  // as programmed, in any plane
  ToolLengthOffset toolLength = ToolLengthOffset::kOff;
  RetractMode retract = RetractMode::kRPlane;  // G99, as LinuxCNC starts
  int coordSystem = 1;                         // CoordinateSystem's number: 1 for G54 .. 9
  SpindleTurn spindle = SpindleTurn::kStopped;
  bool mist = false, flood = false;
  double feed = 0;
  double speed = 0;
  int tool = 0;
  int selectedTool = 0;
  // Canned cycles: the level where the cycles began, and the words that
  // carry over from one cycle block to the next.
  bool cycleStarted = false;
  double cycleInitialZ = 0, cycleR = 0, cycleZ = 0, cycleQ = 0, cycleP = 0;
  int motionCode = 800;             // the motion code in force as written, in tenths
  double splineP = 0, splineQ = 0;  // G5: the last spline's end control offset
  bool splineBefore = false;        // G5: the block before was a G5 spline
  double value = 0;                 // what the last return or endsub gave
  bool valueReturned = false;
};

class Interpreter : private SystemValues {
 public:
  Interpreter(const ProgramText& source, MoveSink& sink, Limits limits = {});

  // Runs the whole program; the first fault stops it.
  std::optional<Diagnostic> Run();
  // What was read as doing nothing and is worth telling ("$H" lines, M codes
  // without a meaning here, G41.1 read as G41).
  const std::vector<Diagnostic>& Notes() const { return notes_; }
  const Settings& State() const { return settings_; }

 private:
  // A subroutine call or an M98 subprogram.
  struct Frame {
    int returnLine = 0;
    int startLine = 0;        // M98: where each repeat starts
    int repeatsLeft = 0;      // M98: further runs of the subprogram
    bool parameters = false;  // O-call: the parameters have a frame of their own
    std::vector<std::pair<int, int64_t>> repeats;  // open "repeat" loops: line, runs left
  };

  // A fault at the line being run.
  struct Fault {
    int column = 0;
    std::string word;
    std::string message;
  };

  // interpreter.cpp
  void RunLine();
  void Execute(const CheckedBlock& block);
  void MachineFunctions(const CheckedBlock& block);
  // A tapping cycle's spindle: reversed at the bottom, as it was once out.
  void TapSpindle(MotionMode motion, bool atBottom);
  void Modes(const CheckedBlock& block);
  // The block's code of group with the words of letters it has, as a machine
  // function: the offsets a controller keeps ("G43 H2", "G55", "G92 Z5").
  void OffsetFunction(const CheckedBlock& block, Group group, std::string_view letters);
  void Note(const std::string& message);
  [[noreturn]] void Fail(const std::string& message, const Word* word = nullptr) const;

  // o_word_flow.cpp
  void Flow(const OWord& word);
  void Branch(const OWord& word, int from);
  void CallSubprogram(const CheckedBlock& block);
  void ReturnFromSubprogram();
  void EnterFrame(Frame frame);

  // motion.cpp
  void Motion(const CheckedBlock& block, MotionMode previousMotion, bool machineFrame);
  Vec3 Target(const CheckedBlock& block, bool machineFrame) const;
  SourceWords WordsOf(const CheckedBlock& block, MoveFrame frame) const;
  SourceWords PlaneArcWords(const CheckedBlock& block, const CanonMove& arc,
                            const Vec3& start) const;
  void Straight(CanonKind kind, const Vec3& end);
  void Arc(const CheckedBlock& block, MotionMode motion, const Vec3& end);
  double FeedFor(double length) const;
  void Emit(CanonMove move);

  // written_motion.cpp
  void WrittenMotion(const CheckedBlock& block, MotionMode motion);
  void Spline(const CheckedBlock& block, MotionMode motion, const Vec3& end);

  // canned_cycles.cpp
  void CannedCycle(const CheckedBlock& block, MotionMode motion, MotionMode previousMotion);

  // coordinate_systems.cpp
  double Offset(int axis) const;
  double& CoordinateSystemValue(int system, int axis);
  void SwitchUnits(LengthUnits units);
  void SelectCoordinateSystem(int system);
  void NonModal(const CheckedBlock& block, NonModalCode code);
  void Home(const CheckedBlock& block, NonModalCode code);
  void SetCoordinateSystem(const CheckedBlock& block);
  void SetAxisOffsets(const CheckedBlock& block, NonModalCode code);

  // system_values.cpp
  double Numbered(int number) const override;
  std::optional<double> Named(std::string_view name) const override;

  const ProgramText& source_;
  MoveSink& sink_;
  Limits limits_;
  OWordIndex index_;
  Settings settings_;
  Parameters parameters_;
  std::vector<Frame> frames_;
  std::vector<Diagnostic> notes_;
  SourceWords words_;  // of the block's next move, when the block itself makes it
  LexedLine lexed_;
  CheckedBlock block_;
  int line_ = 0;  // the line being run, from 0
  int next_ = 0;  // the line to run after it
  bool ended_ = false;
  bool started_ = false;  // a "%" or a word was met
  int64_t blocks_ = 0;
  int64_t moves_ = 0;
};
