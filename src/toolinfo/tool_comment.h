// The cutter a CAM program names in a comment. Posts state it in a handful of
// shapes; each recogniser below reads one of them from the text of one
// comment (without its parentheses or semicolon). Reads no files and never
// touches Machine.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

enum class ToolUnit {
  kProgram,     // the program's own units where the comment stands
  kMillimetre,  // "3.175mm"
  kInch,        // "1/4\"", "0.25in", "1/4 inch"
};

// A length exactly as written, in millionths of its unit: decimals of up to
// six places and the binary fractions of workshops (1/64 and coarser) are
// exact.
struct ToolLength {
  int64_t millionths = 0;
  ToolUnit unit = ToolUnit::kProgram;

  bool operator==(const ToolLength&) const = default;
};

struct ToolComment {
  ToolLength diameter;
  std::optional<int> tool;  // the tool number the comment describes, if it names one

  bool operator==(const ToolComment&) const = default;
};

// The cutter a comment states, if it has one of these shapes (letters in any
// case, blanks around the parts optional):
//   "T1  D=6.35 CR=0 - ZMIN=-19.8 - flat end mill"   tool list (Fusion 360)
//   "T01 = 1/2\"  END MILL", "T1 .5 ENDMILL", "T3 | 5/16 FLAT ENDMILL | H3"
//                                                    tool list (Haas, Mastercam)
//   "TOOL/MILL,6.3500,0,1.0000,0.0"                  Carbide Create, CamBam
//   "Compensated Tool Path. Diameter: 1.5", "Tool diameter = 3.175",
//   "Bit diameter: 1/8\"", "... cutter diameter 0.05906in"
//                                                    FreeCAD, GrblGru, SketchUcam, pcb2gcode
//   "tool_radius = 0.79375"                          PyCAM (a radius)
//   "Tool: 3.0mm", "Tool: 1/4 in Carbide End Mill"   UGS Designer, Pocket CAM
// A diameter of 0 states no cutter.
std::optional<ToolComment> ReadToolComment(std::string_view comment);

// The first length with an explicit unit in a comment ("Change tool: HSS
// Twist Drill, 4.5mm R", "1/4\" end mill"): what a comment on a tool change
// line says of the new tool (Estlcam, hand-written programs).
std::optional<ToolLength> ReadLengthWithUnit(std::string_view comment);
