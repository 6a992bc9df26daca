// The values a program reads but cannot set, as LinuxCNC names them: #5400
// the tool, #5420 .. #5422 the position (the rest of #5400 .. #5602 read 0),
// and the named ones (#<_x>, #<_metric>, #<_coord_system>, ...).
#include <array>

#include "gcode/interpreter.h"

// Parameters::Numbered passes numbers from 5400 on to this method, so they are read live and not
// from its stored array.
double Interpreter::Numbered(int number) const {
  if (number == 5400) return settings_.tool;
  // #5420 is position[0], X, and #5422 is position[2], Z.
  if (number >= 5420 && number <= 5422) return settings_.position[number - 5420];
  return 0;
}

// Parameters::Named asks here for underscore names the program has not assigned. The match is
// exact, so name must come in lower case.
std::optional<double> Interpreter::Named(std::string_view name) const {
  const Settings& s = settings_;
  const auto flag = [](bool value) { return value ? 1.0 : 0.0; };
  // Built anew at each call, so the values are those of the moment. The array size must match the
  // list: more entries do not compile, fewer leave empty keys at 0. With one entry in frames_ the
  // call level is 0; frames_ must not be empty, or size() - 1 would wrap.
  const std::array<std::pair<std::string_view, double>, 34> values = {{
      {"_vmajor", 2},
      {"_vminor", 9},
      {"_line", line_ + 1},
      {"_motion_mode", CodeOf(s.motion)},
      {"_plane", CodeOf(s.plane)},
      {"_ccomp", CodeOf(s.compensation)},
      {"_metric", flag(s.units == LengthUnits::kMillimetre)},
      {"_imperial", flag(s.units == LengthUnits::kInch)},
      {"_absolute", flag(s.distance == DistanceMode::kAbsolute)},
      {"_incremental", flag(s.distance == DistanceMode::kIncremental)},
      {"_inverse_time", flag(s.feedMode == FeedMode::kInverseTime)},
      {"_units_per_minute", flag(s.feedMode == FeedMode::kUnitsPerMinute)},
      {"_units_per_rev", flag(s.feedMode == FeedMode::kUnitsPerTurn)},
      {"_coord_system", CodeOf(static_cast<CoordinateSystem>(s.coordSystem))},
      {"_tool_offset", flag(s.toolLength != ToolLengthOffset::kOff)},
      {"_retract_r_plane", flag(s.retract == RetractMode::kRPlane)},
      {"_retract_old_z", flag(s.retract == RetractMode::kOldZ)},
      {"_ijk_absolute_mode", flag(s.arcDistance == ArcDistanceMode::kAbsolute)},
      {"_spindle_on", flag(s.spindle != SpindleTurn::kStopped)},
      {"_spindle_cw", flag(s.spindle == SpindleTurn::kClockwise)},
      {"_mist", flag(s.mist)},
      {"_flood", flag(s.flood)},
      {"_feed", s.feed},
      {"_rpm", s.speed},
      {"_x", s.position.x},
      {"_y", s.position.y},
      {"_z", s.position.z},
      {"_current_tool", s.tool},
      {"_current_pocket", s.tool},
      {"_selected_tool", s.selectedTool},
      {"_selected_pocket", s.selectedTool},
      {"_value", s.value},
      {"_value_returned", flag(s.valueReturned)},
      {"_call_level", static_cast<double>(frames_.size() - 1)},
  }};
  for (const auto& [key, value] : values) {
    if (key == name) return value;
  }
  if (name == "_task") return 0;
  if (name == "_a" || name == "_b" || name == "_c" || name == "_u" || name == "_v" ||
      name == "_w") {
    return 0;
  }
  // Unlike the 0 of the axes above, this tells the caller that the name has no value.
  return std::nullopt;
}
