/*
 * Checks that the decimal separator follows the locale variables of the environment and that
 * asking for it leaves the numeric locale of the process as it was. LocaleEnvironment clears the
 * variables for a case and restores them afterwards, so cases depend neither on the user's
 * settings nor on each other. The comma cases need a locale with a decimal comma and are skipped
 * where none can be had.
 */
#include "log/locale_separator.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "support/comma_locale.h"
#include "support/temp_dir.h"

namespace {

// Sets the locale variables for one case and puts the old values back.
class LocaleEnvironment {
 public:
  LocaleEnvironment() {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      // An unset variable is kept apart from an empty one, so that the destructor can restore
      // either state.
      saved_.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
  }
  ~LocaleEnvironment() {
    // saved_ holds one entry per name in the order of kNames, so one index serves both.
    for (size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i]) {
        setenv(kNames[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(kNames[i]);
      }
    }
  }
  // A copy would restore the variables a second time.
  LocaleEnvironment(const LocaleEnvironment&) = delete;
  LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;
  void Set(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }

 private:
  static constexpr const char* kNames[] = {"LC_ALL", "LC_NUMERIC", "LANG", "LOCPATH"};
  std::vector<std::optional<std::string>> saved_;
};

TEST(LocaleSeparatorTest, PointWithoutARegionalComma) {
  const struct {
    const char* variable;
    const char* value;
  } cases[] = {{"LC_ALL", "C"},
               {"LC_ALL", "POSIX"},
               {"LANG", "C.UTF-8"},
               {"LC_ALL", "xx_NOWHERE.UTF-8"},
               {"LANG", ""}};
  for (const auto& c : cases) {
    LocaleEnvironment environment;
    environment.Set(c.variable, c.value);
    EXPECT_EQ(LocaleDecimalSeparator(), '.') << c.variable << "=" << c.value;
  }
}

// LC_ALL outranks LC_NUMERIC, which outranks LANG: with "C" in LC_ALL, the commas in the other two
// do not count.
TEST(LocaleSeparatorTest, CommaFromTheVariableThatRulesTheNumbers) {
  TempDir dir;
  const std::optional<CommaLocale> comma = FindCommaLocale(dir.Path());
  if (!comma) GTEST_SKIP() << "no locale with a decimal comma: neither installed nor localedef";
  const struct {
    const char* allValue;
    const char* numericValue;
    const char* langValue;
    char separator;
  } cases[] = {{"", "", "comma", ','},
               {"", "comma", "C", ','},
               {"comma", "C", "C", ','},
               {"C", "comma", "comma", '.'},
               {"", "C", "comma", '.'}};
  for (const auto& c : cases) {
    // Created anew in each round, so nothing set for the case before remains.
    LocaleEnvironment environment;
    if (!comma->searchPath.empty()) environment.Set("LOCPATH", comma->searchPath);
    const auto value = [&](const std::string& text) {
      return text == "comma" ? comma->name : text;
    };
    // An empty entry in the table leaves the variable unset.
    if (*c.allValue != '\0') environment.Set("LC_ALL", value(c.allValue));
    if (*c.numericValue != '\0') environment.Set("LC_NUMERIC", value(c.numericValue));
    environment.Set("LANG", value(c.langValue));
    EXPECT_EQ(LocaleDecimalSeparator(), c.separator)
        << "LC_ALL=" << c.allValue << " LC_NUMERIC=" << c.numericValue << " LANG=" << c.langValue;
    // The process's own numbers keep their point.
    char printed[16];
    // printf follows the process's locale, so a changed one would print "1,5" here.
    std::snprintf(printed, sizeof printed, "%.1f", 1.5);
    EXPECT_STREQ(printed, "1.5");
    EXPECT_STREQ(setlocale(LC_NUMERIC, nullptr), "C");
  }
}

// A process whose numeric locale a toolkit has set keeps it.
TEST(LocaleSeparatorTest, KeepsTheProcessLocaleItFinds) {
  TempDir dir;
  const std::optional<CommaLocale> comma = FindCommaLocale(dir.Path());
  if (!comma) GTEST_SKIP() << "no locale with a decimal comma: neither installed nor localedef";
  LocaleEnvironment environment;
  if (!comma->searchPath.empty()) environment.Set("LOCPATH", comma->searchPath);
  environment.Set("LC_ALL", comma->name);
  ASSERT_NE(setlocale(LC_NUMERIC, ""), nullptr);
  // The process now uses a comma while the environment asks for "C": the answer must follow the
  // environment.
  environment.Set("LC_ALL", "C");
  EXPECT_EQ(LocaleDecimalSeparator(), '.');
  EXPECT_EQ(std::string(setlocale(LC_NUMERIC, nullptr)), comma->name);
  // The locale belongs to the whole process, and the test above expects "C" in it.
  setlocale(LC_NUMERIC, "C");
}

}  // namespace
