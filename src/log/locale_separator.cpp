#include "log/locale_separator.h"

#include <clocale>
#include <string>

char LocaleDecimalSeparator() {
  // The numeric locale is switched for the moment of reading only, and the
  // one in force before (the "C" locale unless a toolkit set another) comes
  // back, so nothing else in the process formats numbers differently. Called
  // once at start-up, before any run.
  const char* current = std::setlocale(LC_NUMERIC, nullptr);
  const std::string before = current != nullptr ? current : "C";
  char separator = '.';
  if (std::setlocale(LC_NUMERIC, "") != nullptr) {
    const char* point = std::localeconv()->decimal_point;
    const unsigned char first = static_cast<unsigned char>(point[0]);
    if (first > 0 && first < 128 && point[1] == '\0') separator = static_cast<char>(first);
  }
  std::setlocale(LC_NUMERIC, before.c_str());
  return separator;
}
