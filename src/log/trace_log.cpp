// The records of the trace log, each in its exact layout. Every line ends with
// CR LF; each writer below is one group.
#include <string>

#include "base/format.h"
#include "core/machine.h"
#include "log/log_name.h"
#include "log/records.h"
#include "motion/moves.h"

namespace {

// A number right after another in its field of the given width: when the
// number fills the field, a blank still parts it from the one before.
std::string NextField(int64_t value, int width) {
  // With width 6, 1234 comes back padded and unchanged, while -12345 already fills six characters
  // and gets a blank in front, making seven.
  std::string text = FormatInt(value, width);
  if (text.front() != ' ') text.insert(0, 1, ' ');
  return text;
}

}  // namespace

// LivePass is not tested here, so the scale is logged whichever pass is running.
void Machine::LogScale() {
  Log.Write("OffSetX:" + FormatInt(OffSetX));
  Log.Write(kLineEnd);
  Log.Write("OffSetY:" + FormatInt(OffSetY));
  Log.Write(kLineEnd);
  // The scale always uses a point, whatever the regional settings.
  Log.Write("Scale  :" + FormatFixed(Scale, 6, 3, '.'));
  Log.Write(kLineEnd);
  Log.EndGroup();
}

void Machine::LogProgramLine() {
  if (!LivePass) return;
  Log.Write(kLineEnd);
  Log.Write(CurrentLine);
  Log.Write(kLineEnd);
  Log.EndGroup();
}

void Machine::LogBlock(std::string_view label, const BlockRec& block) {
  if (!LivePass) return;
  Log.Write(label);
  const uint8_t letter = block.Letter();
  // A letter of 127 or above becomes "?", which keeps this field to a single ASCII byte.
  Log.Write(letter >= 127 ? std::string("?") : std::string(1, static_cast<char>(letter)));
  Log.Write(":" + FormatIntDigits(block.Number(), 3) + " X:" + FormatInt(block.X, 6) +
            " Y:" + FormatInt(block.Y, 6) + " Z:" + FormatInt(block.Z, 3) +
            " m:" + FormatFixed(block.Angle, 9, 12, DecimalSeparator));
  Log.Write(kLineEnd);
  Log.EndGroup();
}

void Machine::LogLineTo(const Point3& from, Point2 target, int32_t zEnd) {
  if (!LivePass) return;
  // These are distances from the start, not coordinates. Widening to 64 bits before subtracting
  // keeps them exact: from -2000000000 to 2000000000 gives 4000000000, which 32 bits cannot hold.
  Log.Write("LineTo:" + FormatInt(int64_t{target.X} - from.X, 6) +
            NextField(int64_t{target.Y} - from.Y, 6) + NextField(int64_t{zEnd} - from.Z, 3));
  Log.Write(kLineEnd);
  Log.EndGroup();
}

std::string PenPosRecord(const Point3& pos) {
  // Returns the text instead of writing it, so LogCircleEnd can put it in one group with its
  // not-found lines and WritePenPos can pass another point.
  return "PenPos:" + FormatInt(pos.X, 6) + NextField(pos.Y, 6) + NextField(pos.Z, 3) + "\r\n";
}

void Machine::LogPenPos() {
  if (!LivePass) return;
  Log.Write(PenPosRecord(PenPos));
  Log.EndGroup();
}

void Machine::LogCircleStart(const Point3& from, const ArcMove& arc) {
  if (!LivePass) return;
  // Widened before negating, because -2147483648 has no positive counterpart in 32 bits.
  const int64_t corrMagnitude = CorrOffset < 0 ? -int64_t{CorrOffset} : int64_t{CorrOffset};
  Log.Write("Circle:" + FormatInt(from.X, 6) + NextField(from.Y, 6) + " to " +
            FormatInt(arc.target.X, 6) + NextField(arc.target.Y, 6) +
            " KR:" + FormatInt(arc.radius) + " DR:" + FormatInt(corrMagnitude));
  Log.Write(kLineEnd);
  Log.Write("Center:" + FormatInt(arc.center.X, 6) + NextField(arc.center.Y, 6));
  Log.Write(kLineEnd);
  Log.EndGroup();
}

void Machine::LogText(std::string_view text) {
  if (!LivePass) return;
  Log.Write(text);
  Log.Write(kLineEnd);
  Log.EndGroup();
}

void Machine::LogInsert() {
  if (!LivePass) return;
  // No line end follows, so the next record continues on this line, unless it is LogProgramLine,
  // which begins with a line end.
  Log.Write("Insert ");
  Log.EndGroup();
}

void Machine::LogMakeCorner(CornerKind kind) {
  if (!LivePass) return;
  Log.Write("Make Corner:" + FormatInt(static_cast<int32_t>(kind)));
  Log.Write(kLineEnd);
  Log.EndGroup();
}

void Machine::LogLineCut(std::string_view text, Single result, Single t1, Single t2) {
  if (!LivePass) return;
  Log.Write(text);
  Log.Write(FormatFixed(result, 4, 6, DecimalSeparator) + " aus " +
            FormatFixed(t1, 4, 6, DecimalSeparator) + "  " +
            FormatFixed(t2, 4, 6, DecimalSeparator));
  Log.Write(kLineEnd);
  Log.EndGroup();
}

void Machine::OpenLog() {
  // Create must come before the first Write, since it clears the pending text. It also truncates
  // the file, so the name has to come from LogNameFor.
  Log.Create(LogNameFor(ProgramFileName));
  Log.Write("Log of:" + ProgramFileName);
  Log.Write(kLineEnd);
  Log.EndGroup();
}
