#include "export/gcode_writer.h"

#include <charconv>
#include <cmath>
#include <set>

#include "export/coordinate_text.h"

namespace {

constexpr double kMaxFeed = 100000;
constexpr size_t kMaxCommentText = 64;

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

std::string UnitName(int32_t stepsPerUnit) {
  if (stepsPerUnit == 100) return "mm";
  if (stepsPerUnit == 39) return "inch";
  return "units";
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

// The feed with up to three decimals and always a point: "300.0", "12.5".
std::string FeedText(double feed) {
  const auto thousandths = static_cast<int64_t>(std::llround(feed * 1000));
  std::string text = std::to_string(thousandths / 1000) + ".";
  std::string fraction = std::to_string(thousandths % 1000);
  fraction.insert(0, 3 - fraction.size(), '0');
  while (fraction.size() > 1 && fraction.back() == '0') fraction.pop_back();
  return text + fraction;
}

class Writer {
 public:
  Writer(const ToolPath& path, const ProgramText& lines, const ExportOptions& options)
      : lines_(lines), stepsPerUnit_(path.StepsPerUnit() > 0 ? path.StepsPerUnit() : 1) {
    feed_ = options.feed > 0 ? options.feed : DefaultFeed(stepsPerUnit_);
  }

  std::string text;

  void Comment(const std::string& comment) { text += "(" + comment + ")\n"; }

  std::string Units(int64_t steps) const { return UnitsText(steps, stepsPerUnit_); }

  // A move's end: X and Y in steps, Z in whole units.
  std::string EndWords(const Point3& end) const {
    return " X" + Units(end.X) + " Y" + Units(end.Y) + " Z" + Units(int64_t{end.Z} * stepsPerUnit_);
  }

  // Writes one block: the motion code, its words, the feed on the first
  // block, and a comment.
  void Block(const std::string& code, const std::string& words, const std::string& comment) {
    text += code + words;
    if (!feedWritten_) {
      text += " F" + FeedText(feed_);
      feedWritten_ = true;
    }
    text += " (" + comment + ")\n";
  }

  void Move(const PathMove& move) {
    const std::string comment = LineComment(move.Line);
    // An arc of no radius (R 0 or less, or a centre on its start or end) is
    // no arc to a controller; its few steps end where a straight move does.
    const Point2 start{move.Start.X, move.Start.Y}, end{move.End.X, move.End.Y};
    if (move.Kind == MoveKind::kLine || move.Radius <= 0 || move.Center == start ||
        move.Center == end) {
      Block("G01", EndWords(move.End), comment);
      return;
    }
    const std::string code = move.Clockwise ? "G02" : "G03";
    const std::string centre = " I" + Units(int64_t{move.Center.X} - move.Start.X) + " J" +
                               Units(int64_t{move.Center.Y} - move.Start.Y);
    // An arc whose end the traced point missed went once round the whole
    // circle first: a full circle back to its start, then the arc.
    if (ExtraTurn(move)) Block(code, EndWords(move.Start) + centre, comment);
    Block(code, EndWords(move.End) + centre, comment);
  }

 private:
  std::string LineComment(int32_t line) const {
    if (line < 0 || static_cast<size_t>(line) >= lines_.size()) return "end of program";
    return CommentText(lines_[static_cast<size_t>(line)]);
  }

  const ProgramText& lines_;
  int32_t stepsPerUnit_;
  double feed_ = 0;
  bool feedWritten_ = false;
};

}  // namespace

double DefaultFeed(int32_t stepsPerUnit) {
  return stepsPerUnit == 39 ? 12 : 300;
}

bool ParseFeed(const std::string& text, double& feed) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || last != end || !(value > 0) || value > kMaxFeed) return false;
  feed = value;
  return true;
}

std::string WriteGCode(const ToolPath& path, const ProgramText& lines, std::string_view programName,
                       const ExportOptions& options) {
  Writer out(path, lines, options);
  const int32_t stepsPerUnit = path.StepsPerUnit() > 0 ? path.StepsPerUnit() : 1;
  const int32_t toolRadius = path.Moves().empty() ? 0 : path.Moves().front().ToolRadius;
  out.Comment("Tool path of " + CommentText(programName) + " as simulated by Tarnivo");
  out.Comment("tool radius " + out.Units(toolRadius) + " " + UnitName(stepsPerUnit) +
              ", correction " + SideText(path) +
              ": the path of the tool centre, already compensated");
  for (const std::string& note : options.notes) out.Comment(CommentText(note));
  if (stepsPerUnit == 100) {
    out.Comment("millimetres, 100 steps a mm");
    out.text += "G90 G17 G21\n";
  } else if (stepsPerUnit == 39) {
    out.Comment("inches, 39 steps an inch");
    out.text += "G90 G17 G20\n";
  } else {
    out.Comment("the program's own units, 1 step a unit, no unit word");
    out.text += "G90 G17\n";
  }
  // The simulated run starts with the tool at rest; so does the export.
  if (!path.Moves().empty()) {
    out.Block("G01", out.EndWords(path.Moves().front().Start), "rest position");
  }
  for (const PathMove& move : path.Moves()) {
    if (MakesMotion(move)) out.Move(move);
  }
  out.text += "M02\n";
  return out.text;
}
