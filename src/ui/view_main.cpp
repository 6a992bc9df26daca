#include "ui/view_main.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "log/locale_separator.h"
#include "platform/qt/paint_box.h"
#include "platform/qt/qt_panel.h"
#include "platform/qt/raster_image.h"
#include "platform/qt/up_down.h"
#include "ui/path_view.h"
#include "ui/program_list_model.h"
#include "ui/readout_caption.h"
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
// The panel's controls reach this far right (the position readout and the
// status text after it); the drawing is kept at least this high.
constexpr int kPanelWidth = 800;
constexpr int kSmallestDrawingHeight = 200;
// The listing's column right of the drawing and the panel, and the status
// lines below them: the window is larger by these, the layout above unchanged.
constexpr int kListingWidth = 300;
constexpr int kStatusHeight = 62;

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

// The keys of the drawing's commands that a text field would otherwise take
// as typing: they act as their commands there too.
bool IsDrawingKey(const QKeyEvent& key) {
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  return key.key() == Qt::Key_T || key.key() == Qt::Key_Plus || key.key() == Qt::Key_Minus;
}

}  // namespace

TForm1::TForm1(const QString& settingsFile, QWidget* parent)
    : QWidget(parent), settingsFile_(settingsFile) {
  CreateControls();
  CreateListingAndStatus();
  CreateActions();
  panel_ = std::make_unique<QtPanel>(
      PanelControls{ComboBox1, DR_Edit, StaticText1, StaticText5, PaintBox1});
  panel_->onRunningLine = [this](int32_t line, uint64_t stepsMade) {
    ListingModel->Reach(line, stepsMade);
  };
  machine_ = std::make_unique<Machine>(*PaintBox1, *panel_);
  session_ = std::make_unique<RunSession>(*machine_, RunOptions{});
  panel_->FollowSteps(&machine_->StepsSpent);
  view_ = std::make_unique<PathView>(*machine_, [this] {
    StatusBar->SetWork(!work_.isEmpty() ? work_ : view_->Busy() ? "Drawing" : QString());
    PaintBox1->update();
  });
  PaintBox1->view = [this](QPainter& painter) {
    // A run in progress shows its own picture as it grows.
    return !(running_ && !panel_->Waiting()) && view_->Paint(painter);
  };
  PaintBox1->overlay = [this](QPainter& painter, double factor) {
    PaintHighlight(painter, factor);
  };
  panel_->onFrame = [this] { ShowRunFrame(); };
  panel_->onReadout = [this](ReadoutOf whose) {
    if (whose == ReadoutOf::kTool) {
      PositionCaption->ShowTool();
    } else if (whose == ReadoutOf::kPointer) {
      PositionCaption->ShowPointer();
    } else {
      PositionCaption->ShowNothing();
    }
  };
  panel_->onWait = [this] {
    // The readout refreshes only when the rounded position changes: show the
    // exact position the run waits at.
    panel_->SetPositionText(ToolReadoutText());
    StatusBar->SetState(RunState::kWaiting);
    view_->Invalidate(RasterImage(PaintBox1->Raster()));
    ShowView();
  };
  ListingModel->SetProgram(&machine_->ProgramLines);
  ChooseProgramFile = [this] { return OpenDialog1(); };
  ChooseToolPathFile = [this] {
    const QFileInfo program(programPath_);
    return QFileDialog::getSaveFileName(this, "Save tool path",
                                        program.dir().filePath(program.completeBaseName() + ".nc"),
                                        "G-code (*.nc *.ngc *.gcode *.tap);;alle Dateien (*)",
                                        nullptr, QFileDialog::DontUseNativeDialog);
  };
  FormCreate();
  setAcceptDrops(true);
  if (!settingsFile_.isEmpty()) {
    const WindowSettings settings = ReadSettings(settingsFile_);
    lastFolder_ = settings.lastFolder;
    lastFilter_ = settings.openFilter;
    recentFiles_ = settings.recentFiles;
    rapidRate_ = settings.rapidRate;
    ShowListing(settings.listingShown);
    ShowTranslated(settings.translatedShown);
    if (!settings.geometry.isEmpty()) restoreGeometry(settings.geometry);
  }
  setMinimumSize(SmallestSize());
  LayoutControls();
  UpdateActions();
}

TForm1::~TForm1() = default;

void TForm1::CreateControls() {
  setObjectName("Form1");
  setWindowTitle(QString());
  setFont(PixelFont("MS Sans Serif", 11, QFont::SansSerif));
  move(289, 384);
  resize(kClientWidth, kClientHeight);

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
  DR_Edit->installEventFilter(this);
  UpDown1 = Place(new UpDown(DR_Edit, 1, 99, Panel1), "UpDown1", 305, 8, 25, 28);
  StaticText4 = StaticText(Panel1, "StaticText4", "DrillRadius", 264, 39, 54, 17);
  LineButton = Place(new QPushButton("DRAW", Panel1), "LineButton", 336, 8, 75, 30);
  FileButton = Place(new QPushButton("File", Panel1), "FileButton", 416, 8, 75, 30);
  StaticText1 = StaticText(Panel1, "StaticText1", "", 512, 16, 281, 24);
  StaticText1->setFont(PixelFont("Courier", 20, QFont::TypeWriter));
  StaticText5 = StaticText(Panel1, "StaticText5", "", 792, 16, 4, 4);
  // A click on a button leaves the keys where they were: Space, NextPos's
  // key, never presses a button the mouse pressed before.
  for (QPushButton* button : {Step_Run, Stop1, LineButton, FileButton}) {
    button->setFocusPolicy(Qt::TabFocus);
  }
  RadiusMeaning = Place(new QLabel(Panel1), "RadiusMeaning", 322, 39, 186, 17);
  RadiusMeaning->setTextFormat(Qt::PlainText);
  PositionCaption =
      Place(new ReadoutCaption(StaticText1, Panel1), "PositionCaption", 512, 2, 281, 14);
  connect(DR_Edit, &QLineEdit::textChanged, this, &TForm1::ShowRadiusMeaning);

  connect(PaintBox1, &PaintBox::mouseMoved, this, &TForm1::PaintBox1MouseMove);
  connect(PaintBox1, &PaintBox::left, this, &TForm1::PaintBox1MouseLeave);
  connect(PaintBox1, &PaintBox::clicked, this, &TForm1::PaintBox1Click);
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
  ListingPanel = new QWidget(this);
  ListingPanel->setObjectName("ListingPanel");
  auto* column = new QVBoxLayout(ListingPanel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  auto* header = new QHBoxLayout;
  header->addWidget(new QLabel("Program", ListingPanel));
  header->addStretch(1);
  auto* translated = new QToolButton(ListingPanel);
  translated->setObjectName("TranslatedButton");
  header->addWidget(translated);
  column->addLayout(header);
  Listing = new QListView(ListingPanel);
  Listing->setObjectName("Listing");
  Listing->setUniformItemSizes(true);  // programs of a million lines scroll at once
  Listing->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Listing->setSelectionMode(QAbstractItemView::SingleSelection);
  Listing->setFocusPolicy(Qt::NoFocus);  // the keys stay with the window's commands
  QFont fixed("Courier");
  fixed.setStyleHint(QFont::TypeWriter);
  fixed.setFixedPitch(true);
  fixed.setPixelSize(12);
  Listing->setFont(fixed);
  ListingModel = new ProgramListModel(this);
  ListingModel->SetFont(fixed);
  Listing->setModel(ListingModel);
  connect(Listing, &QListView::clicked, this,
          [this](const QModelIndex& index) { HighlightLine(index.row()); });
  column->addWidget(Listing);
  StatusBar = new RunStatusBar(this);
}

QSize TForm1::SmallestSize() const {
  const int listing = listingShown_ ? kListingWidth : 0;
  return QSize(std::max(kPanelWidth, StatusBar->minimumSizeHint().width()) + listing,
               kGroupMargin + kBoxTop + kSmallestDrawingHeight + kBoxBottom + kGroupRightMargin +
                   kPanelHeight + kStatusHeight);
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
  const int width = this->width() + (shown ? kListingWidth : -kListingWidth);
  setMinimumSize(SmallestSize());
  resize(width, height());
  LayoutControls();
  if (shown) ShowRunFrame();
}

void TForm1::ShowTranslated(bool translated) {
  actShowTranslated->setChecked(translated);
  ListingModel->ShowTranslated(translated);
  HighlightLine(-1);
  ShowRunFrame();
}

void TForm1::FormCreate() {
  // Qt widgets are double-buffered, the position readout included. The
  // machine's creation gave the state its start-up values: unit scale and
  // factor, no program, STEP mode, no requests.
  ComboBox1->setCurrentIndex(1);
  LineButton->setEnabled(false);
  machine_->DecimalSeparator = LocaleDecimalSeparator();
  ShowRadiusMeaning();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // Left untaken here, the keys of the drawing's commands reach them instead
  // of being typed into the DrillRadius field.
  if (watched == DR_Edit && event->type() == QEvent::ShortcutOverride &&
      IsDrawingKey(*static_cast<QKeyEvent*>(event))) {
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::Warn(const QString& message) {
  StatusBar->showMessage(message);
  // Not modal for the caller: the window goes on (a run is not held up).
  auto* box = new QMessageBox(QMessageBox::Warning, "Tarnivo", message, QMessageBox::Ok, this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (running_ || !work_.isEmpty()) {
    // Closing during a run stops it; the window closes once the run has
    // ended and the log is complete (or the work in hand is done).
    closeRequested_ = true;
    Stop1Click();
    event->ignore();
    return;
  }
  if (!settingsFile_.isEmpty()) {
    WriteSettings(settingsFile_, {lastFolder_, saveGeometry(), listingShown_, rapidRate_,
                                  lastFilter_, recentFiles_, actShowTranslated->isChecked()});
  }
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
  // A run keeps its surface; otherwise the view is fitted to the new size.
  if (running_) return;
  view_->Resize(PaintBox1->size());
  ShowView();
}
