/*
 * Turns gouges found after a run, and warnings of gouges a contour makes unavoidable, into English
 * text. The gouge and warning texts take their line wording from one helper, which maps a program
 * index to the user's numbering, and their depths from one step-to-unit formatter. The summary and
 * the notes share a cap on how many gouges they spell out, while their counts cover the whole
 * list.
 */
#include "gouge/gouge_text.h"

#include <cstdio>

namespace {

constexpr size_t kShownGouges = 5;

std::string LineText(const Machine& machine, int32_t index) {
  const int32_t line = UserLine(machine, index);
  return line == 0 ? "the end of the program" : "line " + std::to_string(line);
}

}  // namespace

// An index outside the program, negative or one past the last line, gives 0, which LineText words
// as the end of the program.
int32_t UserLine(const Machine& machine, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= machine.ProgramLines.size()) return 0;
  const LineOrigin* origin = machine.Origins.Of(index);
  if (origin != nullptr && origin->sourceLine >= 0) return origin->sourceLine + 1;
  return index + 1;
}

std::string LengthText(double steps, int32_t stepsPerUnit) {
  char text[64];
  // A scale of 0 or less divides by 1, so the raw step count appears as "units"; 35 steps at 100
  // per unit give 0.35 mm.
  const double units = steps / (stepsPerUnit > 0 ? stepsPerUnit : 1);
  if (stepsPerUnit == 100) {
    std::snprintf(text, sizeof text, "%.2f mm", units);
  } else if (stepsPerUnit == 39) {
    std::snprintf(text, sizeof text, "%.3f in", units);
  } else {
    std::snprintf(text, sizeof text, "%.2f units", units);
  }
  return text;
}

std::string GougeSummary(const std::vector<Gouge>& gouges, const Machine& machine) {
  if (gouges.empty()) return "gouges: none";
  std::string text =
      std::to_string(gouges.size()) + (gouges.size() == 1 ? " gouge: " : " gouges: ");
  for (size_t i = 0; i < gouges.size() && i < kShownGouges; ++i) {
    if (i > 0) text += ", ";
    text += LineText(machine, gouges[i].Line) + " (" +
            LengthText(gouges[i].Depth, gouges[i].StepsPerUnit) + ")";
  }
  // With seven gouges the text starts "7 gouges: ", names five and ends in ", ...".
  if (gouges.size() > kShownGouges) text += ", ...";
  return text;
}

std::vector<std::string> GougeNotes(const std::vector<Gouge>& gouges, const Machine& machine) {
  if (gouges.empty()) return {};
  std::vector<std::string> notes{"this run cut into the part: " + std::to_string(gouges.size()) +
                                 (gouges.size() == 1 ? " gouge" : " gouges")};
  for (size_t i = 0; i < gouges.size() && i < kShownGouges; ++i) {
    const Gouge& g = gouges[i];
    char position[64];
    const double unit = g.StepsPerUnit > 0 ? g.StepsPerUnit : 1;
    std::snprintf(position, sizeof position, " at X%.2f Y%.2f", g.X / unit, g.Y / unit);
    notes.push_back("gouge at " + LineText(machine, g.Line) + ": " +
                    LengthText(g.Depth, g.StepsPerUnit) + " deep" + position);
  }
  if (gouges.size() > kShownGouges) notes.push_back("and more");
  return notes;
}

std::string WarningText(const GougeWarning& warning, const Machine& machine) {
  const std::string depth = LengthText(warning.Amount, warning.StepsPerUnit);
  std::string text = LineText(machine, warning.Line) + ": ";
  switch (warning.Kind) {
    case MustGouge::kInsideArc:
      return text + "inside arc smaller than the tool radius: the tool must cut " + depth +
             " into the part";
    case MustGouge::kNarrow:
      return text + "notch or step narrower than the tool: the tool must cut " + depth +
             " into the part";
    // MustGougeWarnings raises a reversal with Amount 0, so its text leaves the depth out and
    // names OtherLine, the element before the turning point.
    case MustGouge::kReversal:
      break;
  }
  return text + "the contour turns back on " + LineText(machine, warning.OtherLine) +
         ": the tool must cut into the part";
}

std::vector<std::string> WarningTexts(const std::vector<GougeWarning>& warnings,
                                      const Machine& machine) {
  std::vector<std::string> texts;
  texts.reserve(warnings.size());
  for (const GougeWarning& warning : warnings) texts.push_back(WarningText(warning, machine));
  return texts;
}
