/*
 * Moves a WindowSettings to and from an INI file through QSettings. Reading starts from the
 * struct's own defaults and checks the folder, the rapid rate and the length of the recent list
 * before taking them. Both functions share the key constants, so renaming a key loses what users
 * have stored under the old one.
 */
#include "ui/window_settings.h"

#include <QFileInfo>
#include <QSettings>

namespace {

constexpr const char* kLastFolder = "window/lastFolder";
constexpr const char* kGeometry = "window/geometry";
constexpr const char* kListingShown = "window/listingShown";
constexpr const char* kTranslatedShown = "window/translatedShown";
constexpr const char* kRapidRate = "estimate/rapidRate";
constexpr const char* kOpenFilter = "window/openFilter";
constexpr const char* kRecent = "window/recentFiles";

}  // namespace

WindowSettings ReadSettings(const QString& file) {
  const QSettings stored(file, QSettings::IniFormat);
  WindowSettings settings;
  const QString folder = stored.value(kLastFolder).toString();
  if (!folder.isEmpty() && QFileInfo(folder).isDir()) settings.lastFolder = folder;
  settings.geometry = stored.value(kGeometry).toByteArray();
  settings.listingShown = stored.value(kListingShown, true).toBool();
  settings.translatedShown = stored.value(kTranslatedShown, false).toBool();
  bool isNumber = false;
  const double rapid = stored.value(kRapidRate).toDouble(&isNumber);
  // A missing or unreadable value leaves isNumber false, and 0, -1 or 100001 falls outside the
  // range, so the struct's default stays.
  if (isNumber && rapid > 0 && rapid <= 100000) settings.rapidRate = rapid;
  settings.openFilter = stored.value(kOpenFilter).toString();
  // mid returns a shorter list whole; only entries past the limit are dropped.
  settings.recentFiles = stored.value(kRecent).toStringList().mid(0, kRecentFiles);
  return settings;
}

void WriteSettings(const QString& file, const WindowSettings& settings) {
  QSettings stored(file, QSettings::IniFormat);
  stored.setValue(kLastFolder, settings.lastFolder);
  stored.setValue(kGeometry, settings.geometry);
  stored.setValue(kListingShown, settings.listingShown);
  stored.setValue(kTranslatedShown, settings.translatedShown);
  stored.setValue(kRapidRate, settings.rapidRate);
  stored.setValue(kOpenFilter, settings.openFilter);
  stored.setValue(kRecent, settings.recentFiles);
}
