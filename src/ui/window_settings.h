// What the window keeps between sessions, in one settings file that the
// window is given (the tests give it a temporary one): the folder and the
// filter the File dialog showed last, the programs opened last, the window's
// size and place, whether the listing is shown (and as what), and the rapid rate of the
// machining time. Read once when the window is made, written when it closes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct WindowSettings {
  QString lastFolder;   // "" until a program was loaded
  QByteArray geometry;  // QWidget::saveGeometry, empty before the first close
  bool listingShown = true;
  double rapidRate = 5000;       // mm a minute
  QString openFilter;            // the File dialog's filter, "" for the first
  QStringList recentFiles;       // the latest first, at most kRecentFiles
  bool translatedShown = false;  // a standard program listed as Tarnivo blocks
};

// How many programs the window remembers.
inline constexpr int kRecentFiles = 8;

// The settings in file, or the defaults for what it does not hold; a folder
// that no longer exists reads as "", a rapid rate that is no rate as the
// default, and the recent files are cut to kRecentFiles.
WindowSettings ReadSettings(const QString& file);
void WriteSettings(const QString& file, const WindowSettings& settings);
