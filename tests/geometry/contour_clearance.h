// Measuring a compensated run against its programmed contour: a run whose
// every step at cutting depth under correction is kept, the distance of
// those steps from the programmed lines and arcs, and which elements the
// tool traced along their offset.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "core/machine.h"
#include "run/headless_run.h"
#include "support/step_recorder.h"
#include "support/temp_dir.h"

namespace clearance {

// A programmed element in steps: a line from a to b, or an arc (G02
// clockwise, G03 counter-clockwise) from a to b about c.
struct Piece {
  int g = 1;
  double ax = 0, ay = 0, bx = 0, by = 0, cx = 0, cy = 0;
};

struct Cut {
  std::vector<Point3> steps;  // at cutting depth under correction
  std::string status;         // the status marks of arcs not traced
  std::string log;            // the trace log
};

// Runs program (Tarnivo's dialect) with the radius field given and the
// correction list at "keine", keeping every step.
inline Cut RunCut(const std::string& program, const std::string& radiusText) {
  TempDir dir;
  const std::string path = dir.Write("PART.CNC", program).string();
  RunOptions options;
  options.radiusTenthsText = radiusText;
  HeadlessPanel panel(options);
  StepRecorder canvas;
  Machine machine(canvas, panel);
  RunEveryStep(machine, canvas, path);
  return {canvas.steps, machine.StatusMarks, ReadFileBytes(dir.Path() / "PART.LOG")};
}

inline double SegmentDistance(double px, double py, const Piece& e) {
  const double ux = e.bx - e.ax;
  const double uy = e.by - e.ay;
  const double length2 = ux * ux + uy * uy;
  double s = length2 == 0 ? 0 : ((px - e.ax) * ux + (py - e.ay) * uy) / length2;
  s = std::clamp(s, 0.0, 1.0);
  return std::hypot(px - (e.ax + s * ux), py - (e.ay + s * uy));
}

// The angle of (x, y) about the arc's centre, from its start in its own
// direction, in [0, 2 pi).
inline double AlongArc(const Piece& e, double x, double y) {
  const double twoPi = 2 * std::numbers::pi;
  double a = std::atan2(y - e.cy, x - e.cx) - std::atan2(e.ay - e.cy, e.ax - e.cx);
  if (e.g == 2) a = -a;
  return std::fmod(std::fmod(a, twoPi) + twoPi, twoPi);
}

inline double ArcSweep(const Piece& e) {
  const double sweep = AlongArc(e, e.bx, e.by);
  return sweep == 0 ? 2 * std::numbers::pi : sweep;
}

inline double Distance(const Piece& e, double px, double py) {
  if (e.g == 1) return SegmentDistance(px, py, e);
  const double radius = std::hypot(e.ax - e.cx, e.ay - e.cy);
  if (AlongArc(e, px, py) <= ArcSweep(e))
    return std::fabs(std::hypot(px - e.cx, py - e.cy) - radius);
  return std::min(std::hypot(px - e.ax, py - e.ay), std::hypot(px - e.bx, py - e.by));
}

struct Nearest {
  double distance = std::numeric_limits<double>::infinity();
  Point3 at;
};

// The step nearest to the contour, and how near it came.
inline Nearest NearestStep(const std::vector<Piece>& contour, const std::vector<Point3>& steps) {
  Nearest nearest;
  for (const Point3& p : steps) {
    for (const Piece& e : contour) {
      const double d = Distance(e, p.X, p.Y);
      if (d < nearest.distance) nearest = {d, p};
    }
  }
  return nearest;
}

// The indexes of the elements whose offset the tool never passed at its
// middle (within 3 steps): side is -1 for G41, +1 for G42.
inline std::vector<size_t> Untraced(const std::vector<Piece>& contour,
                                    const std::vector<Point3>& steps, int side, double radius) {
  std::vector<size_t> untraced;
  for (size_t i = 0; i < contour.size(); ++i) {
    const Piece& e = contour[i];
    double mx = (e.ax + e.bx) / 2;
    double my = (e.ay + e.by) / 2;
    double tx = e.bx - e.ax;
    double ty = e.by - e.ay;
    if (e.g != 1) {
      const double turn = e.g == 2 ? -1 : 1;
      const double mid = std::atan2(e.ay - e.cy, e.ax - e.cx) + turn * ArcSweep(e) / 2;
      const double r = std::hypot(e.ax - e.cx, e.ay - e.cy);
      mx = e.cx + r * std::cos(mid);
      my = e.cy + r * std::sin(mid);
      tx = -turn * std::sin(mid);
      ty = turn * std::cos(mid);
    }
    const double length = std::hypot(tx, ty);
    const double ox = mx + side * radius * ty / length;
    const double oy = my - side * radius * tx / length;
    const bool traced = std::any_of(steps.begin(), steps.end(), [&](const Point3& p) {
      return std::hypot(p.X - ox, p.Y - oy) <= 3;
    });
    if (!traced) untraced.push_back(i);
  }
  return untraced;
}

}  // namespace clearance
