#include "ui/view_main.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>

#include "export/tool_path_export.h"
#include "gouge/before_run.h"
#include "gouge/gouge_text.h"
#include "interp/input_check.h"
#include "log/locale_separator.h"
#include "platform/qt/paint_box.h"
#include "platform/qt/qt_panel.h"
#include "platform/qt/up_down.h"
#include "run/headless_run.h"
#include "run/program_load.h"
#include "ui/path_view.h"
#include "ui/program_list_model.h"
#include "ui/run_status_bar.h"
#include "ui/window_settings.h"

namespace {

// The layout is given in pixels at 96 dpi for a window client area of this
// size; the group box keeps its distance to every edge when the window grows.
constexpr int kClientWidth = 895;
constexpr int kClientHeight = 581;
constexpr int kPanelHeight = 57;
constexpr int kGroupMargin = 8;       // left and top of the group box
constexpr int kGroupRightMargin = 3;  // right, and above the panel
// The drawing surface inside the group box: its frame and caption line.
constexpr int kBoxLeft = 2, kBoxTop = 15, kBoxRight = 2, kBoxBottom = 2;
// Below this size the panel's controls would no longer fit.
constexpr int kMinimumWidth = 520, kMinimumHeight = 200;
// The listing's column right of the drawing and the panel, and the status
// line below them: the window is larger by these, the layout above unchanged.
constexpr int kListingWidth = 300;
constexpr int kStatusHeight = 24;

QFont PixelFont(const char* family, int pixels, QFont::StyleHint hint) {
  QFont font(family);
  font.setPixelSize(pixels);
  font.setStyleHint(hint);
  if (hint == QFont::TypeWriter) font.setFixedPitch(true);
  return font;
}

template <typename Control>
Control* Place(Control* control, const char* name, int left, int top, int width, int height) {
  control->setObjectName(name);
  control->setGeometry(left, top, width, height);
  return control;
}

QLabel* StaticText(QWidget* parent, const char* name, const char* text, int left, int top,
                   int width, int height) {
  QLabel* label = Place(new QLabel(text, parent), name, left, top, width, height);
  label->setTextFormat(Qt::PlainText);  // an ampersand is shown as it is
  // The fallback for MS Sans Serif is usually wider: shrink the label's font
  // until its text fits the label's fixed width, rather than clip the text.
  QFont font = label->font();
  constexpr int kSmallestPixels = 8;
  while (QFontMetrics(font).horizontalAdvance(label->text()) > width &&
         font.pixelSize() > kSmallestPixels) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  label->setFont(font);
  return label;
}

}  // namespace

TForm1::TForm1(const QString& settingsFile, QWidget* parent)
    : QWidget(parent), settingsFile_(settingsFile) {
  CreateControls();
  CreateListingAndStatus();
  CreateActions();
  panel_ = std::make_unique<QtPanel>(PanelControls{ComboBox1, DR_Edit, StaticText1, StaticText5,
                                                   LineButton, FileButton, PaintBox1});
  panel_->onRunningLine = [this](int32_t line, uint64_t stepsMade) {
    ListingModel->Reach(line, stepsMade);
  };
  machine_ = std::make_unique<Machine>(*PaintBox1, *panel_);
  panel_->FollowSteps(&machine_->StepsSpent);
  view_ = std::make_unique<PathView>(*machine_);
  PaintBox1->view = [this]() -> const QImage* {
    // A run in progress shows its own picture as it grows.
    const bool live = running_ && !panel_->Waiting();
    return view_->ShowsRunPicture() || live ? nullptr : &view_->Image();
  };
  panel_->onFrame = [this] { ShowRunFrame(); };
  panel_->onWait = [this] {
    // The readout refreshes only when the rounded position changes: show the
    // exact position the run waits at.
    panel_->SetPositionText(machine_->PenPosText());
    StatusBar->SetState(RunState::kWaiting);
    view_->Invalidate();
    ShowView();
  };
  ListingModel->SetProgram(&machine_->ProgramLines);
  ChooseProgramFile = [this] { return OpenDialog1(); };
  ChooseToolPathFile = [this] {
    const QFileInfo program(programPath_);
    return QFileDialog::getSaveFileName(
        this, "Save tool path", program.dir().filePath(program.completeBaseName() + ".nc"),
        "G-code (*.nc *.ngc *.gcode);;alle Dateien (*)", nullptr, QFileDialog::DontUseNativeDialog);
  };
  FormCreate();
  setAcceptDrops(true);
  LayoutControls();
  if (!settingsFile_.isEmpty()) {
    const WindowSettings settings = ReadSettings(settingsFile_);
    lastFolder_ = settings.lastFolder;
    ShowListing(settings.listingShown);
    if (!settings.geometry.isEmpty()) restoreGeometry(settings.geometry);
  }
}

TForm1::~TForm1() = default;

void TForm1::CreateControls() {
  setObjectName("Form1");
  setWindowTitle(QString());
  setFont(PixelFont("MS Sans Serif", 11, QFont::SansSerif));
  move(289, 384);
  resize(kClientWidth, kClientHeight);
  setMinimumSize(kMinimumWidth, kMinimumHeight);

  Temperaturferlauf = new QGroupBox(this);
  Temperaturferlauf->setObjectName("Temperaturferlauf");
  Temperaturferlauf->setFont(PixelFont("MS Sans Serif", 9, QFont::SansSerif));
  QPalette white = Temperaturferlauf->palette();
  white.setColor(QPalette::Window, Qt::white);
  Temperaturferlauf->setPalette(white);
  Temperaturferlauf->setAutoFillBackground(true);
  PaintBox1 = new PaintBox(Temperaturferlauf);
  PaintBox1->setObjectName("PaintBox1");

  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  Step_Run = Place(new QPushButton("STEP", Panel1), "Step_Run", 16, 8, 75, 30);
  StaticText2 = StaticText(Panel1, "StaticText2", "StepModus", 24, 39, 58, 17);
  Stop1 = Place(new QPushButton("STOP", Panel1), "Stop1", 96, 8, 75, 30);
  ComboBox1 = Place(new QComboBox(Panel1), "ComboBox1", 176, 8, 73, 21);
  ComboBox1->addItems({"Links", "keine", "Rechts"});
  StaticText3 = StaticText(Panel1, "StaticText3", "RadiusKorrektur", 176, 39, 80, 17);
  DR_Edit = Place(new QLineEdit("50", Panel1), "DR_Edit", 264, 8, 41, 28);
  DR_Edit->setFont(PixelFont("Courier", 20, QFont::TypeWriter));
  UpDown1 = Place(new UpDown(DR_Edit, 1, 99, Panel1), "UpDown1", 305, 8, 25, 28);
  StaticText4 = StaticText(Panel1, "StaticText4", "DrillRadius", 264, 39, 54, 17);
  LineButton = Place(new QPushButton("DRAW", Panel1), "LineButton", 336, 8, 75, 30);
  FileButton = Place(new QPushButton("File", Panel1), "FileButton", 416, 8, 75, 30);
  StaticText1 = StaticText(Panel1, "StaticText1", "", 512, 16, 281, 24);
  StaticText1->setFont(PixelFont("Courier", 20, QFont::TypeWriter));
  StaticText5 = StaticText(Panel1, "StaticText5", "", 792, 16, 4, 4);

  connect(PaintBox1, &PaintBox::mouseMoved, this, &TForm1::PaintBox1MouseMove);
  connect(PaintBox1, &PaintBox::wheelTurned, this,
          [this](QPointF at, int angleDelta) { ZoomAt(at, std::pow(1.25, angleDelta / 120.0)); });
  connect(PaintBox1, &PaintBox::dragged, this, [this](QPointF delta) {
    if (!CanZoom()) return;
    view_->Pan(delta);
    ShowView();
  });
}

void TForm1::CreateListingAndStatus() {
  resize(kClientWidth + kListingWidth, kClientHeight + kStatusHeight);
  setMinimumSize(kMinimumWidth + kListingWidth, kMinimumHeight + kStatusHeight);
  ListingPanel = new QWidget(this);
  ListingPanel->setObjectName("ListingPanel");
  auto* column = new QVBoxLayout(ListingPanel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  column->addWidget(new QLabel("Program", ListingPanel));
  Listing = new QListView(ListingPanel);
  Listing->setObjectName("Listing");
  Listing->setUniformItemSizes(true);  // programs of a million lines scroll at once
  Listing->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Listing->setSelectionMode(QAbstractItemView::NoSelection);
  Listing->setFocusPolicy(Qt::NoFocus);  // the keys stay with the window's commands
  QFont fixed("Courier");
  fixed.setStyleHint(QFont::TypeWriter);
  fixed.setFixedPitch(true);
  fixed.setPixelSize(12);
  Listing->setFont(fixed);
  ListingModel = new ProgramListModel(this);
  ListingModel->SetFont(fixed);
  Listing->setModel(ListingModel);
  column->addWidget(Listing);
  StatusBar = new RunStatusBar(this);
}

void TForm1::CreateActions() {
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
  actStepRun = add("actStepRun", "STEP/RUN", {}, &TForm1::Step_RunClick);
  actNextPos = add("actNextPos", "NextPos", {Qt::Key_Space}, &TForm1::NextPosClick);
  actStop = add("actStop", "STOP", {Qt::Key_Escape}, &TForm1::Stop1Click);
  actShowListing = add("actShowListing", "Listing", {Qt::Key_F9}, &TForm1::ShowListing);
  actFit = add("actFit", "Fit", {QKeySequence(Qt::CTRL | Qt::Key_0)}, &TForm1::FitClick);
  actFit->setStatusTip("Show the whole part again");
  const auto zoom = [this](double factor) {
    return [this, factor] { ZoomAt(QPointF(PaintBox1->width(), PaintBox1->height()) / 2, factor); };
  };
  actZoomIn = add("actZoomIn", "Zoom in",
                  QKeySequence::keyBindings(QKeySequence::ZoomIn) << Qt::Key_Plus, zoom(1.5));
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
  actSaveToolPath->setEnabled(false);  // until a run has finished
  actShowListing->setCheckable(true);
  actShowListing->setChecked(true);
  actShowListing->setStatusTip("Show or hide the program listing");
  actNextPos->setEnabled(false);  // only a run waits for it

  connect(Step_Run, &QPushButton::clicked, actStepRun, &QAction::trigger);
  connect(Stop1, &QPushButton::clicked, actStop, &QAction::trigger);
  connect(FileButton, &QPushButton::clicked, this, &TForm1::FileButtonClick);
  connect(LineButton, &QPushButton::clicked, actDraw, &QAction::trigger);
  auto* listingButton = new QToolButton(StatusBar);
  listingButton->setObjectName("ListingButton");
  listingButton->setDefaultAction(actShowListing);
  StatusBar->addPermanentWidget(listingButton);
  for (QAction* action : {actSaveToolPath, actFit, actToolMarker}) {
    auto* button = new QToolButton(StatusBar);
    button->setObjectName(action->objectName().mid(3) + "Button");
    button->setDefaultAction(action);
    StatusBar->addPermanentWidget(button);
  }

  // The panel's controls first, in their order, then the new ones.
  setTabOrder(FileButton, Step_Run);
  setTabOrder(Step_Run, Stop1);
  setTabOrder(Stop1, ComboBox1);
  setTabOrder(ComboBox1, DR_Edit);
  setTabOrder(DR_Edit, UpDown1);
  setTabOrder(UpDown1, LineButton);
  setTabOrder(LineButton, listingButton);
}

void TForm1::LayoutControls() {
  const int listing = listingShown_ ? kListingWidth : 0;
  const int w = std::max(0, width() - listing);
  const int h = std::max(0, height() - kStatusHeight);
  Panel1->setGeometry(0, h - kPanelHeight, w, kPanelHeight);
  const int groupWidth = std::max(0, w - kGroupMargin - kGroupRightMargin);
  const int groupHeight = std::max(0, h - kPanelHeight - kGroupRightMargin - kGroupMargin);
  Temperaturferlauf->setGeometry(kGroupMargin, kGroupMargin, groupWidth, groupHeight);
  PaintBox1->setGeometry(kBoxLeft, kBoxTop, std::max(1, groupWidth - kBoxLeft - kBoxRight),
                         std::max(1, groupHeight - kBoxTop - kBoxBottom));
  ListingPanel->setGeometry(w, kGroupMargin, std::max(0, listing - kGroupRightMargin),
                            std::max(0, h - kGroupMargin - kGroupRightMargin));
  ListingPanel->setVisible(listingShown_);
  StatusBar->setGeometry(0, h, width(), kStatusHeight);
}

void TForm1::ShowListing(bool shown) {
  actShowListing->setChecked(shown);
  if (shown == listingShown_) return;
  listingShown_ = shown;
  const int change = shown ? kListingWidth : -kListingWidth;
  setMinimumWidth(minimumWidth() + change);
  resize(width() + change, height());
  LayoutControls();
  if (shown) ShowRunFrame();
}

void TForm1::ShowRunFrame() {
  ListingModel->Show();
  if (running_ && !panel_->Waiting()) PaintBox1->SetMarker(std::nullopt, 0);
  const int row = ListingModel->RunningRow();
  if (row >= 0 && listingShown_) {
    Listing->scrollTo(ListingModel->index(row), QAbstractItemView::EnsureVisible);
  }
  StatusBar->SetLine(row, ListingModel->rowCount());
  if (!running_) return;
  StatusBar->SetSteps(machine_->StepsSpent - ListingModel->StepsAtStart());
  if (!panel_->Waiting()) StatusBar->SetState(RunState::kRunning);
  ShowToolPosition();
}

void TForm1::ShowToolPosition() {
  const Machine& m = *machine_;
  // During the simulation pass PenPos is the tool; after the run the tool
  // stays where that pass left it.
  if (running_ && !m.LivePass) return;
  const Point3 tool = running_ ? m.PenPos : m.Path.Position();
  const double unit = m.StepsPerUnit;
  StatusBar->SetTool(tool.X / unit, tool.Y / unit, tool.Z, m.DecimalSeparator);
}

void TForm1::FormCreate() {
  // Qt widgets are double-buffered, the position readout included. The
  // machine's creation gave the state its start-up values: unit scale and
  // factor, no program, STEP mode, no requests.
  ComboBox1->setCurrentIndex(1);
  LineButton->setEnabled(false);
  machine_->DecimalSeparator = LocaleDecimalSeparator();
}

void TForm1::Step_RunClick() {
  if (Step_Run->text() == "STEP") {
    Step_Run->setText("RUN");
    machine_->RunMode = true;
  } else if (Step_Run->text() == "RUN") {
    Step_Run->setText("STEP");
    machine_->RunMode = false;
  }
}

void TForm1::Stop1Click() {
  machine_->StopRequest = true;
}

void TForm1::FileButtonClick() {
  if (FileButton->text() != "File") {
    actNextPos->trigger();
    return;
  }
  actOpen->trigger();
}

void TForm1::OpenClick() {
  if (running_) return;
  const QString path = ChooseProgramFile();
  if (!path.isEmpty()) LoadProgramFile(path);
}

void TForm1::NextPosClick() {
  if (running_) machine_->NextPosRequest = true;
}

void TForm1::DrawClick() {
  // The keys reach here also while DRAW is disabled.
  if (LineButton->isEnabled() && !running_) LineButtonClick();
}

bool TForm1::LoadProgramFile(const QString& path) {
  const QFileInfo file(path);
  const std::string name = QFile::encodeName(path).toStdString();
  const std::string problem = ProgramFileProblem(name);
  if (!problem.empty()) {
    Warn(QString("%1: %2").arg(file.fileName(), QString::fromStdString(problem)));
    return false;
  }
  ListingModel->SetProgram(nullptr);
  const std::vector<Diagnostic> faults = LoadProgramIn(*machine_, name, DialectOfFile(name));
  ListingModel->SetProgram(&machine_->ProgramLines);
  if (!faults.empty()) {
    // A refused standard program: the program loaded before stays, and the
    // faults are listed in a message box that does not hold up the window.
    QString text = "The program cannot be run:\n";
    for (const Diagnostic& fault : faults) {
      text += "\n" + QString::fromStdString(FormatDiagnostic(file.fileName().toStdString(), fault));
    }
    StatusBar->showMessage(
        QString::fromStdString(FormatDiagnostic(file.fileName().toStdString(), faults.front())));
    auto* box = new QMessageBox(QMessageBox::Warning, "Tarnivo", text, QMessageBox::Ok, this);
    box->setObjectName("RefusedProgram");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return false;
  }
  programPath_ = path;
  programModified_ = file.lastModified();
  programSize_ = file.size();
  lastFolder_ = file.absolutePath();
  setWindowTitle(path);
  LineButton->setEnabled(true);
  actSaveToolPath->setEnabled(false);  // the last run was of another program
  StatusBar->clearMessage();
  StatusBar->SetProgram(file.fileName());
  StatusBar->SetLine(-1, ListingModel->rowCount());
  StatusBar->SetState(RunState::kReady);
  gouges_.clear();
  PaintBox1->SetGougeMarks({}, 0);
  TellWhatMustGouge();
  const std::string warning = ProgramContentProblem(machine_->ProgramLines);
  if (!warning.empty())
    Warn(QString("%1: %2").arg(file.fileName(), QString::fromStdString(warning)));
  return true;
}

void TForm1::TellWhatMustGouge() {
  std::vector<std::string> texts;
  for (const GougeWarning& warning : GougesBeforeRun(*machine_)) {
    texts.push_back(WarningText(warning, *machine_));
  }
  StatusBar->TellGougeWarnings(texts);
}

void TForm1::Warn(const QString& message) {
  StatusBar->showMessage(message);
  // Not modal for the caller: the window goes on (a run is not held up).
  auto* box = new QMessageBox(QMessageBox::Warning, "Tarnivo", message, QMessageBox::Ok, this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

void TForm1::LineButtonClick() {
  const std::string radiusProblem = RadiusTextProblem(DR_Edit->text().toStdString());
  if (!radiusProblem.empty()) {
    Warn(QString("DrillRadius \"%1\" %2: give the tool radius in tenths of a unit, 0 or more")
             .arg(DR_Edit->text(), QString::fromStdString(radiusProblem)));
    return;
  }
  // DRAW runs the program as it is on disk now.
  const QFileInfo file(programPath_);
  if (!programPath_.isEmpty() &&
      (file.lastModified() != programModified_ || file.size() != programSize_)) {
    if (!LoadProgramFile(programPath_)) return;
    StatusBar->showMessage(QString("%1 changed on disk: read again").arg(file.fileName()));
  }
  running_ = true;
  actNextPos->setEnabled(true);
  actSaveToolPath->setEnabled(false);
  // The surface keeps its size until the run ends: what the run draws later
  // fits what it drew before, whatever the window does meanwhile.
  PaintBox1->HoldSize(true);
  view_->StartRun(PaintBox1->size());
  PaintBox1->SetMarker(std::nullopt, 0);
  gouges_.clear();
  PaintBox1->SetGougeMarks({}, 0);
  ListingModel->StartRun();
  StatusBar->SetState(RunState::kRunning);
  TellWhatMustGouge();
  bool aborted = false;
  try {
    machine_->LineButtonClick();
  } catch (const std::exception& error) {
    // The run has ended and the controls are idle again; the status text
    // tells the operator that it did not end normally.
    qWarning("Tarnivo: the run was aborted: %s", error.what());
    aborted = true;
  } catch (...) {
    qWarning("Tarnivo: the run was aborted");
    aborted = true;
  }
  if (aborted) panel_->SetStatusText(panel_->StatusText() + " Abbruch");
  const RunState end = StateAfter(aborted ? RunEnd::kError : RunEndOf(*machine_));
  panel_->ShowNow();
  running_ = false;
  actNextPos->setEnabled(false);
  PaintBox1->HoldSize(false);
  // Resized during the run: the fitted view at the new size, drawn from the
  // record (the surface keeps the run's picture until the next run).
  view_->Resize(PaintBox1->size());
  view_->Invalidate();
  ShowView();
  ShowRunFrame();
  StatusBar->SetSteps(machine_->StepsSpent - ListingModel->StepsAtStart());
  StatusBar->SetState(end);
  StatusBar->TellNoMove(machine_->NoMove);
  if (!aborted && !machine_->Programmed.Spans().empty()) {
    gouges_ = FindGouges(machine_->Path, machine_->Programmed);
    StatusBar->TellGouges(GougeSummary(gouges_, *machine_));
    std::vector<int32_t> rows;
    for (const Gouge& gouge : gouges_)
      rows.insert(rows.end(), gouge.Lines.begin(), gouge.Lines.end());
    ListingModel->SetGougeRows(std::move(rows));
    ShowView();
  }
  ShowToolPosition();
  actSaveToolPath->setEnabled(true);
  if (closeRequested_) close();
}

void TForm1::PaintBox1MouseMove(int x, int y) {
  // Program coordinates at any zoom: the readout of the view shown.
  const bool zoomed = !view_->ShowsRunPicture() && (!running_ || panel_->Waiting());
  panel_->SetPositionText(zoomed ? view_->MouseReadout(x, y) : machine_->MouseReadout(x, y));
  const auto [xUnits, yUnits] = zoomed ? view_->MouseUnits(x, y) : machine_->MouseUnits(x, y);
  StatusBar->SetPointer(static_cast<double>(xUnits), static_cast<double>(yUnits),
                        machine_->DecimalSeparator);
  if (!running_) panel_->ShowNow();
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (running_) {
    // Closing during a run stops it; the window closes once the run has
    // ended and the log is complete.
    closeRequested_ = true;
    Stop1Click();
    event->ignore();
    return;
  }
  if (!settingsFile_.isEmpty())
    WriteSettings(settingsFile_, {lastFolder_, saveGeometry(), listingShown_});
  event->accept();
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (!running_ && urls.size() == 1 && urls[0].isLocalFile()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (running_ || urls.size() != 1 || !urls[0].isLocalFile()) return;
  event->acceptProposedAction();
  LoadProgramFile(QDir::cleanPath(QFileInfo(urls[0].toLocalFile()).absoluteFilePath()));
}

void TForm1::PlaceOnScreen() {
  const QScreen* screen = QGuiApplication::screenAt(frameGeometry().center());
  if (screen == nullptr) screen = this->screen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  // The frame the window system adds; unknown (none) before the first show.
  const QSize frame = frameGeometry().size() - size();
  resize(std::max(minimumWidth(), std::min(width(), area.width() - frame.width())),
         std::max(minimumHeight(), std::min(height(), area.height() - frame.height())));
  const QRect outer = frameGeometry();
  // Too large even at its smallest: the top left corner, with the panel's
  // controls, stays on the screen.
  const int x = std::max(area.left(), std::min(outer.left(), area.right() + 1 - outer.width()));
  const int y = std::max(area.top(), std::min(outer.top(), area.bottom() + 1 - outer.height()));
  move(x, y);
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutControls();
  if (running_ || machine_->Path.State() == PathState::kNone) return;
  // After a run: the fitted view at the new size, drawn from the record.
  view_->Resize(PaintBox1->size());
  ShowView();
}

bool TForm1::CanZoom() const {
  return machine_->Path.State() != PathState::kNone && (!running_ || panel_->Waiting());
}

void TForm1::ZoomAt(QPointF at, double factor) {
  if (!CanZoom()) return;
  view_->ZoomAt(at, factor);
  ShowView();
}

void TForm1::FitClick() {
  if (!CanZoom()) return;
  view_->Fit();
  ShowView();
}

void TForm1::SaveToolPathClick() {
  if (running_ || !actSaveToolPath->isEnabled()) return;
  const QString path = ChooseToolPathFile();
  if (path.isEmpty()) return;
  ExportOptions options;
  options.notes = GougeNotes(gouges_, *machine_);
  const std::string problem =
      ExportToolPath(*machine_, options, QFile::encodeName(path).toStdString());
  if (!problem.empty()) {
    Warn(QString("The tool path was not saved: %1").arg(QString::fromStdString(problem)));
    return;
  }
  StatusBar->showMessage(QString("Tool path saved to %1").arg(path));
}

void TForm1::ShowView() {
  const Machine& m = *machine_;
  const bool waiting = running_ && panel_->Waiting();
  if (actToolMarker->isChecked() &&
      (waiting || (!running_ && m.Path.State() != PathState::kNone))) {
    const Point3 tool = waiting ? m.PenPos : m.Path.Position();
    const std::vector<PathMove>& moves = m.Path.Moves();
    const int32_t radius = moves.empty() ? m.DrillRadius : moves.back().ToolRadius;
    PaintBox1->SetMarker(view_->ToPixels(tool.X, tool.Y), radius * view_->PixelsPerStep());
  } else {
    PaintBox1->SetMarker(std::nullopt, 0);
  }
  std::vector<QPointF> gougeCenters;
  for (const Gouge& gouge : gouges_) {
    gougeCenters.push_back(view_->ToPixels(Round32(gouge.X), Round32(gouge.Y)));
  }
  const int32_t toolRadius =
      m.Path.Moves().empty() ? m.DrillRadius : m.Path.Moves().back().ToolRadius;
  // A ring of the tool's size where it went deepest, never too small to see.
  PaintBox1->SetGougeMarks(std::move(gougeCenters),
                           std::max(6.0, toolRadius * view_->PixelsPerStep()));
  PaintBox1->update();
}

QString TForm1::OpenDialog1() {
  QFileDialog dialog(this);
  ConfigureOpenDialog(dialog, lastFolder_);
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles().value(0);
}

void ConfigureOpenDialog(QFileDialog& dialog, const QString& folder) {
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // Qt's own dialog on every desktop, so that the filters match in any case.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setNameFilters(
      {"CNC Daten (*.CNC)", "G-Code (*.ngc *.nc *.gcode *.tap)", "alle Dateien (*)"});
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  dialog.setDefaultSuffix("cnc");
  dialog.setDirectory(folder.isEmpty() ? QDir::currentPath() : folder);
}
