#include "support/comma_locale.h"

#include <locale.h>

#include <cstdlib>
#include <fstream>

std::optional<CommaLocale> FindCommaLocale(const std::filesystem::path& folder) {
  const locale_t german = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", locale_t{});
  if (german != locale_t{}) {
    freelocale(german);
    return CommaLocale{"de_DE.UTF-8", ""};
  }
  // Plain ASCII as the character set keeps localedef fast (tens of
  // milliseconds); it warns about the categories left out and still writes
  // the locale.
  const std::filesystem::path source = folder / "comma.def";
  std::ofstream(source) << "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \"\"\n"
                           "grouping -1\nEND LC_NUMERIC\n";
  const std::filesystem::path compiled = folder / "comma_XX";
  const std::string command = "localedef -c -f ANSI_X3.4-1968 -i '" + source.string() + "' '" +
                              compiled.string() + "' >/dev/null 2>&1";
  [[maybe_unused]] const int status = std::system(command.c_str());
  if (!std::filesystem::exists(compiled / "LC_NUMERIC")) return std::nullopt;
  return CommaLocale{"comma_XX", folder.string()};
}
