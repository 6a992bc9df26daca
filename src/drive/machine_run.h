// A stepper's run on the machine: the machine's tool, run state and view, and
// its sinks, the picture, the trace log, the tool path record and the
// operator.
#pragma once

#include "core/machine.h"
#include "log/step_log.h"
#include "motion/step_run.h"
#include "record/record_move.h"
#include "view/step_picture.h"

class OperatorControl final : public StepControl {
 public:
  explicit OperatorControl(Machine& m) : m_(m) {}
  void LetEventsRun() override { m_.LetEventsRun(); }
  void Checkpoint() override { m_.StepCheckpoint(); }
  void StepModeWait() override { m_.StepModeWait(); }

 private:
  Machine& m_;
};

// The sinks of one move and the run the stepper works on; the view, the
// budget and the pass are read when it is made.
struct MachineRun {
  explicit MachineRun(Machine& m)
      : picture(m),
        log(m),
        record(m),
        control(m),
        run{m.PenPos,
            m.StopRequest,
            m.StepsSpent,
            m.StepBudget,
            m.JumpVisits,
            {m.Scale, m.OffSetX, m.OffSetY},
            m.StepsPerUnit,
            m.LivePass,
            m.NoWait,
            m.StepLinesOneByOne,
            m.StepCirclesOneByOne,
            picture,
            log,
            record,
            control} {}

  CanvasStepPicture picture;
  TraceLogSteps log;
  ToolPathSteps record;
  OperatorControl control;
  StepRun run;
};
