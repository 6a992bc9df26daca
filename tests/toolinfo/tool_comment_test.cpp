// The cutter comments of CAM posts, each shape with a line written the way
// its post writes it.
#include "toolinfo/tool_comment.h"

#include <gtest/gtest.h>

namespace {

constexpr auto kProgram = ToolUnit::kProgram;
constexpr auto kMm = ToolUnit::kMillimetre;
constexpr auto kInch = ToolUnit::kInch;

TEST(ToolComment, ReadsTheShapesOfCommonPosts) {
  struct Case {
    const char* comment;
    int64_t millionths;
    ToolUnit unit;
    std::optional<int> tool;
  } cases[] = {
      // Fusion 360's tool list, metric and inch posts.
      {"T1  D=6.35 CR=0 - ZMIN=-19.8 - flat end mill", 6'350'000, kProgram, 1},
      {"T5  D=3. CR=0. - ZMIN=-20. - FLAT END MILL", 3'000'000, kProgram, 5},
      {"T2 D=0.125 CR=0. - ZMIN=-0.1575 - flat end mill", 125'000, kProgram, 2},
      // Tool lists of Haas and Mastercam posts.
      {"T01 = 1/2\"  END MILL    03-0086", 500'000, kInch, 1},
      {"T1 .5 ENDMILL 03-0086", 500'000, kProgram, 1},
      {"T2 = .25 ENDMILL 03-0083", 250'000, kProgram, 2},
      {" T3 | 5/16 FLAT ENDMILL | H3 ", 312'500, kProgram, 3},
      // Carbide Create and CamBam-style posts: diameter, corner radius, ...
      {"TOOL/MILL,6.3500,0,1.0000,0.0", 6'350'000, kProgram, std::nullopt},
      {"TOOL/MILL,0.0250,0,10.0000,30.0", 25'000, kProgram, std::nullopt},
      // A diameter anywhere in the comment.
      {"Compensated Tool Path. Diameter: 1.5", 1'500'000, kProgram, std::nullopt},
      {" Tool diameter = 3.175 ", 3'175'000, kProgram, std::nullopt},
      {"Bit diameter: 1/8\"", 125'000, kInch, std::nullopt},
      {"MSG, Change tool bit to cutter diameter 0.05906in", 59'060, kInch, std::nullopt},
      // PyCAM states the radius.
      {"tool_radius = 0.79375", 1'587'500, kProgram, std::nullopt},
      {" Tool: 3.0mm", 3'000'000, kMm, std::nullopt},
      {"Tool: 1/4 in Carbide End Mill", 250'000, kInch, std::nullopt},
      {"tool: 6 MM", 6'000'000, kMm, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    const std::optional<ToolComment> read = ReadToolComment(c.comment);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, (ToolComment{{c.millionths, c.unit}, c.tool}));
  }
}

// Comments that speak of tools or diameters without stating the cutter.
TEST(ToolComment, IgnoresCommentsThatStateNoCutter) {
  for (const char* comment : {
           "tool 4 is 1\" in diameter and must be defined in the tool table",
           "P1=X center P2=Y center P3-diameter P4=depth",
           "MSG, Change tool bit to mill diameter 0.00000in",
           "T10 = PROBE",
           "T2 3-FLUTE",
           "Change tool to Cone cutter",
           "Type of tool = 0, SPINDLE",
           "TOOL/MILL,abc,0",
           "T1 D=0 CR=0",
           "diameter of main signal track",
       }) {
    EXPECT_EQ(ReadToolComment(comment), std::nullopt) << comment;
  }
}

// What a comment on a tool change line says of the new tool: the first
// length with a unit, never a number inside a word.
TEST(ToolComment, ReadsTheLengthOnAToolChangeLine) {
  struct Case {
    const char* comment;
    std::optional<ToolLength> length;
  } cases[] = {
      {"Change tool: HSS Twist Drill, 4.5mm R", ToolLength{4'500'000, kMm}},
      {"Change tool: HSS 2-Flute Endmill, 3.175mm", ToolLength{3'175'000, kMm}},
      {"1/4\" end mill", ToolLength{250'000, kInch}},
      {"change tool", std::nullopt},
      {"tool T2 2 flutes", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadLengthWithUnit(c.comment), c.length) << c.comment;
}

}  // namespace
