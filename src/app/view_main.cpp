#include "app/view_main.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <exception>

#include "app/program_load.h"
#include "log/locale_separator.h"
#include "platform/qt/paint_box.h"
#include "platform/qt/qt_panel.h"
#include "platform/qt/up_down.h"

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

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  CreateControls();
  panel_ = std::make_unique<QtPanel>(PanelControls{ComboBox1, DR_Edit, StaticText1, StaticText5,
                                                   LineButton, FileButton, PaintBox1});
  machine_ = std::make_unique<Machine>(*PaintBox1, *panel_);
  ChooseProgramFile = [this] { return OpenDialog1(); };
  FormCreate();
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

  setTabOrder(FileButton, Step_Run);
  setTabOrder(Step_Run, Stop1);
  setTabOrder(Stop1, ComboBox1);
  setTabOrder(ComboBox1, DR_Edit);
  setTabOrder(DR_Edit, UpDown1);
  setTabOrder(UpDown1, LineButton);

  connect(Step_Run, &QPushButton::clicked, this, &TForm1::Step_RunClick);
  connect(Stop1, &QPushButton::clicked, this, &TForm1::Stop1Click);
  connect(FileButton, &QPushButton::clicked, this, &TForm1::FileButtonClick);
  connect(LineButton, &QPushButton::clicked, this, &TForm1::LineButtonClick);
  connect(PaintBox1, &PaintBox::mouseMoved, this, &TForm1::PaintBox1MouseMove);
  LayoutControls();
}

void TForm1::LayoutControls() {
  const int w = width();
  const int h = height();
  Panel1->setGeometry(0, h - kPanelHeight, w, kPanelHeight);
  const int groupWidth = std::max(0, w - kGroupMargin - kGroupRightMargin);
  const int groupHeight = std::max(0, h - kPanelHeight - kGroupRightMargin - kGroupMargin);
  Temperaturferlauf->setGeometry(kGroupMargin, kGroupMargin, groupWidth, groupHeight);
  PaintBox1->setGeometry(kBoxLeft, kBoxTop, std::max(1, groupWidth - kBoxLeft - kBoxRight),
                         std::max(1, groupHeight - kBoxTop - kBoxBottom));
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
    machine_->NextPosRequest = true;
    return;
  }
  const QString path = ChooseProgramFile();
  if (!path.isEmpty()) LoadProgramFile(path);
}

void TForm1::LoadProgramFile(const QString& path) {
  const std::string file = QFile::encodeName(path).toStdString();
  const std::vector<Diagnostic> faults = LoadProgramIn(*machine_, file, DialectOfFile(file));
  if (!faults.empty()) {
    // A refused standard program: the program loaded before stays, and the
    // faults are listed in a message box that does not hold up the window.
    QString text = "The program cannot be run:\n";
    const std::string name = QFileInfo(path).fileName().toStdString();
    for (const Diagnostic& fault : faults) {
      text += "\n" + QString::fromStdString(FormatDiagnostic(name, fault));
    }
    auto* box = new QMessageBox(QMessageBox::Warning, "Tarnivo", text, QMessageBox::Ok, this);
    box->setObjectName("RefusedProgram");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return;
  }
  setWindowTitle(path);
  LineButton->setEnabled(true);
}

void TForm1::LineButtonClick() {
  running_ = true;
  try {
    machine_->LineButtonClick();
  } catch (const std::exception& error) {
    // The run has ended and the controls are idle again; the status text
    // tells the operator that it did not end normally.
    qWarning("Tarnivo: the run was aborted: %s", error.what());
    panel_->SetStatusText(panel_->StatusText() + " Abbruch");
  } catch (...) {
    qWarning("Tarnivo: the run was aborted");
    panel_->SetStatusText(panel_->StatusText() + " Abbruch");
  }
  running_ = false;
  panel_->ShowNow();
  if (closeRequested_) close();
}

void TForm1::PaintBox1MouseMove(int x, int y) {
  panel_->SetPositionText(machine_->MouseReadout(x, y));
  if (!running_) panel_->ShowNow();
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (running_) {
    // Closing during a run stops it; the window closes once the run has
    // ended and the log is complete.
    closeRequested_ = true;
    machine_->StopRequest = true;
    event->ignore();
    return;
  }
  event->accept();
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutControls();
}

QString TForm1::OpenDialog1() {
  QFileDialog dialog(this);
  ConfigureOpenDialog(dialog);
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles().value(0);
}

void ConfigureOpenDialog(QFileDialog& dialog) {
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // Qt's own dialog on every desktop, so that the filters match in any case.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setNameFilters(
      {"CNC Daten (*.CNC)", "G-Code (*.ngc *.nc *.gcode *.tap)", "alle Dateien (*)"});
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  dialog.setDefaultSuffix("cnc");
  dialog.setDirectory(QDir::currentPath());
}
