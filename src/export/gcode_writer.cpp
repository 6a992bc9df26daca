#include "export/gcode_writer.h"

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

std::string SideText(const ToolPath& path) {
  std::set<int8_t> sides;
  for (const PathMove& move : path.Moves()) {
    if (move.Side != 0) sides.insert(move.Side);
  }
  if (sides.empty()) return "none";
  if (sides.size() == 2) return "left and right";
  return *sides.begin() < 0 ? "left, G41" : "right, G42";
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
    text_ += "M02\n";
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
    Comment("tool radius " + Number(toolRadius) + " " + UnitName(unit_) + ", correction " +
            SideText(path_) + ": the path of the tool centre, already compensated");
    for (const std::string& note : options_.notes) Comment(CommentText(note));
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
    }
    const double feed = move.feed > 0 ? move.feed : fallbackFeed_;
    if (move.kind != ProgramMove::Kind::kArc) {
      const bool rapid = move.kind == ProgramMove::Kind::kRapid;
      Block(rapid ? "G00" : "G01", EndWords(move.end), comment, rapid ? 0 : feed);
      return;
    }
    // I and J from the start as written to the centre as written, so that
    // the controller's centre is the written one to the last decimal.
    TickPoint start{Ticks(move.start.X, scale_), Ticks(move.start.Y, scale_)};
    TickPoint centre{Ticks(move.center.X, scale_), Ticks(move.center.Y, scale_)};
    if (standard_) {
      // The source's arc has both ends on one circle; so has the written one.
      const TickPoint end{Ticks(move.end.X, scale_), Ticks(move.end.Y, scale_)};
      const ArcWords arc = WrittenArc(start, end, centre, kMostCentreShift * Ticks(1, scale_),
                                      kOffCircleHalfSteps * Ticks(1, scale_) / 2);
      centre = arc.centre;
      if (arc.onCircle) {
        start = *arc.onCircle;
        Block("G01",
              " X" + TicksText(start.x, scale_.decimals) + " Y" +
                  TicksText(start.y, scale_.decimals) + " Z" + Number(move.start.Z),
              comment, feed);
      }
    }
    const std::string centreWords = " I" + TicksText(centre.x - start.x, scale_.decimals) + " J" +
                                    TicksText(centre.y - start.y, scale_.decimals);
    Block(move.clockwise ? "G02" : "G03", EndWords(move.end) + centreWords, comment, feed);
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
