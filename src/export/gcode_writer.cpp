#include "export/gcode_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "export/arc_centre_words.h"
#include "export/coordinate_text.h"
#include "export/program_moves.h"

namespace {

constexpr double kMaxFeed = 100000;
constexpr size_t kMaxCommentText = 64;
// How far, in steps, a standard arc's written centre may move to have both
// written ends on its circle: the three points are each within half a step
// of the source's, which moves the bisector's centre by a few steps unless
// the chord is short.
constexpr int64_t kMostCentreShift = 4;
// How far, in half steps, a compensated arc may begin off its circle before
// a straight move takes the tool onto it first: within a controller's
// tolerance (LinuxCNC: 0.028 mm) the arc stays one block.
constexpr int64_t kOffCircleHalfSteps = 5;
// A standard program's coordinates are written with at most this many
// decimals, however many its source gives.
constexpr int kMostDecimals = 6;
// How far, in steps, the end of an uncompensated move may lie from its
// block's programmed end and still be it: the circle stepper ends an arc
// within a step or two of it.
constexpr double kProgrammedSteps = 4;
// Written coordinates this close, in steps, are the same; a coordinate from
// the steps is the one written before within half a step.
constexpr double kSameSteps = 1e-6;
constexpr double kSameStep = 0.5;
// How far, in steps, the centre the tool turned about may lie from the
// programmed one and still be it (the stepper meets the circle within a
// step or two).
constexpr double kCentreSteps = 2;

// Text that can stand inside a "( )" comment: no parentheses, control
// characters or bytes outside ASCII.
std::string CommentText(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  std::string safe;
  for (const char c : text.substr(0, kMaxCommentText)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '(') {
      safe += '[';
    } else if (c == ')') {
      safe += ']';
    } else if (byte < 32 || byte > 126) {
      safe += '?';
    } else {
      safe += c;
    }
  }
  if (text.size() > kMaxCommentText) safe += "...";
  return safe;
}

std::string SideText(const std::set<int8_t>& sides) {
  if (sides.empty()) return "none";
  if (sides.size() == 2) return "left and right";
  return *sides.begin() < 0 ? "left, G41" : "right, G42";
}

std::string SideText(const ToolPath& path) {
  std::set<int8_t> sides;
  for (const PathMove& move : path.Moves()) {
    if (move.Side != 0) sides.insert(move.Side);
  }
  return SideText(sides);
}

// A tool that cuts: its name, the radius the run gave it and the sides of
// the correction it cut with.
struct CuttingTool {
  std::string name;
  int32_t radius = 0;
  std::set<int8_t> sides;
};

// The tool number of a tool change ("T2 M6": "T2"), or "" for another
// function.
std::string ToolOf(const std::string& function) {
  const size_t change = function.find(" M6");
  if (function.empty() || function.front() != 'T' || change == std::string::npos) return "";
  return function.substr(0, change);
}

// The tools that cut, in the order they first cut: each cutting move's tool
// is the one the last tool change before its line put in the spindle. Empty
// when the program changes no tool.
std::vector<CuttingTool> CuttingTools(const ToolPath& path, const ProgramOrigins& origins) {
  std::vector<CuttingTool> tools;
  std::string tool = "the tool in the spindle at the start";
  size_t next = 0;
  bool changes = false;
  for (const PathMove& move : path.Moves()) {
    for (; next < origins.functions.size() && origins.functions[next].beforeLine <= move.Line;
         ++next) {
      if (std::string name = ToolOf(origins.functions[next].text); !name.empty()) {
        tool = "tool " + name;
        changes = true;
      }
    }
    if (!move.Cutting || move.Rest) continue;
    auto known = std::find_if(tools.begin(), tools.end(),
                              [&](const CuttingTool& cutting) { return cutting.name == tool; });
    if (known == tools.end()) known = tools.insert(tools.end(), {tool, move.ToolRadius, {}});
    if (move.Side != 0) known->sides.insert(move.Side);
  }
  if (!changes) tools.clear();
  return tools;
}

// Whether the program probes: its moves may depend on where the probe stops.
bool Probes(const ProgramOrigins& origins) {
  return std::any_of(origins.written.begin(), origins.written.end(),
                     [](const WrittenBlock& block) { return block.text.rfind("G38", 0) == 0; });
}

// The feed with up to four decimals and always a point: "300.0", "12.5".
std::string FeedText(double feed) {
  const auto units = static_cast<int64_t>(std::llround(feed * 10000));
  std::string text = std::to_string(units / 10000) + ".";
  std::string fraction = std::to_string(units % 10000);
  fraction.insert(0, 4 - fraction.size(), '0');
  while (fraction.size() > 1 && fraction.back() == '0') fraction.pop_back();
  return text + fraction;
}

class Writer {
 public:
  Writer(const ToolPath& path, const ProgramText& lines, const ProgramOrigins& origins,
         const ExportOptions& options)
      : path_(path),
        lines_(lines),
        origins_(origins),
        options_(options),
        stepsPerUnit_(path.StepsPerUnit() > 0 ? path.StepsPerUnit() : 1),
        standard_(origins.standard) {
    SetUnit(ProgramUnit(path, origins));
    for (const LineOrigin& origin : origins.lines) {
      sourceDecimals_ = std::max(sourceDecimals_, std::min<int>(origin.decimals, kMostDecimals));
    }
  }

  std::string Write(std::string_view programName) {
    Header(programName);
    if (!standard_ && !path_.Moves().empty()) {
      // The simulated run starts with the tool at rest; so does the export.
      const Point3 rest = path_.Moves().front().Start;
      Block("G01", EndWords({rest.X, rest.Y, Saturate32(int64_t{rest.Z} * stepsPerUnit_)}),
            "rest position");
    }
    ForEachProgramMove(path_, standard_, [this](const ProgramMove& move) { Move(move); });
    Functions(INT32_MAX);
    // A standard program ends as its source does.
    text_ += standard_ && origins_.end == "M30" ? "M30\n" : "M02\n";
    return text_;
  }

 private:
  void Comment(const std::string& comment) { text_ += "(" + comment + ")\n"; }

  void SetUnit(LengthUnit unit) {
    unit_ = unit;
    scale_ = ExportScale(path_, standard_, unit);
    fallbackFeed_ = options_.feed > 0 ? options_.feed : DefaultFeed(unit);
  }

  std::string Number(int64_t steps) const {
    return TicksText(Ticks(steps, scale_), scale_.decimals);
  }

  std::string UnitWord() const {
    if (unit_ == LengthUnit::kMillimetre) return " G21";
    if (unit_ == LengthUnit::kInch) return " G20";
    return "";
  }

  void Header(std::string_view programName) {
    const int32_t toolRadius = path_.Moves().empty() ? 0 : path_.Moves().front().ToolRadius;
    Comment("Tool path of " + CommentText(programName) + " as simulated by Tarnivo");
    const std::vector<CuttingTool> tools =
        standard_ ? CuttingTools(path_, origins_) : std::vector<CuttingTool>{};
    if (tools.empty()) {
      Comment("tool radius " + Number(toolRadius) + " " + UnitName(unit_) + ", correction " +
              SideText(path_) + ": the path of the tool centre, already compensated");
    }
    for (const CuttingTool& tool : tools) {
      Comment(tool.name + " cuts with radius " + Number(tool.radius) + " " + UnitName(unit_) +
              ", correction " + SideText(tool.sides) + ": the path of its centre");
    }
    for (const std::string& note : options_.notes) Comment(CommentText(note));
    if (standard_ && Probes(origins_)) {
      Comment("the probes [G38.x] were taken to reach their targets: a move the program");
      Comment("computes from where a probe stops is written for that, not for the part");
    }
    if (standard_) {
      Comment("source " + CommentText(programName) +
              ": its rapids, feeds and machine functions, in its units");
      Comment(std::string(unit_ == LengthUnit::kInch ? "inches" : "millimetres") + ", " +
              std::to_string(scale_.decimals) + " decimals, from " + std::to_string(stepsPerUnit_) +
              " steps a " + (StepUnit(stepsPerUnit_) == LengthUnit::kInch ? "inch" : "mm"));
      text_ += "G90 G17" + UnitWord() + " G40 G94\n";
      return;
    }
    if (unit_ == LengthUnit::kMillimetre) {
      Comment("millimetres, 100 steps a mm");
    } else if (unit_ == LengthUnit::kInch) {
      Comment("inches, 39 steps an inch");
    } else {
      Comment("the program's own units, 1 step a unit, no unit word");
    }
    text_ += "G90 G17" + UnitWord() + "\n";
  }

  // " X.. Y.. Z..": X and Y in steps, Z in steps at the machine's resolution.
  std::string EndWords(const Point3& end) const {
    return " X" + Number(end.X) + " Y" + Number(end.Y) + " Z" + Number(end.Z);
  }

  // One block: the motion code, its words, the feed where it is written, and
  // a comment.
  void Block(const std::string& code, const std::string& words, const std::string& comment,
             double feed = 0) {
    text_ += code + words;
    if (!standard_ && !feedWritten_) {
      text_ += " F" + FeedText(fallbackFeed_);
      feedWritten_ = true;
    } else if (standard_ && feed > 0 && (!feedWritten_ || feed != lastFeed_)) {
      text_ += " F" + FeedText(feed);
      lastFeed_ = feed;
      feedWritten_ = true;
    }
    text_ += " (" + comment + ")\n";
  }

  // The machine functions that precede Tarnivo line beforeLine, not yet
  // written.
  void Functions(int32_t beforeLine) {
    const std::vector<MachineFunction>& functions = origins_.functions;
    for (; nextFunction_ < functions.size() && functions[nextFunction_].beforeLine <= beforeLine;
         ++nextFunction_) {
      const MachineFunction& function = functions[nextFunction_];
      text_ += CommentText(function.text) + " (" + SourceComment(function.sourceLine) + ")\n";
    }
  }

  void Move(const ProgramMove& move) {
    std::string comment = LineComment(move.line);
    if (standard_) {
      Functions(move.line);
      const LengthUnit unit = SourceUnit(origins_, move.line, unit_);
      if (unit != unit_) {
        SetUnit(unit);
        feedWritten_ = false;  // a feed is in the units in force
        text_ += UnitWord().substr(1) + "\n";
      }
      StandardMove(move, comment);
      return;
    }
    const double feed = move.feed > 0 ? move.feed : fallbackFeed_;
    if (move.kind != ProgramMove::Kind::kArc) {
      const bool rapid = move.kind == ProgramMove::Kind::kRapid;
      Block(rapid ? "G00" : "G01", EndWords(move.end), comment, rapid ? 0 : feed);
      return;
    }
    // I and J from the start as written to the centre as written, so that
    // the controller's centre is the written one to the last decimal.
    const TickPoint start{Ticks(move.start.X, scale_), Ticks(move.start.Y, scale_)};
    const TickPoint centre{Ticks(move.center.X, scale_), Ticks(move.center.Y, scale_)};
    const std::string centreWords = " I" + TicksText(centre.x - start.x, scale_.decimals) + " J" +
                                    TicksText(centre.y - start.y, scale_.decimals);
    Block(move.clockwise ? "G02" : "G03", EndWords(move.end) + centreWords, comment, feed);
  }

  // "G91 " or "G90 " where a block needs the other distance mode than the
  // one in force, which it then sets; "" otherwise.
  std::string Mode(bool incremental) {
    if (incremental == incremental_) return "";
    incremental_ = incremental;
    return incremental ? "G91 " : "G90 ";
  }

  // Steps of the record in a unit of the export's units in force.
  double StepsPerWrittenUnit() const {
    const StepScale unit = ScaleFor(stepsPerUnit_, unit_, 0);
    return static_cast<double>(unit.den) / static_cast<double>(unit.num);
  }

  // A move of a standard program, written as its source block gives it:
  // only the axes the block names or the path moves; where the tool follows
  // the programmed end, that end as programmed, to the block's decimals
  // when it writes more than the export's; G53, G28 and G30 as such.
  void StandardMove(const ProgramMove& move, const std::string& comment) {
    const LineOrigin* origin = origins_.Of(move.line);
    const MoveFrame frame = origin != nullptr ? origin->frame : MoveFrame::kWork;
    const int64_t end[3] = {move.end.X, move.end.Y, move.end.Z};
    const bool uncompensated = move.side == 0;
    const int decimals = std::max(scale_.decimals, sourceDecimals_);
    const StepScale scale = ScaleFor(stepsPerUnit_, unit_, decimals);
    const double power = static_cast<double>(PowerOfTen(decimals));
    const double stepsPerUnit = StepsPerWrittenUnit();
    int64_t ticks[3];
    double steps[3];
    bool programmed[3];
    for (int axis = 0; axis < 3; ++axis) {
      const auto index = static_cast<size_t>(axis);
      programmed[axis] =
          origin != nullptr && frame != MoveFrame::kMachine &&
          std::fabs(origin->end[index] * stepsPerUnit - static_cast<double>(end[axis])) <=
              (uncompensated ? kProgrammedSteps : 0.5);
      ticks[axis] =
          programmed[axis] ? std::llround(origin->end[index] * power) : Ticks(end[axis], scale);
      steps[axis] = static_cast<double>(ticks[axis]) / power * stepsPerUnit;
    }
    const double feed = move.feed > 0 ? move.feed : fallbackFeed_;
    // The moves a block written before makes by itself: the G28 or G30
    // block's move to home, and those of a spline, a rigid tap, ...
    if (frame == MoveFrame::kHomeReached || (frame == MoveFrame::kWrittenRest && uncompensated)) {
      for (int axis = 0; axis < 3; ++axis) written_[axis] = steps[axis];
      return;
    }
    if (const WrittenBlock* block = origins_.WrittenAt(move.line);
        frame == MoveFrame::kWritten && uncompensated && block != nullptr) {
      // A spindle-synchronised move's feed is the spindle's.
      const bool synchronised = block->text.rfind("G33", 0) == 0;
      Block(Mode(false) + block->text, "", comment, synchronised ? 0 : feed);
      // An arc written in its own plane leaves the export's.
      if (block->text.rfind("G18", 0) == 0 || block->text.rfind("G19", 0) == 0) text_ += "G17\n";
      for (int axis = 0; axis < 3; ++axis) written_[axis] = steps[axis];
      return;
    }
    const bool arc = move.kind == ProgramMove::Kind::kArc;
    const bool home = frame == MoveFrame::kHome || frame == MoveFrame::kSecondHome;
    // A G91 block moves by increments, G28 and G30 by their words as written;
    // G53 is absolute whatever the mode.
    const bool incremental =
        origin != nullptr && origin->incremental && frame != MoveFrame::kMachine;
    const auto at = [&](int axis) { return std::llround(written_[axis] / stepsPerUnit * power); };
    std::string words, absoluteWords;
    // The axes a G53 block does not name but the compensated path moves: in
    // the coordinates in force, in a move of their own once the G53 move is
    // made (a retract first, then the move aside).
    std::string workWords;
    for (int axis = 0; axis < 3; ++axis) {
      const bool named = origin != nullptr && (origin->axes & kAxisBit[axis]) != 0;
      // A value from the steps moved only where it left the step of the
      // value written before, which may lie between steps.
      const bool moved =
          programmed[axis] ? std::fabs(steps[axis] - written_[axis]) > kSameSteps
                           : std::fabs(static_cast<double>(end[axis]) - written_[axis]) > kSameStep;
      if (!named && !moved && !(arc && axis < 2)) {
        steps[axis] = written_[axis];
        continue;
      }
      // G28 and G30 go home on the axes they name alone.
      if (home && !named) continue;
      const std::string letter(1, "XYZ"[axis]);
      absoluteWords += " " + letter + TicksText(ticks[axis], decimals);
      std::string& to = frame == MoveFrame::kMachine && !named ? workWords : words;
      to += " " + letter;
      if ((frame == MoveFrame::kMachine || (home && incremental)) && named) {
        to += TicksText(std::llround(origin->end[static_cast<size_t>(axis)] * power), decimals);
      } else {
        to += TicksText(incremental ? ticks[axis] - at(axis) : ticks[axis], decimals);
      }
    }
    const bool rapid = move.kind == ProgramMove::Kind::kRapid;
    if (!arc) {
      // A block that moves no axis writes no move.
      if (words.empty() && !home) return;
      std::string code = rapid ? "G00" : "G01";
      if (frame == MoveFrame::kMachine) code = "G53 " + code;
      if (home) code = frame == MoveFrame::kHome ? "G28" : "G30";
      Block(Mode(incremental) + code, words, comment, rapid || home ? 0 : feed);
      if (!workWords.empty()) Block(rapid ? "G00" : "G01", workWords, comment, rapid ? 0 : feed);
      for (int axis = 0; axis < 3; ++axis) written_[axis] = steps[axis];
      return;
    }
    // The arc from where the last block left the tool, as written, to its
    // end, about the programmed centre where the tool turned about it.
    TickPoint start{at(0), at(1)};
    const TickPoint endPoint{ticks[0], ticks[1]};
    TickPoint centre{Ticks(move.center.X, scale), Ticks(move.center.Y, scale)};
    if (origin != nullptr &&
        std::fabs(origin->centre[0] * stepsPerUnit - static_cast<double>(move.center.X)) <=
            kCentreSteps &&
        std::fabs(origin->centre[1] * stepsPerUnit - static_cast<double>(move.center.Y)) <=
            kCentreSteps) {
      centre = {std::llround(origin->centre[0] * power), std::llround(origin->centre[1] * power)};
    }
    // The source's arc has both ends on one circle; so has the written one.
    const ArcWords written = WrittenArc(start, endPoint, centre, kMostCentreShift * Ticks(1, scale),
                                        kOffCircleHalfSteps * Ticks(1, scale) / 2);
    centre = written.centre;
    bool arcIncremental = incremental;
    if (written.onCircle) {
      start = *written.onCircle;
      Block(Mode(false) + "G01",
            " X" + TicksText(start.x, decimals) + " Y" + TicksText(start.y, decimals), comment,
            feed);
      // The increments were from where the tool stood before.
      arcIncremental = false;
      words = absoluteWords;
    }
    words += " I" + TicksText(centre.x - start.x, decimals) + " J" +
             TicksText(centre.y - start.y, decimals);
    Block(Mode(arcIncremental) + (move.clockwise ? "G02" : "G03"), words, comment, feed);
    for (int axis = 0; axis < 3; ++axis) written_[axis] = steps[axis];
  }

  std::string SourceComment(int32_t sourceLine) const {
    if (sourceLine < 0 || static_cast<size_t>(sourceLine) >= origins_.source.size()) {
      return "end of program";
    }
    return "line " + std::to_string(int64_t{sourceLine} + 1) + ": " +
           CommentText(origins_.source[static_cast<size_t>(sourceLine)]);
  }

  std::string LineComment(int32_t line) const {
    if (const LineOrigin* origin = origins_.Of(line); standard_ && origin != nullptr) {
      return SourceComment(origin->sourceLine);
    }
    if (line < 0 || static_cast<size_t>(line) >= lines_.size()) return "end of program";
    return CommentText(lines_[static_cast<size_t>(line)]);
  }

  const ToolPath& path_;
  const ProgramText& lines_;
  const ProgramOrigins& origins_;
  const ExportOptions& options_;
  int32_t stepsPerUnit_;
  bool standard_;
  LengthUnit unit_ = LengthUnit::kNone;
  StepScale scale_;
  double fallbackFeed_ = 0;
  bool feedWritten_ = false;
  double lastFeed_ = 0;
  size_t nextFunction_ = 0;
  int sourceDecimals_ = 0;    // the most decimals of the source's axis words
  bool incremental_ = false;  // G91 in force in the export
  // Where the blocks written so far leave the tool, in the record's steps:
  // a standard program starts where the controller stands, taken as 0.
  double written_[3] = {0, 0, 0};
  std::string text_;
};

}  // namespace

double DefaultFeed(LengthUnit unit) {
  return unit == LengthUnit::kInch ? 12 : 300;
}

bool ParseFeed(const std::string& text, double& feed) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || last != end || !(value > 0) || value > kMaxFeed) return false;
  feed = value;
  return true;
}

bool NeedsFeed(const ToolPath& path, const ProgramOrigins& origins) {
  bool needs = false;
  ForEachProgramMove(path, origins.standard, [&](const ProgramMove& move) {
    needs = needs || (move.kind != ProgramMove::Kind::kRapid && move.feed <= 0);
  });
  return needs;
}

std::string WriteGCode(const ToolPath& path, const ProgramText& lines,
                       const ProgramOrigins& origins, std::string_view programName,
                       const ExportOptions& options) {
  return Writer(path, lines, origins, options).Write(programName);
}
