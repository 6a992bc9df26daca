// The tool path record: every move the tool made in the simulation pass of a
// run, as it was executed, constructions included (approach, corner arcs,
// inserted lines, the closing line of a circle, the return to rest). One entry
// per line move and one per arc, never per step. The export and the window's
// views read it; nothing in the simulation reads it back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/point.h"
#include "base/real.h"

enum class MoveKind : uint8_t {
  kLine,       // a straight move of the line stepper
  kArc,        // an arc of the program, traced by the circle stepper
  kCornerArc,  // an arc of the tool radius about a programmed corner point
};

// One move. X and Y are steps, Z whole program units; ExactZ is Z at the
// machine's resolution.
struct PathMove {
  // Index into the program's lines of the block being executed when the move
  // was made (the current block of the window; the end of the program for the
  // return to rest after the last line).
  int32_t Line = 0;
  MoveKind Kind = MoveKind::kLine;
  bool Clockwise = false;  // arcs: G02's direction
  // Drawn with the cutting pen: the move goes below Z 0, or stays at Z 0 after
  // a cut (the pen changes only when Z leaves 0).
  bool Cutting = false;
  int8_t Side = 0;  // the correction in force: -1 left, 0 off, +1 right
  // Arcs: whether the circle's traced point met the tool (otherwise the tool
  // did not move along the circle) and met the end point (otherwise the tool
  // went once round the whole circle before it came to its end).
  bool StartMet = true;
  bool EndMet = true;
  // The source made the move as a rapid (standard programs only).
  bool Rapid = false;
  // The return to rest after the program, which only the simulation makes.
  bool Rest = false;
  Point3 Start;
  Point3 End;
  // Arcs: the centre the tool turned about (the traced centre moved by the
  // distance at which the traced point met the tool) and the traced radius.
  Point2 Center;
  int32_t Radius = 0;
  int32_t ToolRadius = 0;  // steps
  // Z at the end in steps, as the program gave it: for a standard program
  // the programmed value of the block whose height the move reached (Z above
  // is that rounded away from 0 to whole units; an arc of the program ends
  // at its block's height even where the stepper's whole units lag behind),
  // otherwise Z times the steps per unit.
  int32_t ExactZ = 0;
  // The feed in force, in the source's units a minute; 0 where the program
  // gives none (every program in Tarnivo's own dialect).
  Single Feed = 0;

  bool operator==(const PathMove&) const = default;
};

// The box around every point the recorded moves pass through.
struct PathBounds {
  bool Empty = true;
  int32_t MinX = 0, MinY = 0, MinZ = 0;
  int32_t MaxX = 0, MaxY = 0, MaxZ = 0;

  bool operator==(const PathBounds&) const = default;
};

enum class PathState : uint8_t {
  kNone,       // no run since the machine was made or a program was loaded
  kRecording,  // a run is in progress
  kComplete,   // the run reached the end of the program
  kStopped,    // STOP or the step budget ended the run
};

class ToolPath {
 public:
  // A million-block program makes a few million moves; beyond this many the
  // record stops growing (60 bytes a move, 252 MB at the limit, twice that
  // while the list grows) and says so, and the run goes on.
  static constexpr size_t kDefaultLimit = size_t{1} << 22;

  // A new run: no moves, the tool at rest; Z in zStepsPerUnit a unit, told
  // in inches when zInInches (a standard inch program, stepped in mm).
  void Start(Point3 rest, int32_t zStepsPerUnit = 1, bool zInInches = false);
  // Z's steps a program unit: 1 for Tarnivo's own whole-unit Z.
  int32_t ZStepsPerUnit() const { return zStepsPerUnit_; }
  bool ZInInches() const { return zInInches_; }
  // Adds a move made with the given steps per unit. Start is taken from where
  // the previous move ended and Cutting from the pen the heights leave; the
  // bounds grow to take the move in. Returns false, keeping nothing, once the
  // record holds Limit moves.
  bool Add(PathMove move, int32_t stepsPerUnit);
  // A unit switch of the program (G70, G71) with the steps per unit that the
  // blocks around it were read with.
  void NoteUnits(int32_t stepsPerUnit);
  // The run is over: it reached the end of its program, or was stopped. With
  // toRest, the last move recorded, when the record is not full, is the
  // return to rest.
  void Finish(bool stopped, bool toRest = true);
  // Forgets everything, as before the first run.
  void Clear();

  const std::vector<PathMove>& Moves() const { return moves_; }
  const PathBounds& Bounds() const { return bounds_; }
  PathState State() const { return state_; }
  // Moves were left out because the record was full.
  bool Full() const { return full_; }
  // The steps per unit of the recorded moves, and whether it changed during
  // the run (a program that switches between G70 and G71).
  int32_t StepsPerUnit() const { return stepsPerUnit_; }
  bool UnitsChanged() const { return unitsChanged_; }
  // Where the last move ended (also when the record was full).
  Point3 Position() const { return position_; }

  size_t Limit = kDefaultLimit;

 private:
  std::vector<PathMove> moves_;
  PathBounds bounds_;
  PathState state_ = PathState::kNone;
  bool full_ = false;
  bool cutPen_ = false;
  int32_t stepsPerUnit_ = 0;
  int32_t zStepsPerUnit_ = 1;
  bool zInInches_ = false;
  bool unitsChanged_ = false;
  Point3 position_;
};

// An arc that went once round its whole circle before the arc from Start to
// End (the traced point met the tool but never the end point).
inline bool ExtraTurn(const PathMove& move) {
  return move.Kind != MoveKind::kLine && move.StartMet && !move.EndMet;
}

// Whether the move changes the tool's position or goes round a circle.
bool MakesMotion(const PathMove& move);

// The box around the points one move passes through: its ends and, for an
// arc the tool followed, the points on the circle's axes that it passes.
PathBounds BoundsOf(const PathMove& move);
