// The main window Form1 of class TForm1: the drawing surface in its group box,
// the panel of run controls along the bottom, and the handlers of the controls.
// Its members are defined by concern: view_main.cpp (the controls and their
// layout, the window's events), window_actions.cpp (the commands and their
// keys), window_run.cpp (DRAW and what the window shows of a run),
// window_load.cpp (opening programs, recent files, the file dialog).
#pragma once

#include <QDateTime>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/machine.h"
#include "gouge/gouge.h"
#include "run/run_session.h"
#include "ui/shown_units.h"

class PaintBox;
class PathView;
class ProgramListModel;
class QtPanel;
class QAction;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class ReadoutCaption;
class RunStatusBar;
class UpDown;

// The settings of the file dialog: "CNC Daten" (*.CNC in any case), "G-Code"
// (standard programs: *.ngc, *.nc, *.gcode, *.tap) and "alle Dateien", the
// default extension "cnc", starting in folder (the current folder when it is
// empty) with filter chosen (the first when it is none of them).
void ConfigureOpenDialog(QFileDialog& dialog, const QString& folder = QString(),
                         const QString& filter = QString());

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // settingsFile keeps the window's settings between sessions; without one
  // the window starts with its defaults and keeps nothing.
  explicit TForm1(const QString& settingsFile = QString(), QWidget* parent = nullptr);
  ~TForm1() override;

  // The File role of the File button once a file has been chosen (also a
  // file dropped on the window, named on the command line or picked from the
  // recent files). The file is read on a worker thread while the window goes
  // on; its outline is drawn as a run starts. A file that cannot be run, or a
  // standard program the reader refuses, is refused with a message, and the
  // window then holds no program; false then.
  bool LoadProgramFile(const QString& path);
  // Moves and shrinks the window so that it lies fully on the screen it
  // appears on.
  void PlaceOnScreen();
  // Tells the operator: a message box and the status line.
  void Warn(const QString& message);
  // What the program must gouge with the radius and side now set, in the
  // status line.
  void TellWhatMustGouge();
  // No gouges known: none marked on the drawing.
  void ForgetGouges();

  // How the File button asks for a program: the file dialog by default. It
  // returns the chosen path, or an empty text when the operator cancels.
  std::function<QString()> ChooseProgramFile;

  Machine& Simulator() { return *machine_; }
  bool Running() const { return running_; }

  // The controls, named as in the window's layout.
  QGroupBox* Temperaturferlauf;
  PaintBox* PaintBox1;
  QWidget* Panel1;
  QPushButton* Step_Run;
  QLabel* StaticText2;
  QPushButton* Stop1;
  QComboBox* ComboBox1;
  QLabel* StaticText3;
  QLineEdit* DR_Edit;
  UpDown* UpDown1;
  QLabel* StaticText4;
  QPushButton* LineButton;
  QPushButton* FileButton;
  QLabel* StaticText1;
  QLabel* StaticText5;

  // Beside those, in free room of the panel: what the DrillRadius value
  // means, and what the numbers of the position readout are.
  QLabel* RadiusMeaning;
  ReadoutCaption* PositionCaption;

  // Beside the drawing and below the panel, outside the layout above: the
  // listing of the program with the running line, and the status lines.
  QWidget* ListingPanel;
  QListView* Listing;
  ProgramListModel* ListingModel;
  RunStatusBar* StatusBar;
  QMenu* RecentMenu;

  // One action per command; the buttons trigger the same actions.
  QAction* actOpen;
  QAction* actDraw;
  QAction* actStepRun;  // checked: RUN mode
  QAction* actNextPos;
  QAction* actStop;
  QAction* actShowListing;
  QAction* actShowTranslated;  // checked: a standard program listed as Tarnivo blocks
  QAction* actFit;
  QAction* actZoomIn;
  QAction* actZoomOut;
  QAction* actToolMarker;
  QAction* actSaveToolPath;
  QAction* actQuit;
  QAction* actRapidRate;

  // Where "Save tool path..." writes: a file dialog by default; an empty
  // text when the operator cancels.
  std::function<QString()> ChooseToolPathFile;
  // The feed "Save tool path..." writes where the program gives none, asked
  // only then, starting from suggested: a dialog by default; nothing when the
  // operator cancels.
  std::function<std::optional<double>(double suggested)> ChooseFeed;
  // The rapid rate of the machining time in mm a minute, starting from the
  // current one: a dialog by default; nothing when the operator cancels.
  std::function<std::optional<double>(double current)> ChooseRapidRate;
  double RapidRate() const { return rapidRate_; }

  // The drawing's preview, zoom and pan; the run's own picture at the
  // fitted view.
  PathView& View() { return *view_; }
  // The programs opened last, the latest first.
  const QStringList& RecentFiles() const { return recentFiles_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void CreateListingAndStatus();
  void CreateActions();
  void LayoutControls();
  // The smallest size at which every control shows.
  QSize SmallestSize() const;
  // The listing beside the drawing shown or hidden; the window grows or
  // shrinks by its width, so the drawing keeps its size.
  void ShowListing(bool shown);
  // A standard program listed as the Tarnivo blocks it runs rather than as
  // its file.
  void ShowTranslated(bool translated);

  // The run's state, kept here alone: the controls and commands follow it
  // (DRAW disabled and the File button NextPos while a run goes on).
  void SetRunning(bool running);
  // STEP or RUN mode, from the checkable STEP/RUN action.
  void SetRunMode(bool run);
  // Long work other than a run (reading a program, saving the tool path) is
  // in progress: the commands that would touch what it reads wait.
  void SetBusy(const QString& work);
  // Enables the commands as the run's state, the work and the program allow.
  void UpdateActions();
  // The frame of the run: the listing follows the running row, the status
  // line the line, the steps and the state.
  void ShowRunFrame();
  // Where the tool is: during a run PenPos, after it the record's end.
  Point3 ToolPosition() const;
  void ShowToolPosition();
  // The units, and the feed in force at program line (-1: none).
  void ShowLineNumbers(int32_t line);
  void ShowRadiusMeaning();
  // The program's units as the run will take them: its last G70 or G71, or
  // those in force.
  int32_t ProgramStepsPerUnit() const;
  // The units the window shows positions and lengths in.
  ShownUnits UnitsShown() const;
  // The readout and its caption in the loaded program's units.
  void SpeakProgramUnits();
  // The tool readout's text at the tool's position now.
  std::string ToolReadoutText() const;

  // Zoom and pan: allowed after a run, while a run waits for NextPos, and
  // on the preview.
  bool CanZoom() const;
  void ZoomAt(QPointF at, double factor);
  void FitClick();
  void SaveToolPathClick();
  void RapidRateClick();
  // After a run that reached its end: the machining time and the cut.
  void ShowEstimate();
  // Shows the view again: the picture, the highlighted line and the marker.
  void ShowView();
  void PaintHighlight(QPainter& painter, double factor);
  // The listing and the drawing linked: a line chosen in either is
  // highlighted in both.
  void HighlightLine(int row);
  void PaintBox1Click(int x, int y);

  // Opening programs.
  void ForgetProgram();
  void RememberRecent(const QString& path);
  void ShowRecentMenu();

  void FormCreate();
  void Step_RunClick();
  void Stop1Click();
  void FileButtonClick();
  void OpenClick();
  void NextPosClick();
  void DrawClick();
  void LineButtonClick();
  void PaintBox1MouseMove(int x, int y);
  void PaintBox1MouseLeave();
  QString OpenDialog1();

  std::unique_ptr<QtPanel> panel_;
  std::unique_ptr<Machine> machine_;
  // DRAW and the operator's requests during a run.
  std::unique_ptr<RunSession> session_;
  std::unique_ptr<PathView> view_;
  bool running_ = false;
  // Where the last run cut into the part (gouge/).
  std::vector<Gouge> gouges_;
  QString work_;  // the long work in progress, or ""
  bool closeRequested_ = false;
  bool listingShown_ = true;
  QString settingsFile_;
  QString lastFolder_;
  QString lastFilter_;
  QStringList recentFiles_;
  double rapidRate_ = 5000;  // mm a minute
  double feed_ = 0;          // the feed last given for a save; 0 before
  // The program file as it was loaded, so DRAW can tell it changed on disk.
  QString programPath_;
  QDateTime programModified_;
  qint64 programSize_ = -1;
  // The radius the program names for its tool, as put in DR_Edit; "" when it
  // names none. DRAW uses the program's later tools while DR_Edit shows it.
  QString programRadius_;
  // The steps per unit the program's last unit switch sets (0: none).
  int32_t programUnits_ = 0;
  // The highlighted line and its moves.
  int highlightRow_ = -1;
  std::vector<size_t> highlightMoves_;
};
