// Which tool a program cuts with where: tool lists and their tool changes,
// comments that state the tool in place, headers replaced before the first
// cut; and the radius a run takes from each, in the translated lines' units.
#include "toolinfo/program_tools.h"

#include <gtest/gtest.h>

namespace {

// A tool as the tests compare it: the source line, counted from 0, where it takes over, and its
// diameter in millionths of the unit it was stated in. So 6.35 is 6'350'000 and 1/4 inch is
// 250'000.
struct Used {
  int32_t fromLine;
  int64_t millionths;

  bool operator==(const Used&) const = default;
};

std::vector<Used> UsedTools(std::initializer_list<std::string_view> source) {
  std::vector<Used> used;
  for (const ToolStatement& tool : ProgramTools(ProgramText(source))) {
    used.push_back({tool.fromLine, tool.comment.diameter.millionths});
  }
  return used;
}

TEST(ProgramTools, FindsWhereEachToolTakesOver) {
  struct Case {
    const char* name;
    std::initializer_list<std::string_view> source;
    std::vector<Used> used;
  } cases[] = {
      {"a tool list used by its tool changes",
       {"%", "(T1  D=6.35 CR=0 - flat end mill)", "(T2  D=3. CR=0 - flat end mill)", "G21", "T1 M6",
        "G1 X10 Z-1", "M5", "N40 T2 M06", "G1 X20", "M30"},
       {{4, 6'350'000}, {7, 3'000'000}}},
      {"a list never changed to: its first tool",
       {"(T3 D=1.587 CR=0 - flat end mill)", "(T4 D=2 CR=0 - flat end mill)", "G1 X1 Z-1"},
       {{0, 1'587'000}}},
      {"a header replaced before the first cut",
       {"%", "(TOOL/MILL,0.1,0.05,0.000,0)", "G21", "G0X0.000Y0.000Z12.000",
        "(TOOL/MILL,6.3500,0,1.0000,0.0)", "M6 T201", "G1Z-1.000F100.0"},
       {{4, 6'350'000}}},
      {"tools stated in place between cuts",
       {"(Tool: 1/4 in Carbide End Mill)", "T1 M6", "G1 X1 Z-1", "(Tool: 1/8 in Carbide End Mill)",
        "T2 M6", "G02 X2 Y0 I1 J0"},
       {{0, 250'000}, {3, 125'000}}},
      {"the comment of a tool change line",
       {"G21", "G1 X1 Z-1", "T2 M06 (Change tool: HSS Twist Drill, 4.5mm R)", "G1 X2"},
       {{2, 4'500'000}}},
      {"a change to an undescribed tool keeps the one in force",
       {"(T1 = .5 ENDMILL)", "N25 T10 M6", "G1 X1 Z-1", "N135 T1 M6", "G1 X2", "T9 M6", "G1 X3"},
       {{3, 500'000}}},
      {"the same tool again is no change",
       {"; Tool: 3.0mm", "G1 X1 Z-1", "; Tool: 3.0mm", "G1 X2"},
       {{0, 3'000'000}}},
      {"words in comments are not tool changes",
       {"(T1 D=2 CR=0)", "(T2 D=4 CR=0)", "(T2 M6)", "T1 M6", "G1 X1"},
       {{3, 2'000'000}}},
      {"no tool stated", {"G21", "T1 M6", "G1 X1 Z-1 (diameter of the bore)"}, {}},
  };
  // Whole lists are compared, so an extra, missing or misplaced tool fails, and the name tells
  // which row it was.
  for (const Case& c : cases) EXPECT_EQ(UsedTools(c.source), c.used) << c.name;
}

// A standard program as the reader leaves it: translated lines and, for
// each, its source line and units.
ProgramOrigins Origins(std::initializer_list<std::string_view> source,
                       std::initializer_list<LineOrigin> lines) {
  ProgramOrigins origins;
  origins.standard = true;
  origins.source = ProgramText(source);
  origins.lines = lines;
  return origins;
}

// The schedule as pairs of translated line, counted from 0, and radius text, in the order
// ToolSchedule gives them.
std::vector<std::pair<int32_t, std::string>> Radii(const ProgramText& lines,
                                                   const ProgramOrigins& origins) {
  std::vector<std::pair<int32_t, std::string>> radii;
  for (const ScheduledTool& tool : ToolSchedule(lines, origins)) {
    radii.emplace_back(tool.line, tool.radiusText);
  }
  return radii;
}

TEST(ToolSchedule, TakesEachToolFromItsTranslatedLine) {
  const ProgramOrigins origins =
      Origins({"(T1 D=6.35 CR=0)", "(T2 D=3 CR=0)", "G21 T1 M6", "G1 X10 Z-1", "T2 M6", "G1 X0"},
              {{2}, {3}, {3}, {5}});
  const ProgramText lines = {"G71", "G01 X1000 Y0 Z-1", "G01 X1000 Y0 Z-1", "G01 X0 Y0 Z-1"};
  EXPECT_EQ(Radii(lines, origins),
            (std::vector<std::pair<int32_t, std::string>>{{0, "31.75"}, {3, "15"}}));
}

// An inch program translated into millimetres takes its diameters times
// 25.4; a length with its own unit is converted into the lines' units.
TEST(ToolSchedule, ConvertsIntoTheUnitsOfTheTranslatedLines) {
  struct Case {
    const char* name;
    std::initializer_list<std::string_view> source;
    bool inch;
    std::initializer_list<std::string_view> lines;
    const char* radius;
  } cases[] = {
      {"inch program in millimetre lines",
       {"(T1 D=0.25 CR=0)", "G20 G1 X1"},
       true,
       {"G71", "G01 X2540 Y0 Z0"},
       "31.75"},
      {"inch program in inch lines",
       {"(T1 D=0.25 CR=0)", "G20 G1 X1"},
       true,
       {"G70", "G01 X1 Y0 Z0"},
       "1.25"},
      {"millimetres stated in an inch program",
       {"; Tool: 3.175mm", "G20 G1 X1"},
       true,
       {"G70", "G01 X1 Y0 Z0"},
       "0.625"},
      {"inches stated in a metric program",
       {"(Bit diameter: 1/8\")", "G1 X1"},
       false,
       {"G71", "G01 X100 Y0 Z0"},
       "15.875"},
      {"a program without units",
       {"(TOOL/MILL,6.35,0,1,0)", "G1 X1"},
       false,
       {"G01 X1 Y0 Z0"},
       "31.75"},
  };
  for (const Case& c : cases) {
    std::vector<LineOrigin> origin(c.lines.size(), LineOrigin{1, false, c.inch});
    ProgramOrigins origins = Origins(c.source, {});
    origins.lines = origin;
    EXPECT_EQ(Radii(ProgramText(c.lines), origins),
              (std::vector<std::pair<int32_t, std::string>>{{0, c.radius}}))
        << c.name;
  }
}

// Without the lines' origins only the first tool can be placed.
TEST(ToolSchedule, WithoutOriginsOnlyTheFirstTool) {
  ProgramOrigins origins =
      Origins({"(T1 D=6.35 CR=0)", "(T2 D=3 CR=0)", "T1 M6", "G1 X10 Z-1", "T2 M6", "G1 X0"}, {});
  EXPECT_EQ(Radii({"G71", "G01 X1000 Y0 Z-1", "G01 X0 Y0 Z-1"}, origins),
            (std::vector<std::pair<int32_t, std::string>>{{0, "31.75"}}));
  origins.standard = false;  // Tarnivo's own dialect states no tools
  // The source still holds both tool comments; the flag alone makes the schedule empty.
  EXPECT_TRUE(Radii({"G71"}, origins).empty());
}

// The argument is in millionths of a tenth, so 1 is the smallest step and has to appear as plain
// decimals, not with an exponent. Whole values lose the decimal point as well.
TEST(ToolSchedule, WritesTenthsWithoutTrailingZeros) {
  EXPECT_EQ(RadiusTenthsText(31'750'000), "31.75");
  EXPECT_EQ(RadiusTenthsText(15'000'000), "15");
  EXPECT_EQ(RadiusTenthsText(625'000), "0.625");
  EXPECT_EQ(RadiusTenthsText(1), "0.000001");
}

}  // namespace
