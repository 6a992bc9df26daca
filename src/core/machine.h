// The simulator core: every shared variable of the simulated machine under its
// own name, and the procedures of every subsystem as member functions that work
// on that shared state. The member functions are defined in the folder of their
// subsystem (interp/, geometry/, motion/, view/, log/).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/point.h"
#include "base/real.h"
#include "core/block_kind.h"
#include "core/block_rec.h"
#include "core/canvas.h"
#include "core/log_file.h"
#include "core/no_move_blocks.h"
#include "core/panel.h"
#include "core/program_origins.h"
#include "core/program_text.h"
#include "core/programmed_contour.h"
#include "core/step_bits.h"
#include "core/tool_changes.h"
#include "core/tool_path.h"

// One set of unit steps: 1 X+, 2 X-, 4 Y+, 8 Y-, 16 Z+, 32 Z-.
using StepBits = uint8_t;

// The constructions that finish a straight block (geometry/corner.cpp); the
// "Make Corner:" record shows the number.
enum class CornerKind : int32_t {
  kApproach = 1,   // the approach to the compensated path
  kAfterLine = 2,  // the end of a line that another line follows
  kOwnEnd = 3,     // the line ends at its own offset end point
  kBeforeArc = 5,  // the end of a line that an arc follows
};

// Where the tool stands when a pass begins, and where a run of a program in
// Tarnivo's own dialect returns it: Z in whole program units.
inline constexpr Point3 kRestPos{0, 0, 10};

// The contour that the approach to the compensated path began, kept until
// correction is switched off: the end of the last line before that is built
// against it.
struct ContourStart {
  bool Known = false;
  Point2 Start;     // the programmed start, where the entry move ends
  Point2 FirstEnd;  // the end of the first element
  // The first element's offset: a line through OffsetStart along Direction,
  // or the circle of OffsetRadius about ArcCenter.
  bool FirstIsArc = false;
  Point2 OffsetStart;
  Point2 Direction;
  Point2 ArcCenter;
  int32_t OffsetRadius = 0;
  // Where the first pass turned at the end of the first element, when that
  // corner was an inside one.
  bool FirstTurnKnown = false;
  Point2 FirstTurn;
};

// A corner arc about a programmed corner point whose next element lies
// beyond blocks that move in neither X nor Y: the element before ends where
// the arc begins, those blocks make their moves in Z there, and the arc
// follows at the height they leave, as the next element begins.
struct DeferredCornerArc {
  bool Pending = false;
  Point2 Center;    // the programmed corner point
  Point2 End;       // where the next element's offset begins
  int32_t Dir = 0;  // 1 clockwise, 0 counter-clockwise
};

struct ArcParameters;
class LineStepper;
class CircleStepper;
class OffsetMoveSink;
struct LineMove;
struct ArcMove;
struct OffsetLineMove;
struct OffsetArcMove;

class Machine {
 public:
  // The drawing surface and the window's controls, reached through the
  // platform seam. Creating the machine is the window's creation: the state
  // gets its start-up values.
  Machine(Canvas& paintBox, Panel& controls);

  Canvas& PaintBox1;
  Panel& Controls;
  // The decimal separator of the user's regional settings, used by the "%f"
  // directives of the log and the readouts.
  char DecimalSeparator = '.';

  // --- Program text and files ---
  std::string ProgramFileName;
  ProgramText ProgramLines;
  // What the standard reader knows of each line beyond its text; empty for
  // a program in Tarnivo's own dialect.
  ProgramOrigins Origins;
  // Z's steps a program unit: a program in Tarnivo's own dialect moves Z in
  // whole units; a standard program at the machine's resolution, like X and Y.
  int32_t ZStepsPerUnit() const { return Origins.standard ? kStandardStepsPerMm : 1; }
  // kRestPos in those steps: 10 units above the work.
  Point3 RestPos() const { return {kRestPos.X, kRestPos.Y, kRestPos.Z * ZStepsPerUnit()}; }
  std::string CurrentLine;
  int32_t LineIndex = 0;
  // End sentinels fetched since the last reset. They do not advance LineIndex,
  // but re-reads count them as lines, so that the line of a block is found
  // even when the sentinel follows it.
  int32_t SentinelsFetched = 0;
  LogFile Log;

  // --- Block window, modes and tool ---
  std::array<BlockRec, 4> Data{};  // slots 1..3; slot 0 is unused
  int32_t StepsPerUnit = 1;
  // G91 in force: a block's X, Y and Z words add to the coordinates before.
  bool RelativeMode = false;
  int32_t Korrektur = 0;
  int32_t DrillRadius = 0;
  // Later tools of the program, in line order; empty: the field's radius
  // throughout. Not cleared by a load: the front end sets it before a run.
  std::vector<ToolChange> ToolChanges;
  int32_t CorrOffset = 0;
  ContourStart Contour;
  // The element the compensation turns the current one towards: Data[3], or,
  // under correction, when Data[3] moves in neither X nor Y, the first block
  // after it that does or that ends the contour (interp/next_element.cpp).
  // The run driver sets it before it hands a block to a construction.
  BlockRec Ahead;
  DeferredCornerArc PendingArc;
  // Where the compensation constructions hand their moves
  // (geometry/offset_move.h): none, the machine's own steppers
  // (interp/stepper_moves.h); a test puts a sink of its own here.
  OffsetMoveSink* OffsetMoves = nullptr;

  // --- Positions (steps; Z in whole program units) ---
  Point3 PenPos;
  Point3 ShownPos;
  // Where the last move aimed, whether or not the tool got there: the end of
  // the last line or arc stepped, or the point the view last moved to. A
  // move in Z alone under compensation is made there, and the run driver
  // sets it before such a move.
  Point2 Aim() const { return aim_; }
  void AimAt(Point2 target) { aim_ = target; }
  // The estimate of the next arc's steps, which spreads a helix's Z steps
  // along it: MakeCircle gives its own from the sweep; a corner arc keeps the
  // length of the line stepped before it.
  uint32_t ArcSteps() const { return arcSteps_; }
  // The block the moves being made belong to: Data[2], the block in hand,
  // but for the approach to a compensated contour, which is the entry block's
  // move, Data[1]. The tool path record credits each move to its line.
  const BlockRec& MovingBlock() const { return Data[approachMoving_ ? 1 : 2]; }
  void SetApproachMoving(bool approach) { approachMoving_ = approach; }

  // --- View and pens ---
  Single Scale = 1.0f;
  int32_t OffSetX = 0;
  int32_t OffSetY = 0;
  Color CutColor = kBlack;
  int32_t CutWidth = 0;

  // --- Run control ---
  bool LivePass = false;
  bool RunMode = false;
  bool NextPosRequest = false;
  bool StopRequest = false;
  bool NoWait = false;
  // The step limit of a run (motion/step_budget.cpp): every line step and
  // every step of a circle's traced point, in every pass, counts against
  // StepBudget; once it is spent the run ends as if STOP had been pressed,
  // and the run reports it. StepsSpent starts again at every DRAW. The
  // steppers go in jumps, so a run's time follows the pixels and blocks it
  // draws, not its steps: the default, 10^7 km of path at 0.01 mm a step, is
  // far above any real part program.
  static constexpr uint64_t kDefaultStepBudget = 1'000'000'000'000;
  uint64_t StepBudget = kDefaultStepBudget;
  uint64_t StepsSpent = 0;
  // The blocks the simulation pass of the latest DRAW passed over without a
  // move (interp/run_driver.cpp).
  NoMoveBlocks NoMove;
  // The status marks of the latest DRAW, which the panel shows: "A-" for a
  // circle whose start its passes missed, "E-" for one whose stop they missed
  // (log/circle_end_record.cpp).
  std::string StatusMarks;
  // Every line, and every quarter pass of a circle, stepped one by one: the
  // reference runs of the tests.
  bool StepLinesOneByOne = false;
  bool StepCirclesOneByOne = false;
  // Visits of the steppers in jumps since they last let the operator's
  // events run (motion/): they do every few thousand visits, about a
  // millisecond of work, and whenever the steps made pass a checkpoint.
  uint32_t JumpVisits = 0;
  // Blocks read since the machine was made (interp/block_window.cpp).
  static constexpr uint32_t kBlocksBetweenEvents = 4096;
  uint32_t BlocksRead = 0;

  // --- Tool path record (record/) ---
  // The moves of the simulation pass: started afresh by every DRAW, kept
  // after the run for the export and the window's views, dropped when a
  // program is loaded.
  ToolPath Path;
  // The programmed lines and arcs under correction, beside the moves made
  // under each switch: kept and dropped with Path; the gouge check reads it.
  ProgrammedContour Programmed;

  // --- Simulator state (app/machine.cpp) ---
  void ResetMachine();

  // --- Program text (interp/program_text.cpp) ---
  // The File role of the File button once a path has been chosen.
  void LoadProgram(const std::string& path);
  void NextLine();
  void RereadLine(int32_t offset);
  // The program line of that index as a re-read gives it; out of range, an
  // empty line.
  void RereadLineAt(int32_t index);
  std::string WordText(char letter) const;
  Single WordReal(char letter, int32_t factor) const;
  int32_t WordInt(char letter, int32_t factor) const;

  // --- Block window (interp/block_window.cpp) ---
  void ReadBlock();

  // --- Run driver (interp/run_driver.cpp) ---
  // One DRAW: the trace log, the extents pass, the preview, the simulation
  // pass and the return to rest. The caller sets the controls around it.
  void Run();
  void SetKorrektur(int32_t side);
  // The unit switch in Data[2] (kind kUnitsInch or kUnitsMetric), whose
  // units ReadBlock set when it read the block: consumed, the units noted in
  // the tool path record, and a record in the log.
  void NoteUnitsSwitch(BlockKind kind);
  // The coordinate mode switch in Data[2]: consumed, and a record in the log
  // of the mode ReadBlock last set.
  void NoteCoordinateMode();

  // --- Compensation geometry (geometry/) ---
  // The arc block's parameters (geometry/arc_parameters.h): offset -1 the
  // next element's arc, Ahead; -2 the current block.
  ArcParameters ArcParams(int32_t offset);
  // The parameter where the line through `through`, along the line from
  // (x, y) to Data[2], meets the circle about center.
  Single LineCircleCut(int32_t x, int32_t y, Point2 through, Point2 center, int32_t radius);
  void MakeCorner(CornerKind kind);
  void MakeCircle(ArcDirection dir);

  // --- Motion (drive/machine_steps.cpp, the steppers in motion/) ---
  // A move of the compensation (drive/offset_move.h) through steppers of its
  // own, aimed at its end; an arc without an estimate of its own takes
  // ArcSteps().
  void StepLine(const OffsetLineMove& move);
  void StepCircle(const OffsetArcMove& move);
  // The same moves with a given stepper, whose registers the caller can read
  // afterwards; the arc's closing line goes through closing.
  void StepLine(LineStepper& stepper, const LineMove& move);
  void StepCircle(CircleStepper& stepper, LineStepper& closing, const ArcMove& move);
  // The run control the steppers report to (interp/run_control.cpp): the
  // step budget's checkpoint (every 2^20 steps, and when the budget is
  // spent), the operator's pending events (when the panel is about to show
  // the run, the log goes to disk first) and the step-mode wait.
  void StepCheckpoint();
  void LetEventsRun();
  void StepModeWait();

  // --- Programmed contour (record/record_contour.cpp), LivePass only ---
  // A correction switch to side (-1, 0, +1), called where it is logged.
  void RecordCompensation(int32_t side);
  // The block in Data[2] as programmed, from the end of Data[1], when
  // correction is on: a line, or an arc with its programmed centre, radius
  // and direction.
  void RecordProgrammed(MoveKind kind, Point2 center = {}, int32_t radius = 0,
                        bool clockwise = false);

  // The height z in steps at the machine's resolution: a standard program's
  // Z as it is, Tarnivo's own whole-unit Z times StepsPerUnit.
  int32_t ExactHeight(int32_t z) const;

  // --- View (view/) ---
  int32_t PixelColumn(int32_t x) const;
  int32_t PixelRow(int32_t y) const;
  void MoveToSteps(int32_t x, int32_t y);
  void ClearView();
  void SetPen(Color color, int32_t width);
  void ShowPenPos();
  // The position readout's text for PenPos as it is now, whether or not the
  // readout would refresh: the window shows it when a run ends or waits.
  std::string PenPosText() const;
  // The program coordinates (X, Y) under pixel (x, y) of the surface.
  std::array<Extended, 2> MouseUnits(int x, int y) const;
  // The text of the mouse readout for the pointer at pixel (x, y).
  std::string MouseReadout(int x, int y) const;
  void FindExtents();
  // The programmed outline, thin and without compensation.
  void DrawContour();

  // --- Trace log (log/trace_log.cpp) ---
  // Each writer below writes one group; those marked "LivePass" write only
  // during the simulation pass.
  void OpenLog();         // "Log of:"
  void LogScale();        // "OffSetX:", "OffSetY:", "Scale  :"
  void LogProgramLine();  // LivePass
  void LogBlock(std::string_view label, const BlockRec& block);  // LivePass
  // LivePass: "LineTo:", the move from from to target and zEnd.
  void LogLineTo(const Point3& from, Point2 target, int32_t zEnd);
  void LogPenPos();  // LivePass
  // LivePass: "Circle:" and "Center:", the arc from from.
  void LogCircleStart(const Point3& from, const ArcMove& arc);
  // LivePass: after the passes of a circle, the missed start and stop
  // records with their status marks, and "PenPos:".
  void LogCircleEnd(bool startFound, bool stopFound);
  void LogText(std::string_view text);  // LivePass: a fixed text record
  void LogInsert();                     // LivePass: "Insert " without a line end
  void LogMakeCorner(CornerKind kind);  // LivePass
  // LivePass: "Line: Tangente =" or "Line: Sekante =" and its three numbers.
  void LogLineCut(std::string_view text, Single result, Single t1, Single t2);

 private:
  Point2 aim_;
  uint32_t arcSteps_ = 0;
  bool approachMoving_ = false;
};
