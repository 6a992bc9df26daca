/*
 * Walks the recorded path move by move and sums two results: the machining time in minutes and the
 * box around what is cut below Z 0. One extent unit is settled first for the whole program, since
 * both the box and its decimals depend on it, while time is worked out in the unit of each move's
 * own source line. Dwells are not moves, so they are added from the program's machine functions
 * afterwards. The text form only formats the finished estimate.
 */
#include "estimate/machining_estimate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "export/gcode_writer.h"
#include "export/program_moves.h"

namespace {

constexpr double kTurn = 2 * std::numbers::pi;

// A point of a move, in steps (Z at the machine's resolution).
struct Spot {
  double x = 0, y = 0, z = 0;
};

// The angles of an arc: where it starts and how far it turns (a whole turn
// when it ends where it starts), signed by its direction.
struct ArcAngles {
  double from = 0;
  double sweep = 0;  // > 0 counter-clockwise
  double radius = 0;
};

// The radius is measured from the start point, not taken from a recorded value. The loop brings
// the turn into the range above 0 up to one whole turn: counter-clockwise from 90 to 0 degrees
// gives -90, which becomes 270, and equal angles give 360. The sweep is therefore never 0, which
// lets TakeCut divide by it.
ArcAngles AnglesOf(const ProgramMove& arc) {
  ArcAngles a;
  const double sx = double(arc.start.X) - arc.center.X, sy = double(arc.start.Y) - arc.center.Y;
  const double ex = double(arc.end.X) - arc.center.X, ey = double(arc.end.Y) - arc.center.Y;
  a.from = std::atan2(sy, sx);
  a.radius = std::hypot(sx, sy);
  double sweep = arc.clockwise ? a.from - std::atan2(ey, ex) : std::atan2(ey, ex) - a.from;
  while (sweep <= 0) sweep += kTurn;
  a.sweep = arc.clockwise ? -sweep : sweep;
  return a;
}

// The point a fraction t of the way along the move.
Spot At(const ProgramMove& move, const ArcAngles& angles, double t) {
  const double z = move.start.Z + (double(move.end.Z) - move.start.Z) * t;
  if (move.kind != ProgramMove::Kind::kArc) {
    return {move.start.X + (double(move.end.X) - move.start.X) * t,
            move.start.Y + (double(move.end.Y) - move.start.Y) * t, z};
  }
  // The recorded end is returned as it stands, because the cosine and sine would bring in rounding
  // and the end need not lie exactly on the start's radius.
  if (t == 1) return {double(move.end.X), double(move.end.Y), z};
  const double angle = angles.from + angles.sweep * t;
  return {move.center.X + angles.radius * std::cos(angle),
          move.center.Y + angles.radius * std::sin(angle), z};
}

// Grows the box by the part of the move below Z 0: its ends there, where it
// crosses Z 0, and the points on the circle's axes an arc passes there.
void TakeCut(CutExtents& cut, const ProgramMove& move, const StepScale& scale) {
  if (move.start.Z >= 0 && move.end.Z >= 0) return;
  const ArcAngles angles = move.kind == ProgramMove::Kind::kArc ? AnglesOf(move) : ArcAngles{};
  std::vector<double> ts{0, 1};
  if ((move.start.Z < 0) != (move.end.Z < 0)) {
    // The heights lie on different sides here, so the divisor cannot be 0. From Z 10 to Z -30 the
    // crossing is at 10 / 40 = 0.25 of the way.
    ts.push_back(double(move.start.Z) / (double(move.start.Z) - move.end.Z));
  }
  if (move.kind == ProgramMove::Kind::kArc) {
    // The start angle lies within half a turn of 0 and the sweep adds at most one turn either way,
    // so quarters -6 to 6 would suffice. An arc from -45 degrees sweeping +90 passes quarter 0 at
    // t = 45 / 90 = 0.5.
    for (int quarter = -8; quarter <= 8; ++quarter) {
      const double t = (quarter * kTurn / 4 - angles.from) / angles.sweep;
      if (t > 0 && t < 1) ts.push_back(t);
    }
  }
  const double zLow = std::min(move.start.Z, move.end.Z);
  const double zHigh = std::min(0.0, double(std::max(move.start.Z, move.end.Z)));
  for (const double t : ts) {
    Spot p = At(move, angles, t);
    if (p.z > 0) continue;
    p.z = std::clamp(p.z, zLow, zHigh);
    const double x = Length(p.x, scale), y = Length(p.y, scale), z = Length(p.z, scale);
    if (cut.empty) {
      cut = {false, x, y, z, x, y, z};
      continue;
    }
    cut.minX = std::min(cut.minX, x);
    cut.minY = std::min(cut.minY, y);
    cut.minZ = std::min(cut.minZ, z);
    cut.maxX = std::max(cut.maxX, x);
    cut.maxY = std::max(cut.maxY, y);
    cut.maxZ = std::max(cut.maxZ, z);
  }
}

// The move's length in the scale's unit: straight, or along the helix.
double LengthOf(const ProgramMove& move, const StepScale& scale) {
  const double dz = double(move.end.Z) - move.start.Z;
  if (move.kind != ProgramMove::Kind::kArc) {
    return Length(std::sqrt(std::pow(double(move.end.X) - move.start.X, 2) +
                            std::pow(double(move.end.Y) - move.start.Y, 2) + dz * dz),
                  scale);
  }
  const ArcAngles angles = AnglesOf(move);
  // Unrolled, a helix is the slope of a right triangle with the arc's length and the change in
  // height as its sides.
  return Length(std::hypot(angles.radius * angles.sweep, dz), scale);
}

// The seconds of a dwell "G4 P1.5"; 0 for any other machine function.
double DwellSeconds(const std::string& text) {
  // The space belongs to the match: without it "G40" would pass for a dwell.
  const bool dwell = (text.rfind("G4 ", 0) == 0 || text.rfind("G04 ", 0) == 0);
  if (!dwell) return 0;
  const size_t p = text.find('P');
  if (p == std::string::npos) return 0;
  const double seconds = std::strtod(text.c_str() + p + 1, nullptr);
  return std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

std::string Fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text = buffer;
  // A small negative value can print as "-0.000"; the sign goes when no digit other than 0 is
  // left.
  if (text.find_first_not_of("-0.") == std::string::npos && text[0] == '-') text.erase(0, 1);
  return text;
}

}  // namespace

MachiningEstimate EstimateMachining(const ToolPath& path, const ProgramOrigins& origins,
                                    const EstimateOptions& options) {
  MachiningEstimate estimate;
  estimate.unit = ProgramUnit(path, origins);
  const StepScale extentScale = ExportScale(path, origins.standard, estimate.unit);
  estimate.decimals = extentScale.decimals;
  const StepScale mm = ScaleFor(path.StepsPerUnit(), LengthUnit::kMillimetre, 0);
  ForEachProgramMove(path, origins.standard, [&](const ProgramMove& move) {
    const LengthUnit unit = SourceUnit(origins, move.line, estimate.unit);
    // Length and feed must share a unit for their quotient to be minutes, so the scale follows the
    // line's unit, which may differ from that of the extents.
    const StepScale scale = ScaleFor(path.StepsPerUnit(), unit, 0);
    if (move.kind == ProgramMove::Kind::kRapid) {
      estimate.minutes += LengthOf(move, mm) / options.rapid;
    } else {
      const double feed = move.feed > 0      ? move.feed
                          : options.feed > 0 ? options.feed
                                             : DefaultFeed(unit);
      estimate.minutes += LengthOf(move, scale) / feed;
    }
    TakeCut(estimate.cut, move, extentScale);
  });
  for (const MachineFunction& function : origins.functions) {
    estimate.minutes += DwellSeconds(function.text) / 60;
  }
  return estimate;
}

std::string EstimateText(const MachiningEstimate& estimate) {
  // Rounding to whole seconds comes before the split, so a carry reaches the minutes: 59.7 seconds
  // reads 0:01:00, not 0:00:60. Hours run on past 24.
  const auto seconds = static_cast<int64_t>(std::llround(estimate.minutes * 60));
  char time[64];
  std::snprintf(time, sizeof time, "time %lld:%02lld:%02lld",
                static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                static_cast<long long>(seconds % 60));
  std::string text = time;
  const CutExtents& cut = estimate.cut;
  if (cut.empty) return text + ", no cut below Z 0";
  const auto range = [&](const char* axis, double low, double high) {
    return std::string(axis) + " " + Fixed(low, estimate.decimals) + " to " +
           Fixed(high, estimate.decimals);
  };
  return text + ", cut " + range("X", cut.minX, cut.maxX) + ", " + range("Y", cut.minY, cut.maxY) +
         ", " + range("Z", cut.minZ, cut.maxZ) + " " + UnitName(estimate.unit);
}
