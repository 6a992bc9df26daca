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

void Interpreter::Fail(const std::string& message, const Word* word) const {
  throw Stop{{line_ + 1, word != nullptr ? word->column : 0, word != nullptr ? word->Text() : "",
              message}};
}

void Interpreter::Note(const std::string& message) {
  notes_.push_back({line_ + 1, 0, "", message});
}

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
      line_ = static_cast<int>(source_.size()) - 1;
      sink_.End(0, line_ < 0 ? 0 : line_);
    }
  } catch (const Stop& stop) {
    return stop.diagnostic;
  }
  return std::nullopt;
}

void Interpreter::RunLine() {
  if (auto fault = LexLine(source_[line_], line_ + 1, parameters_, lexed_)) throw Stop{*fault};
  if (lexed_.percent) {
    // The first "%" opens the program, the next one ends it.
    if (started_) {
      ended_ = true;
      sink_.End(0, line_);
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
  if (auto fault = CheckBlock(lexed_.words, line_ + 1, settings_.motion, block_)) {
    throw Stop{*fault};
  }
  Execute(block_);
}

void Interpreter::Execute(const CheckedBlock& block) {
  MachineFunctions(block);
  Modes(block);
  const int nonModal = block.Code(Group::kNonModal);
  const int previousMotion = settings_.motion;
  if (block.Has(Group::kMotion)) settings_.motion = block.Code(Group::kMotion);
  if (nonModal >= 0 && nonModal != 40 && nonModal != 530) {
    NonModal(block, nonModal);
  } else {
    Motion(block, previousMotion, nonModal == 530);
  }
  const int stop = block.Code(Group::kStop);
  if (stop == 20 || stop == 300) {
    ended_ = true;
    sink_.End(stop / 10, line_);
  } else if (stop >= 0) {
    sink_.Function(CodeName('M', stop), line_);
  }
  if (block.Has(Group::kSubprogram)) {
    if (block.Code(Group::kSubprogram) == 980) {
      CallSubprogram(block);
    } else {
      ReturnFromSubprogram();
    }
  }
}

void Interpreter::MachineFunctions(const CheckedBlock& block) {
  if (block.Has(Group::kFeedMode)) settings_.feedMode = block.Code(Group::kFeedMode);
  if (const auto& f = block.Value('F')) settings_.feed = f->value;
  if (const auto& s = block.Value('S')) settings_.speed = s->value;
  if (const auto& t = block.Value('T')) settings_.selectedTool = static_cast<int>(t->value);
  const int toolChange = block.Code(Group::kToolChange);
  if (toolChange == 60) {
    settings_.tool = settings_.selectedTool;
    sink_.Function("T" + std::to_string(settings_.tool) + " M6", line_);
  } else if (toolChange == 610) {
    const auto& q = block.Value('Q');
    settings_.tool = settings_.selectedTool = q ? static_cast<int>(q->value) : 0;
  }
  if (block.Has(Group::kSpindle)) {
    settings_.spindle = block.Code(Group::kSpindle);
    std::string text = CodeName('M', settings_.spindle);
    if (settings_.spindle != 50) text += " S" + NumberText(settings_.speed);
    sink_.Function(text, line_);
  }
  if (block.Has(Group::kMist)) {
    settings_.mist = true;
    sink_.Function("M7", line_);
  }
  if (block.Has(Group::kCoolant)) {
    const bool flood = block.Code(Group::kCoolant) == 80;
    settings_.flood = flood;
    if (!flood) settings_.mist = false;
    sink_.Function(flood ? "M8" : "M9", line_);
  }
  for (const int code : block.otherM) {
    Note(CodeName('M', code) + " read as doing nothing");
  }
  if (block.Code(Group::kNonModal) == 40) {
    const auto& p = block.Value('P');
    if (!p) Fail("G4 without P (the dwell time)");
    sink_.Function("G4 P" + NumberText(p->value), line_);
  }
}

void Interpreter::Modes(const CheckedBlock& block) {
  if (block.Has(Group::kPlane)) settings_.plane = block.Code(Group::kPlane);
  if (block.Has(Group::kUnits)) SwitchUnits(block.Code(Group::kUnits) == 200);
  if (block.Has(Group::kCompensation)) {
    int code = block.Code(Group::kCompensation);
    if (code == 411 || code == 421) {
      Note(CodeName('G', code) + " read as " + CodeName('G', code - 1) +
           ": the tool radius is the window's");
      code -= 1;
    }
    settings_.compensation = code;
    if (code != 400 && settings_.plane != 170) {
      Note(CodeName('G', code) + ": cutter compensation outside the XY plane is not applied");
      code = 400;
    }
    sink_.Compensation(code / 10, line_);
  }
  if (block.Has(Group::kToolLength)) settings_.toolLength = block.Code(Group::kToolLength);
  if (block.Has(Group::kCoordSystem)) {
    const int code = block.Code(Group::kCoordSystem);
    // G54 .. G59 are 540 .. 590, G59.1 .. G59.3 follow them.
    SelectCoordinateSystem(code % 10 == 0 ? code / 10 - 53 : 6 + code % 10);
  }
  if (block.Has(Group::kDistance)) settings_.incremental = block.Code(Group::kDistance) == 910;
  if (block.Has(Group::kArcDistance)) {
    settings_.arcCentreAbsolute = block.Code(Group::kArcDistance) == 901;
  }
  if (block.Has(Group::kRetract)) settings_.retract = block.Code(Group::kRetract);
}
