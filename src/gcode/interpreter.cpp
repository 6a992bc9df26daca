// The run of a standard program and the order of execution within a block,
// as LinuxCNC documents it: feed mode, feed, speed, tool, tool change,
// spindle, coolant, dwell, plane, units, compensation, tool length,
// coordinate system, path control, distance mode, retract mode, then the
// non-modal codes (G10, G28, G30, G92), the motion and last the stops.
#include "gcode/interpreter.h"

#include <cmath>

#include "gcode/number_text.h"

namespace {

// Carries a fault out of the depths of a block to Run.
struct Stop {
  Diagnostic diagnostic;
};

}  // namespace

Interpreter::Interpreter(const ProgramText& source, MoveSink& sink, Limits limits)
    : source_(source), sink_(sink), limits_(limits), parameters_(*this) {
  index_.Build(source);
  frames_.emplace_back();
  // The home positions, offsets and G92 values start at 0, as LinuxCNC's do
  // without a parameter file; G54 is in force.
  parameters_.SetNumbered(5220, 1);
}

// Always throws, so callers may use a value right after testing for it. line_ counts from 0 but
// diagnostics from 1; without a word the column is 0.
void Interpreter::Fail(const std::string& message, const Word* word) const {
  throw Stop{{line_ + 1, word != nullptr ? word->column : 0, word != nullptr ? word->Text() : "",
              message}};
}

void Interpreter::Note(const std::string& message) {
  notes_.push_back({line_ + 1, 0, "", message});
}

// next_ already points past the line while that line runs, so code that sets next_ decides which
// line follows. blocks_ counts lines executed, not lines of text: 3 lines run 10 times cost 30.
// What the sink received before a fault is not taken back here.
std::optional<Diagnostic> Interpreter::Run() {
  try {
    next_ = 0;
    while (!ended_ && next_ < static_cast<int>(source_.size())) {
      line_ = next_++;
      if (++blocks_ > limits_.blocks) {
        Fail("the program ran more than " + std::to_string(limits_.blocks) +
             " lines: an endless loop or recursion? Nothing is run");
      }
      RunLine();
    }
    if (!ended_) {
      // A text that runs out without an end code still ends the sink, at its last line. An empty
      // text makes line_ -1, so 0 is passed instead.
      line_ = static_cast<int>(source_.size()) - 1;
      sink_.End(ProgramEnd::kEndOfText, line_ < 0 ? 0 : line_);
    }
  } catch (const Stop& stop) {
    return stop.diagnostic;
  }
  return std::nullopt;
}

// Values are read with the parameters as they stood before the line: with 1 in #1, the line #1=5
// G1 X#1 has X1. Lines with a percent sign, a Grbl command or an O word return before the
// assignments are reached.
void Interpreter::RunLine() {
  if (auto fault = LexLine(source_[line_], line_ + 1, parameters_, lexed_)) throw Stop{*fault};
  if (lexed_.percent) {
    // The first "%" opens the program, the next one ends it.
    if (started_) {
      ended_ = true;
      sink_.End(ProgramEnd::kEndOfText, line_);
    }
    started_ = true;
    return;
  }
  if (lexed_.grbl) {
    Note("Grbl command read as doing nothing: " + std::string(source_[line_]));
    return;
  }
  if (lexed_.oWord) {
    started_ = true;
    Flow(*lexed_.oWord);
    return;
  }
  // The assignments take effect once the whole line is read.
  for (const Assignment& assignment : lexed_.assignments) {
    if (assignment.number < 0) {
      if (Named(assignment.name)) {
        Fail("#<" + assignment.name + "> is read-only");
      }
      parameters_.SetNamed(assignment.name, assignment.value);
    } else if (assignment.number >= Parameters::kFirstReadOnly) {
      Fail("#" + std::to_string(assignment.number) + " is read-only");
    } else {
      parameters_.SetNumbered(assignment.number, assignment.value);
    }
  }
  if (lexed_.words.empty()) return;
  started_ = true;
  // settings_.motion is still the mode left by earlier blocks; Execute changes it only after the
  // check has passed.
  if (auto fault = CheckBlock(lexed_.words, line_ + 1, settings_.motion, block_)) {
    throw Stop{*fault};
  }
  Execute(block_);
}

// The calls fix the order of execution, whatever the order of the words. Modes come before motion
// so that G91 or G20 already rules the axis words of its own block, and stops come after it so
// that G0 X0 M30 moves before it ends.
void Interpreter::Execute(const CheckedBlock& block) {
  words_ = {};
  MachineFunctions(block);
  Modes(block);
  const std::optional<NonModalCode> nonModal = block.Get<NonModalCode>();
  const MotionMode previousMotion = settings_.motion;
  settings_.motion = block.Get<MotionMode>().value_or(settings_.motion);
  if (block.Has(Group::kMotion)) settings_.motionCode = block.Code(Group::kMotion);
  // Codes such as G10, G28 and G92 replace the motion of their block, though a G1 beside them
  // still becomes the mode in force. G4 was done in MachineFunctions and G53 is passed on as a
  // flag, so both go to Motion.
  if (nonModal && nonModal != NonModalCode::kDwell &&
      nonModal != NonModalCode::kMachineCoordinates) {
    NonModal(block, *nonModal);
  } else {
    Motion(block, previousMotion, nonModal == NonModalCode::kMachineCoordinates);
  }
  const std::optional<StopCode> stop = block.Get<StopCode>();
  if (stop == StopCode::kEnd || stop == StopCode::kEndAndRewind) {
    ended_ = true;
    sink_.End(stop == StopCode::kEnd ? ProgramEnd::kEnd : ProgramEnd::kEndAndRewind, line_);
  } else if (stop) {
    sink_.Function(CodeName('M', block.Code(Group::kStop)), line_);
  }
  if (const std::optional<SubprogramCode> subprogram = block.Get<SubprogramCode>()) {
    if (subprogram == SubprogramCode::kCall) {
      CallSubprogram(block);
    } else {
      ReturnFromSubprogram();
    }
  }
}

// F, S and T are stored first so that M6 and M3 in the same block see them: S1000 M3 reports the
// new speed wherever the S stands.
void Interpreter::MachineFunctions(const CheckedBlock& block) {
  settings_.feedMode = block.Get<FeedMode>().value_or(settings_.feedMode);
  if (const auto& f = block.Value('F')) settings_.feed = f->value;
  if (const auto& s = block.Value('S')) settings_.speed = s->value;
  if (const auto& t = block.Value('T')) settings_.selectedTool = static_cast<int>(t->value);
  const std::optional<ToolChangeCode> toolChange = block.Get<ToolChangeCode>();
  if (toolChange == ToolChangeCode::kChange) {
    // T alone only selects; the tool becomes current at M6, which may come blocks later.
    settings_.tool = settings_.selectedTool;
    sink_.Function("T" + std::to_string(settings_.tool) + " M6", line_);
  } else if (toolChange == ToolChangeCode::kSetCurrent) {
    const auto& q = block.Value('Q');
    settings_.tool = settings_.selectedTool = q ? static_cast<int>(q->value) : 0;
  }
  if (const std::optional<SpindleTurn> spindle = block.Get<SpindleTurn>()) {
    settings_.spindle = *spindle;
    std::string text = CodeName(*spindle);
    if (*spindle != SpindleTurn::kStopped) text += " S" + NumberText(settings_.speed);
    sink_.Function(text, line_);
  }
  if (block.Has(Group::kMist)) {
    settings_.mist = true;
    sink_.Function("M7", line_);
  }
  if (const std::optional<CoolantCode> coolant = block.Get<CoolantCode>()) {
    const bool flood = coolant == CoolantCode::kFlood;
    settings_.flood = flood;
    // M9 ends mist as well as flood, while M8 leaves mist as it was. M7 is handled above, so M9
    // wins in a block with both.
    if (!flood) settings_.mist = false;
    sink_.Function(flood ? "M8" : "M9", line_);
  }
  for (const int code : block.otherM) {
    Note(CodeName('M', code) + " read as doing nothing");
  }
  if (block.Get<NonModalCode>() == NonModalCode::kDwell) {
    const auto& p = block.Value('P');
    if (!p) Fail("G4 without P (the dwell time)");
    sink_.Function("G4 P" + NumberText(p->value), line_);
  }
}

// Words appear in the order of letters, not as written, and absent ones are skipped.
void Interpreter::OffsetFunction(const CheckedBlock& block, Group group, std::string_view letters) {
  std::string text = CodeName('G', block.Code(group));
  for (const char letter : letters) {
    if (const std::optional<Word>& word = block.Value(letter)) {
      text += ' ';
      text += letter;
      text += ExactNumber(word->value);
    }
  }
  sink_.Function(text, line_);
}

// The inequality with atBottom reverses the turn: G84 gives clockwise going in and
// counterclockwise at the bottom, G74 the opposite. settings_.spindle keeps the program's own
// spindle state.
void Interpreter::TapSpindle(MotionMode motion, bool atBottom) {
  // A right-hand tap (G84) turns clockwise going in; a left-hand one (G74)
  // the other way.
  const bool clockwise = (motion == MotionMode::kRightTap) != atBottom;
  sink_.Function(CodeName(clockwise ? SpindleTurn::kClockwise : SpindleTurn::kCounterClockwise) +
                     " S" + NumberText(settings_.speed),
                 line_);
}

// The plane is set before compensation, which tests it, and the units before the coordinate
// system, so that the offsets exchanged there are already in the new units.
void Interpreter::Modes(const CheckedBlock& block) {
  settings_.plane = block.Get<Plane>().value_or(settings_.plane);
  if (const std::optional<LengthUnits> units = block.Get<LengthUnits>()) SwitchUnits(*units);
  if (const std::optional<CompensationSide> side = block.Get<CompensationSide>()) {
    const int written = block.Code(Group::kCompensation);
    // CodeOf gives the code of the mode's first row, so a difference means that another code for
    // the same side was written.
    if (written != CodeOf(*side)) {
      Note(CodeName('G', written) + " read as " + CodeName(*side) +
           ": the tool radius is the window's");
    }
    // The setting keeps the side the program asked for, even when the sink is told that
    // compensation is off.
    settings_.compensation = *side;
    CompensationSide applied = *side;
    if (applied != CompensationSide::kOff && settings_.plane != Plane::kXY) {
      Note(CodeName(applied) + ": cutter compensation outside the XY plane is not applied");
      applied = CompensationSide::kOff;
    }
    sink_.Compensation(applied, line_);
  }
  settings_.toolLength = block.Get<ToolLengthOffset>().value_or(settings_.toolLength);
  if (block.Has(Group::kToolLength)) OffsetFunction(block, Group::kToolLength, "H");
  if (const std::optional<CoordinateSystem> system = block.Get<CoordinateSystem>()) {
    // The tool stays where it is and its coordinates change: at X10 in a system with offset 0,
    // choosing one with offset 100 makes it X-90.
    SelectCoordinateSystem(static_cast<int>(*system));
    OffsetFunction(block, Group::kCoordSystem, "");
  }
  settings_.distance = block.Get<DistanceMode>().value_or(settings_.distance);
  settings_.arcDistance = block.Get<ArcDistanceMode>().value_or(settings_.arcDistance);
  settings_.retract = block.Get<RetractMode>().value_or(settings_.retract);
}
