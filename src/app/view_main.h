// The main window Form1 of class TForm1: the drawing surface in its group box,
// the panel of run controls along the bottom, and the handlers of the controls.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/machine.h"

class PaintBox;
class QtPanel;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class UpDown;

// The settings of the file dialog: "CNC Daten" (*.CNC in any case), "G-Code"
// (standard programs: *.ngc, *.nc, *.gcode, *.tap) and "alle Dateien", the
// default extension "cnc", starting in the current folder.
void ConfigureOpenDialog(QFileDialog& dialog);

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // The File role of the File button once a file has been chosen. A standard
  // program the reader refuses leaves the loaded program as it was and shows
  // its faults in a message box.
  void LoadProgramFile(const QString& path);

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

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CreateControls();
  void LayoutControls();
  void FormCreate();
  void Step_RunClick();
  void Stop1Click();
  void FileButtonClick();
  void LineButtonClick();
  void PaintBox1MouseMove(int x, int y);
  QString OpenDialog1();

  std::unique_ptr<QtPanel> panel_;
  std::unique_ptr<Machine> machine_;
  bool running_ = false;
  bool closeRequested_ = false;
};
