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
#include "core/canvas.h"
#include "core/log_file.h"
#include "core/no_move_blocks.h"
#include "core/panel.h"
#include "core/program_origins.h"
#include "core/program_text.h"
#include "core/programmed_contour.h"
#include "core/tool_changes.h"
#include "core/tool_path.h"

// One set of unit steps: 1 X+, 2 X-, 4 Y+, 8 Y-, 16 Z+, 32 Z-.
using StepBits = uint8_t;

inline constexpr uint16_t kDoneMark = 0x8000;

// Block codes: the address letter in the high byte, the number in the low byte.
inline constexpr uint16_t kG01 = 0x4701, kG02 = 0x4702, kG03 = 0x4703;
inline constexpr uint16_t kG40 = 0x4728, kG41 = 0x4729, kG42 = 0x472A;
inline constexpr uint16_t kG70 = 0x4746, kG71 = 0x4747, kG90 = 0x475A, kG91 = 0x475B;
inline constexpr uint16_t kM02 = 0x4D02, kM30 = 0x4D1E;

// One parsed block of the part program.
struct BlockRec {
  uint16_t Code = 0;  // letter << 8 | number; bit 15 is the done mark
  Single Angle = 0;   // direction of the straight move that ends here
  int32_t X = 0;      // end point, steps
  int32_t Y = 0;
  int32_t Z = 0;  // whole program units
  // Index of the program line the block was read from; the end of the program
  // (the "M02" that stands behind the last line) is ProgramLines.size(). The
  // listing marks this line, and the move record names it. No log record
  // shows it.
  int32_t Line = 0;

  uint8_t Letter() const { return static_cast<uint8_t>(Code >> 8); }
  uint8_t Number() const { return static_cast<uint8_t>(Code & 0xFF); }
  bool Done() const { return (Code & kDoneMark) != 0; }
  void MarkDone() { Code |= kDoneMark; }
};

// The constructions that finish a straight block (geometry/corner.cpp); the
// "Make Corner:" record shows the number.
enum class CornerKind : int32_t {
  kApproach = 1,   // the approach to the compensated path
  kAfterLine = 2,  // the end of a line that another line follows
  kOwnEnd = 3,     // the line ends at its own offset end point
  kBeforeArc = 5,  // the end of a line that an arc follows
};

// Where the tool stands when a pass begins, and where a run returns it.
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
  int32_t Dir = 0;  // as CircleDir
};

class QuarterPath;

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
  bool AbsoluteMode = false;
  uint8_t RelativeMode = 0;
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

  // --- Positions (steps; Z in whole program units) ---
  Point3 PenPos;
  Point2 Target;
  Point2 Center;
  Point3 ShownPos;

  // --- Arc registers ---
  int32_t CircleRadius = 0;
  int32_t CircleDir = 0;
  static constexpr std::array<StepBits, 2> DirTable{4, 8};
  Single ArcI = 0;
  Single ArcJ = 0;
  Single ArcAngle = 0;
  Single ArcAngle2 = 0;

  // --- Stepper registers ---
  int32_t AccuX = 0;
  int32_t AccuY = 0;
  int32_t AccuZ = 0;
  int32_t StepsLeft = 0;
  int32_t DeltaX = 0;
  int32_t DeltaY = 0;
  int32_t DeltaZ = 0;
  uint32_t StepTotal = 0;
  int32_t CircSteps = 0;
  StepBits DirBitX = 0;
  StepBits DirBitY = 0;
  StepBits DirBitZ = 0;
  bool LeadX = false;
  bool LeadY = false;
  bool LeadZ = false;
  bool StartFound = false;
  bool StopFound = false;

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
  // events run (motion/): they do every kVisitsBetweenEvents visits, about a
  // millisecond of work, and whenever the steps made pass a checkpoint.
  static constexpr uint32_t kVisitsBetweenEvents = 4096;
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
  void SetUnits(int32_t number);
  void SetCoordMode();

  // --- Compensation geometry (geometry/) ---
  void ArcParams(int32_t offset);
  Single LineCircleCut(int32_t x, int32_t y);
  void MakeCorner(CornerKind kind);
  void MakeCircle(int32_t dir);

  // --- Motion (motion/) ---
  // Counts one step against the budget; every 2^20 steps, and when the budget
  // is spent, StepCheckpoint runs.
  void SpendStep() {
    if ((++StepsSpent & kCheckpointMask) == 0 || StepsSpent > StepBudget) StepCheckpoint();
  }
  static constexpr uint64_t kCheckpointMask = (uint64_t{1} << 20) - 1;
  void StepCheckpoint();
  // Lets pending operator events run (motion/operator_events.cpp); when the
  // panel is about to show the run, the log goes to disk first.
  void LetEventsRun();
  void MakeStep(StepBits bits);
  void StepLine(int32_t zEnd);
  // The steps of a line move, one iteration of the analyser after the other:
  // the reference that the jumping stepper is checked against, and the
  // stepper of short lines and of lines whose coordinates wrap.
  void LineStepsOneByOne();
  // The same steps, visiting only those that change the picture
  // (motion/line_jumps.cpp); false, with nothing done, for the lines it
  // leaves to LineStepsOneByOne.
  bool LineStepsInJumps();
  int32_t ChooseLead();
  StepBits AxisStep(bool isLead, int32_t& accu, int32_t delta, StepBits dirBit, StepBits bits);
  void StepModeWait();
  void StepCircle(int32_t zEnd);
  void QuadrantA(StepBits xFlag, StepBits yFlag);
  void QuadrantB(StepBits xFlag, StepBits yFlag);
  void NextErrA();
  void NextErrB();
  bool CircleStep(StepBits bits);
  // A quarter pass with the same steps as QuadrantA or QuadrantB, visiting
  // only those that change the picture, the log or the end tests
  // (motion/circle_jumps.cpp). Not for a pass that STOP has already ended.
  void QuarterInJumps(const QuarterPath& path, StepBits xFlag, StepBits yFlag);

  // --- Tool path record (record/record_move.cpp) ---
  // Adds the move just finished to Path (LivePass only); center is the arc's
  // centre as the caller set it for the circle stepper.
  void RecordMove(MoveKind kind, Point2 center = {});
  // --- Programmed contour (record/record_contour.cpp), LivePass only ---
  // A correction switch to side (-1, 0, +1), called where it is logged.
  void RecordCompensation(int32_t side);
  // The block in Data[2] as programmed, from the end of Data[1], when
  // correction is on: a line, or (called once MakeCircle has set Center and
  // the offset radius) an arc.
  void RecordProgrammed(MoveKind kind);

  // The whole-unit height z in steps at the machine's resolution: the
  // programmed Z of the block (or of the block before) that the tool stepped
  // to z for, otherwise z times StepsPerUnit.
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
  void LogLineTo(int32_t zEnd);                                  // LivePass
  void LogPenPos();                                              // LivePass
  void LogCircleStart();  // LivePass: "Circle:" and "Center:"
  // LivePass: after the passes of a circle, the readout refresh, the missed
  // start and stop records with their status marks, and "PenPos:".
  void LogCircleEnd();
  void LogText(std::string_view text);  // LivePass: a fixed text record
  void LogInsert();                     // LivePass: "Insert " without a line end
  void LogMakeCorner(CornerKind kind);  // LivePass
  // LivePass: "Line: Tangente =" or "Line: Sekante =" and its three numbers.
  void LogLineCut(std::string_view text, Single result, Single t1, Single t2);
};
