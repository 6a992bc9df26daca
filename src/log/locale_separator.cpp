#include "log/locale_separator.h"

#include <langinfo.h>
#include <locale.h>

char LocaleDecimalSeparator() {
  // A locale object of its own rather than setlocale: the process's locale,
  // which other code and other threads read, never changes.
  const locale_t numeric = newlocale(LC_NUMERIC_MASK, "", locale_t{});
  if (numeric == locale_t{}) return '.';
  const char* point = nl_langinfo_l(RADIXCHAR, numeric);
  const unsigned char first = point != nullptr ? static_cast<unsigned char>(point[0]) : 0;
  const bool singleAscii = first > 0 && first < 128 && point[1] == '\0';
  freelocale(numeric);
  return singleAscii ? static_cast<char>(first) : '.';
}
