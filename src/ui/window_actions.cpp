// The window's commands: one QAction each, with its keys; the buttons
// trigger the same actions. Which commands are enabled follows the run's
// state, the long work in hand and the program.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "export/tool_path_export.h"
#include "gouge/gouge_text.h"
#include "platform/qt/paint_box.h"
#include "platform/qt/qt_panel.h"
#include "platform/qt/up_down.h"
#include "ui/background_work.h"
#include "ui/path_view.h"
#include "ui/run_status_bar.h"
#include "ui/view_main.h"

// Routes keys, menus and buttons into shared actions, whose handlers check the window's state and
// then hand over to the run session, the view or the file code. That state is running_ and work_:
// SetRunning and SetBusy change them and then call UpdateActions, which enables or disables the
// commands to match. Handlers that open a dialog or start work test the state again themselves.
// CreateActions attaches to the controls, StatusBar, Listing and ListingPanel, so these must exist
// before it runs.
void TForm1::CreateActions() {
  // The handler may be a member function or a lambda. One that takes a bool, such as ShowListing,
  // receives the action's checked state; one without parameters drops it.
  const auto add = [this](const char* name, const QString& text, const QList<QKeySequence>& keys,
                          auto handler) {
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    action->setShortcuts(keys);
    addAction(action);  // the keys work anywhere in the window
    connect(action, &QAction::triggered, this, handler);
    return action;
  };
  actOpen =
      add("actOpen", "Open...", QKeySequence::keyBindings(QKeySequence::Open), &TForm1::OpenClick);
  actDraw =
      add("actDraw", "DRAW", {Qt::Key_F5, QKeySequence(Qt::CTRL | Qt::Key_R)}, &TForm1::DrawClick);
  actStepRun = new QAction("STEP/RUN", this);
  actStepRun->setObjectName("actStepRun");
  actStepRun->setCheckable(true);  // checked: RUN mode
  addAction(actStepRun);
  // Connected to toggled, not triggered, because Step_RunClick calls toggle(), which emits only
  // toggled.
  connect(actStepRun, &QAction::toggled, this, &TForm1::SetRunMode);
  actNextPos = add("actNextPos", "NextPos", {Qt::Key_Space}, &TForm1::NextPosClick);
  actStop = add("actStop", "STOP", {Qt::Key_Escape}, &TForm1::Stop1Click);
  actShowListing = add("actShowListing", "Listing", {Qt::Key_F9}, &TForm1::ShowListing);
  actFit = add("actFit", "Fit", {QKeySequence(Qt::CTRL | Qt::Key_0)}, &TForm1::FitClick);
  actFit->setStatusTip("Show the whole part again");
  // Returns a handler that reads the size of PaintBox1 when it is triggered, so the zoom stays
  // centred after the window is resized.
  const auto zoom = [this](double factor) {
    return [this, factor] { ZoomAt(QPointF(PaintBox1->width(), PaintBox1->height()) / 2, factor); };
  };
  actZoomIn = add("actZoomIn", "Zoom in",
                  QKeySequence::keyBindings(QKeySequence::ZoomIn) << Qt::Key_Plus, zoom(1.5));
  // The reciprocal of the zoom-in factor: one step in and one step out multiply back to 1.
  actZoomOut =
      add("actZoomOut", "Zoom out",
          QKeySequence::keyBindings(QKeySequence::ZoomOut) << Qt::Key_Minus, zoom(1 / 1.5));
  actToolMarker = add("actToolMarker", "Tool", {Qt::Key_T}, &TForm1::ShowView);
  actToolMarker->setCheckable(true);
  actToolMarker->setChecked(true);
  actToolMarker->setStatusTip("Show the tool as a circle of its diameter");
  actSaveToolPath = add("actSaveToolPath", "Save tool path...",
                        {QKeySequence(Qt::CTRL | Qt::Key_E)}, &TForm1::SaveToolPathClick);
  actSaveToolPath->setStatusTip("Save the tool path of the last run as a G-code program");
  actRapidRate = add("actRapidRate", "Rapid rate...", {}, &TForm1::RapidRateClick);
  actRapidRate->setStatusTip("The rate of rapids in the machining time, mm a minute");
  // With ActionsContextMenu the field's own actions form its right-click menu, so adding the
  // action here is what puts it there.
  StatusBar->EstimateField()->addAction(actRapidRate);
  StatusBar->EstimateField()->setContextMenuPolicy(Qt::ActionsContextMenu);
  actQuit = add("actQuit", "Quit", QKeySequence::keyBindings(QKeySequence::Quit), &QWidget::close);
  // Some platforms define no standard key for Quit, and the list of bindings is then empty.
  if (actQuit->shortcuts().isEmpty()) actQuit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  actShowListing->setCheckable(true);
  // setChecked emits toggled but not triggered, so the initial state is set without calling
  // ShowListing.
  actShowListing->setChecked(true);
  actShowListing->setStatusTip("Show or hide the program listing");
  actShowTranslated = add("actShowTranslated", "Show translated blocks",
                          {QKeySequence(Qt::CTRL | Qt::Key_B)}, &TForm1::ShowTranslated);
  actShowTranslated->setCheckable(true);
  actShowTranslated->setStatusTip(
      "List a G-code program as the Tarnivo blocks it runs, as the trace log names them");
  Listing->addAction(actShowTranslated);
  Listing->setContextMenuPolicy(Qt::ActionsContextMenu);
  // The button must already exist in ListingPanel under this name, as the pointer found is used at
  // once.
  ListingPanel->findChild<QToolButton*>("TranslatedButton")->setDefaultAction(actShowTranslated);

  connect(Step_Run, &QPushButton::clicked, this, &TForm1::Step_RunClick);
  connect(Stop1, &QPushButton::clicked, actStop, &QAction::trigger);
  connect(FileButton, &QPushButton::clicked, this, &TForm1::FileButtonClick);
  connect(LineButton, &QPushButton::clicked, actDraw, &QAction::trigger);

  RecentMenu = new QMenu(this);
  RecentMenu->setObjectName("RecentMenu");
  // The menu is filled again each time it opens, so changes to recentFiles_ need no update here.
  connect(RecentMenu, &QMenu::aboutToShow, this, &TForm1::ShowRecentMenu);
  auto* recentButton = new QToolButton(StatusBar);
  recentButton->setObjectName("RecentButton");
  recentButton->setText("Recent");
  recentButton->setToolTip("Open one of the programs opened last");
  recentButton->setMenu(RecentMenu);
  recentButton->setPopupMode(QToolButton::InstantPopup);
  StatusBar->addPermanentWidget(recentButton);
  auto* listingButton = new QToolButton(StatusBar);
  listingButton->setObjectName("ListingButton");
  listingButton->setDefaultAction(actShowListing);
  StatusBar->addPermanentWidget(listingButton);
  for (QAction* action : {actSaveToolPath, actFit, actToolMarker}) {
    auto* button = new QToolButton(StatusBar);
    // Drops the "act" prefix: "actFit" gives "FitButton".
    button->setObjectName(action->objectName().mid(3) + "Button");
    button->setDefaultAction(action);
    StatusBar->addPermanentWidget(button);
  }

  // The panel's controls first, in their order, then the new ones.
  setTabOrder(FileButton, Step_Run);
  // Each call places its second widget after its first, so the pairs must stay in chain order.
  setTabOrder(Step_Run, Stop1);
  setTabOrder(Stop1, ComboBox1);
  setTabOrder(ComboBox1, DR_Edit);
  setTabOrder(DR_Edit, UpDown1);
  setTabOrder(UpDown1, LineButton);
  setTabOrder(LineButton, recentButton);
  setTabOrder(recentButton, listingButton);
}

void TForm1::SetRunMode(bool run) {
  // The caption shows the mode in force; the action holds it.
  Step_Run->setText(run ? "RUN" : "STEP");
  session_->SetRunMode(run);
}

// LineButtonClick calls this on both sides of the run, also when the run throws; otherwise the
// commands would stay locked.
void TForm1::SetRunning(bool running) {
  // Set first, because UpdateActions below reads it.
  running_ = running;
  PaintBox1->HoldSize(running);
  FileButton->setText(running ? "NextPos" : "File");
  // After a run the keys go back to the drawing rather than stay with a
  // button (Space would press it).
  if (!running && FileButton->hasFocus()) PaintBox1->setFocus();
  UpdateActions();
}

// An empty text ends the work. Callers must reach that second call on every path, since any other
// text keeps opening, drawing and saving disabled.
void TForm1::SetBusy(const QString& work) {
  work_ = work;
  StatusBar->SetWork(!work_.isEmpty() ? work_ : view_->Busy() ? "Drawing" : QString());
  UpdateActions();
}

// Call this after any change to running_, work_, programPath_ or the machine's path and origins,
// as nothing here is recalculated by itself.
void TForm1::UpdateActions() {
  const bool idle = !running_ && work_.isEmpty();
  actOpen->setEnabled(idle);
  actDraw->setEnabled(idle && !programPath_.isEmpty());
  actNextPos->setEnabled(running_);
  // Saved only what a run finished with moves: the export refuses the rest.
  actSaveToolPath->setEnabled(idle && ExportProblem(machine_->Path).empty());
  // The reason for a refusal is shown only when idle; during a run or other work the button is
  // disabled for that instead, and keeps its usual tip.
  actSaveToolPath->setToolTip(idle && !actSaveToolPath->isEnabled()
                                  ? QString("Nothing to save: %1")
                                        .arg(QString::fromStdString(ExportProblem(machine_->Path)))
                                  : actSaveToolPath->statusTip());
  RecentMenu->setEnabled(idle);
  // Only a standard program has blocks other than its lines.
  actShowTranslated->setEnabled(machine_->Origins.standard);
  // LineButton only triggers actDraw and does not take its enabled state, so it is set separately;
  // DrawClick relies on it.
  LineButton->setEnabled(idle && !programPath_.isEmpty());
}

void TForm1::Step_RunClick() {
  actStepRun->toggle();
}

void TForm1::Stop1Click() {
  session_->Stop();
}

void TForm1::FileButtonClick() {
  // During a run the File button is NextPos.
  if (running_) {
    actNextPos->trigger();
    return;
  }
  actOpen->trigger();
}

void TForm1::OpenClick() {
  if (running_ || !work_.isEmpty()) return;
  const QString path = ChooseProgramFile();
  // LoadProgramFile checks the state once more, which also covers a change while the dialog was
  // open.
  if (!path.isEmpty()) LoadProgramFile(path);
}

void TForm1::NextPosClick() {
  if (running_) session_->NextPos();
}

void TForm1::DrawClick() {
  // The keys reach here also while DRAW is disabled.
  if (LineButton->isEnabled() && !running_ && work_.isEmpty()) LineButtonClick();
}

// During a run the view may change only while the run waits for NextPos.
bool TForm1::CanZoom() const {
  return view_->HasPicture() && work_.isEmpty() && (!running_ || panel_->Waiting());
}

void TForm1::ZoomAt(QPointF at, double factor) {
  if (!CanZoom()) return;
  view_->ZoomAt(at, factor);
  // ShowView must follow the zoom: it converts the tool marker and the gouge marks to pixels at
  // the new scale.
  ShowView();
}

void TForm1::FitClick() {
  if (!CanZoom()) return;
  view_->Fit();
  ShowView();
}

void TForm1::SaveToolPathClick() {
  if (running_ || !work_.isEmpty() || !actSaveToolPath->isEnabled()) return;
  const QString path = ChooseToolPathFile();
  if (path.isEmpty()) return;
  ExportOptions options;
  options.notes = GougeNotes(gouges_, *machine_);
  // Cancelling the feed dialog gives up the save before anything is written. An accepted feed is
  // kept in feed_: after 300 is entered, the next save suggests 300, and ShowEstimate uses it too.
  if (NeedsFeed(machine_->Path, machine_->Origins)) {
    const double suggested =
        feed_ > 0 ? feed_ : DefaultFeed(StepUnit(machine_->Path.StepsPerUnit()));
    const std::optional<double> feed = ChooseFeed(suggested);
    if (!feed) return;
    feed_ = options.feed = *feed;
  }
  // Keeps DRAW and Open disabled while the worker reads the machine.
  SetBusy(QString("Saving %1").arg(QFileInfo(path).fileName()));
  const std::string name = QFile::encodeName(path).toStdString();
  // The lambda may hold references to locals because this call returns only with the worker's
  // result.
  const std::string problem = WhileWindowGoesOn(
      [this, &name, &options] { return ExportToolPath(*machine_, options, name); });
  SetBusy(QString());
  if (!problem.empty()) {
    Warn(QString("The tool path was not saved: %1").arg(QString::fromStdString(problem)));
  } else {
    StatusBar->showMessage(QString("Tool path saved to %1").arg(path));
  }
  // A close requested during the save is carried out only now, after the result has been reported.
  if (closeRequested_) close();
}

void TForm1::RapidRateClick() {
  const std::optional<double> rate = ChooseRapidRate(rapidRate_);
  // Written as a negated comparison so that NaN is refused along with zero and negative rates.
  if (!rate || !(*rate > 0)) return;
  rapidRate_ = *rate;
  // During a run the new rate is only stored; LineButtonClick shows the estimate with it when the
  // run ends.
  if (!running_) ShowEstimate();
}
