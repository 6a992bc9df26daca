// Opening programs: the file dialog, the file read on a worker thread while
// the window goes on, the preview, and the programs opened last.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include "platform/qt/paint_box.h"
#include "platform/qt/qt_panel.h"
#include "run/program_load.h"
#include "run/program_tool.h"
#include "ui/background_work.h"
#include "ui/path_view.h"
#include "ui/program_list_model.h"
#include "ui/program_reading.h"
#include "ui/run_status_bar.h"
#include "ui/view_main.h"
#include "ui/window_settings.h"

namespace {

const QString kCncFilter = "CNC Daten (*.CNC)";
const QString kStandardFilter = "G-Code (*.ngc *.nc *.gcode *.tap)";
const QString kAllFilter = "alle Dateien (*)";

}  // namespace

bool TForm1::LoadProgramFile(const QString& path) {
  if (running_ || !work_.isEmpty()) return false;
  const QFileInfo file(path);
  const std::string name = QFile::encodeName(path).toStdString();
  SetBusy(QString("Reading %1").arg(file.fileName()));
  ReadProgram read = WhileWindowGoesOn([&name] { return ReadProgramFile(name); });
  SetBusy(QString());
  if (closeRequested_) {
    close();
    return false;
  }
  if (!read.fileProblem.empty()) {
    ForgetProgram();
    Warn(QString("%1: %2").arg(file.fileName(), QString::fromStdString(read.fileProblem)));
    return false;
  }
  if (!read.Loaded()) {
    // A refused standard program: the window holds no program now, and the
    // faults are listed in a message box that does not hold up the window.
    ForgetProgram();
    QString text = QString("%1 cannot be run:\n").arg(file.fileName());
    for (const Diagnostic& fault : read.faults) {
      text += "\n" + QString::fromStdString(FormatDiagnostic(file.fileName().toStdString(), fault));
    }
    StatusBar->showMessage(QString::fromStdString(
        FormatDiagnostic(file.fileName().toStdString(), read.faults.front())));
    auto* box = new QMessageBox(QMessageBox::Warning, "Tarnivo", text, QMessageBox::Ok, this);
    box->setObjectName("RefusedProgram");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return false;
  }
  ListingModel->SetProgram(nullptr);
  Machine& m = *machine_;
  m.ProgramFileName = std::move(read.fileName);
  m.ProgramLines = std::move(read.lines);
  m.Origins = std::move(read.origins);
  m.Path.Clear();  // its moves name lines of the program before
  m.Programmed.Clear();
  programUnits_ = read.units;
  ListingModel->SetProgram(&m.ProgramLines, &m.Origins);
  SpeakProgramUnits();
  // The program's own tool goes into DR_Edit, unless the operator typed a
  // radius for this very program (it is read again when it changed on disk).
  const std::vector<ScheduledTool> tools = TakeProgramTools(m);
  const bool typed = path == programPath_ && DR_Edit->text() != programRadius_;
  programRadius_ = tools.empty() ? QString() : QString::fromStdString(tools.front().radiusText);
  DR_Edit->setToolTip(QString::fromStdString(ProgramToolNote(tools)));
  if (!tools.empty() && !typed) DR_Edit->setText(programRadius_);
  programPath_ = path;
  programModified_ = file.lastModified();
  programSize_ = file.size();
  lastFolder_ = file.absolutePath();
  // The File dialog opens next on the kind of file opened last.
  lastFilter_ = DialectOfFile(name) == Dialect::kStandard                ? kStandardFilter
                : file.suffix().compare("cnc", Qt::CaseInsensitive) == 0 ? kCncFilter
                                                                         : kAllFilter;
  RememberRecent(path);
  setWindowTitle(path);
  highlightRow_ = -1;
  highlightMoves_.clear();
  // Nothing of the program before stays: its picture, numbers and marks.
  view_->ShowProgram(panel_->ChosenSide());
  PaintBox1->SetMarker(std::nullopt, 0);
  panel_->SetPointerText("");
  panel_->SetStatusText("");
  panel_->ShowNow();
  StatusBar->clearMessage();
  StatusBar->ClearRunNumbers();
  StatusBar->SetProgram(file.fileName());
  StatusBar->SetLine(-1, ListingModel->rowCount());
  StatusBar->SetState(RunState::kReady);
  if (!tools.empty()) StatusBar->showMessage(DR_Edit->toolTip());
  ForgetGouges();
  TellWhatMustGouge();
  ShowLineNumbers(-1);
  ShowRadiusMeaning();
  UpdateActions();
  if (!read.contentWarning.empty()) {
    Warn(QString("%1: %2").arg(file.fileName(), QString::fromStdString(read.contentWarning)));
  }
  return true;
}

void TForm1::ForgetProgram() {
  ListingModel->SetProgram(nullptr);
  Machine& m = *machine_;
  m.ProgramFileName.clear();
  m.ProgramLines.clear();
  m.Origins.Clear();
  m.Path.Clear();
  m.Programmed.Clear();
  ForgetGouges();
  ListingModel->SetProgram(&m.ProgramLines);
  programUnits_ = 0;
  SpeakProgramUnits();
  programPath_.clear();
  programRadius_.clear();
  DR_Edit->setToolTip(QString());
  setWindowTitle(QString());
  highlightRow_ = -1;
  highlightMoves_.clear();
  view_->ShowNothing();
  PaintBox1->SetMarker(std::nullopt, 0);
  panel_->SetPointerText("");
  panel_->SetStatusText("");
  panel_->ShowNow();
  StatusBar->ClearRunNumbers();
  StatusBar->SetProgram(QString());
  StatusBar->SetLine(-1, 0);
  StatusBar->SetState(RunState::kNoProgram);
  UpdateActions();
}

void TForm1::RememberRecent(const QString& path) {
  recentFiles_.removeAll(path);
  recentFiles_.prepend(path);
  while (recentFiles_.size() > kRecentFiles) recentFiles_.removeLast();
}

void TForm1::ShowRecentMenu() {
  RecentMenu->clear();
  if (recentFiles_.isEmpty()) RecentMenu->addAction("No programs opened yet")->setEnabled(false);
  for (int i = 0; i < recentFiles_.size(); ++i) {
    const QString path = recentFiles_[i];
    QAction* item =
        RecentMenu->addAction(QString("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()), this,
                              [this, path] { LoadProgramFile(path); });
    item->setToolTip(path);
    item->setStatusTip(path);
  }
}

QString TForm1::OpenDialog1() {
  QFileDialog dialog(this);
  ConfigureOpenDialog(dialog, lastFolder_, lastFilter_);
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles().value(0);
}

void ConfigureOpenDialog(QFileDialog& dialog, const QString& folder, const QString& filter) {
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // Qt's own dialog on every desktop, so that the filters match in any case.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  const QStringList filters{kCncFilter, kStandardFilter, kAllFilter};
  dialog.setNameFilters(filters);
  if (filters.contains(filter)) dialog.selectNameFilter(filter);
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  dialog.setDefaultSuffix("cnc");
  dialog.setDirectory(folder.isEmpty() ? QDir::currentPath() : folder);
}
