// The main window Form1 of class TForm1: the drawing surface in its group box,
// the panel of run controls along the bottom, and the handlers of the controls.
#pragma once

#include <QDateTime>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/machine.h"
#include "gouge/gouge.h"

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
class QPushButton;
class RunStatusBar;
class UpDown;

// The settings of the file dialog: "CNC Daten" (*.CNC in any case), "G-Code"
// (standard programs: *.ngc, *.nc, *.gcode, *.tap) and "alle Dateien", the
// default extension "cnc", starting in folder (the current folder when it is
// empty).
void ConfigureOpenDialog(QFileDialog& dialog, const QString& folder = QString());

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // settingsFile keeps the window's settings between sessions; without one
  // the window starts with its defaults and keeps nothing.
  explicit TForm1(const QString& settingsFile = QString(), QWidget* parent = nullptr);
  ~TForm1() override;

  // The File role of the File button once a file has been chosen (also a
  // file dropped on the window or named on the command line). A file that
  // cannot be run, or a standard program the reader refuses, is refused with
  // a message and changes nothing; false then.
  bool LoadProgramFile(const QString& path);
  // Moves and shrinks the window so that it lies fully on the screen it
  // appears on.
  void PlaceOnScreen();
  // Tells the operator: a message box and the status line.
  void Warn(const QString& message);
  // What the program must gouge with the radius and side now set, in the
  // status line.
  void TellWhatMustGouge();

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

  // Beside the drawing and below the panel, outside the layout above: the
  // listing of the program with the running line, and the status line.
  QWidget* ListingPanel;
  QListView* Listing;
  ProgramListModel* ListingModel;
  RunStatusBar* StatusBar;

  // One action per command; the buttons trigger the same actions.
  QAction* actOpen;
  QAction* actDraw;
  QAction* actStepRun;
  QAction* actNextPos;
  QAction* actStop;
  QAction* actShowListing;
  QAction* actFit;
  QAction* actZoomIn;
  QAction* actZoomOut;
  QAction* actToolMarker;
  QAction* actSaveToolPath;

  // Where "Save tool path..." writes: a file dialog by default; an empty
  // text when the operator cancels.
  std::function<QString()> ChooseToolPathFile;

  // The drawing's zoom and pan; the run's own picture at the fitted view.
  PathView& View() { return *view_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CreateControls();
  void CreateListingAndStatus();
  void CreateActions();
  void LayoutControls();
  // The listing beside the drawing shown or hidden; the window grows or
  // shrinks by its width, so the drawing keeps its size.
  void ShowListing(bool shown);
  // The frame of the run: the listing follows the running row, the status
  // line the line, the steps and the state.
  void ShowRunFrame();
  void ShowToolPosition();
  // Zoom and pan, allowed after a run and while a run waits for NextPos.
  bool CanZoom() const;
  void ZoomAt(QPointF at, double factor);
  void FitClick();
  void SaveToolPathClick();
  // Shows the view again: the picture and the tool marker.
  void ShowView();
  void FormCreate();
  void Step_RunClick();
  void Stop1Click();
  void FileButtonClick();
  void OpenClick();
  void NextPosClick();
  void DrawClick();
  void LineButtonClick();
  void PaintBox1MouseMove(int x, int y);
  QString OpenDialog1();

  std::unique_ptr<QtPanel> panel_;
  std::unique_ptr<Machine> machine_;
  std::unique_ptr<PathView> view_;
  bool running_ = false;
  // Where the last run cut into the part (gouge/).
  std::vector<Gouge> gouges_;
  bool closeRequested_ = false;
  bool listingShown_ = true;
  QString settingsFile_;
  QString lastFolder_;
  // The program file as it was loaded, so DRAW can tell it changed on disk.
  QString programPath_;
  QDateTime programModified_;
  qint64 programSize_ = -1;
};
