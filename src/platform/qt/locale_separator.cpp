/*
 * Narrows the system locale's decimal point, a QString, to one plain char.
 */
#include "platform/qt/locale_separator.h"

#include <QLocale>

char LocaleDecimalSeparator() {
  const QString point = QLocale::system().decimalPoint();
  if (point.size() != 1 || point[0].unicode() >= 128) return '.';
  return static_cast<char>(point[0].unicode());
}
