// Start-up of the window: "tarnivo [FILE]" opens it, with FILE loaded as if
// chosen in the file dialog ("tarnivo" itself starts this program for it).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "run/headless_run.h"
#include "ui/view_main.h"

namespace {

constexpr const char* kUsage = "usage: tarnivo [FILE]\n";

bool Asks(const std::vector<std::string>& args, const char* option) {
  return std::find(args.begin(), args.end(), option) != args.end();
}

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// Whether the toolkit has a display to open the window on (or was told to
// use another platform); without one it would abort with a long message.
bool HasDisplay(const std::vector<std::string>& args) {
  return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("QT_QPA_PLATFORM") ||
         Asks(args, "-platform");
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (Asks(args, "--help") || Asks(args, "-h")) {
    std::cout << kUsage;
    return 0;
  }
  if (!HasDisplay(args)) {
    std::cerr << "tarnivo: no display to open the window on; \"tarnivo --batch FILE\" runs "
                 "without one\n";
    return 1;
  }

  QApplication app(argc, argv);  // takes the toolkit's own options
  QApplication::setApplicationName("Tarnivo");
  QApplication::setApplicationDisplayName("Tarnivo");
  const QStringList rest = QApplication::arguments().mid(1);
  if (rest.size() > 1 || (rest.size() == 1 && rest[0].startsWith("-"))) {
    std::cerr << "tarnivo: unexpected \"" << rest.last().toStdString() << "\"\n" << kUsage;
    return 2;
  }

  const QString settingsFolder =
      QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  TForm1 Form1(settingsFolder.isEmpty() ? QString() : settingsFolder + "/window.ini");
  Form1.PlaceOnScreen();
  if (rest.size() == 1) {
    // A file that cannot be run opens the window with the message, so it is
    // seen; stderr has it too.
    const std::string problem = ProgramFileProblem(QFile::encodeName(rest[0]).toStdString());
    if (!problem.empty())
      std::cerr << "tarnivo: " << rest[0].toStdString() << ": " << problem << "\n";
    Form1.LoadProgramFile(QDir::cleanPath(QFileInfo(rest[0]).absoluteFilePath()));
  }
  Form1.show();
  return QApplication::exec();
}
