// A locale whose decimal separator is a comma, for the tests of the regional
// separator.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

struct CommaLocale {
  std::string name;        // for LC_ALL
  std::string searchPath;  // for LOCPATH; "" when the system has the locale
};

// "de_DE.UTF-8" when the system has it installed; otherwise a locale that
// defines only the numbers, compiled with localedef into folder; nullopt when
// neither is there (then the test is skipped).
std::optional<CommaLocale> FindCommaLocale(const std::filesystem::path& folder);
