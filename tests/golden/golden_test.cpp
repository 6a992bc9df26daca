// Golden runs: every NAME.CNC (and every standard NAME.ngc) in this folder is
// run headless through the core, and its whole trace log is compared byte for
// byte with NAME.LOG. An optional
// NAME.ARGS holds run options as the batch mode takes them ("--radius 55
// --correction links --size 640x480"); without it the run uses the radius "50",
// "keine" and a surface of 880 x 496.
//
// TARNIVO_REGENERATE_GOLDEN=1 writes the actual log over the expected one (the
// test is then reported as skipped); check a regenerated log by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "golden/golden_compare.h"
#include "run/headless_run.h"
#include "support/recording_canvas.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGoldenDir = fs::path(TARNIVO_TEST_DATA) / "golden";

// The program files: Tarnivo's own (.CNC) and standard ones (.ngc).
std::vector<std::string> GoldenNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kGoldenDir)) {
    const fs::path extension = entry.path().extension();
    if (extension == ".CNC" || extension == ".ngc") {
      names.push_back(entry.path().filename().string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Runs with the given folder as the current one, so that the program's name is
// relative and the log's first line names just the file.
class CurrentFolder {
 public:
  explicit CurrentFolder(const fs::path& folder) : previous_(fs::current_path()) {
    fs::current_path(folder);
  }
  ~CurrentFolder() { fs::current_path(previous_); }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  fs::path previous_;
};

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

class GoldenRun : public testing::TestWithParam<std::string> {};

TEST_P(GoldenRun, LogMatchesExpectedLog) {
  const std::string file = GetParam();
  const std::string name = fs::path(file).stem().string();
  RunOptions options;
  const fs::path argsPath = kGoldenDir / (name + ".ARGS");
  if (fs::exists(argsPath)) {
    const std::string error = ParseRunOptions(Words(ReadFileBytes(argsPath)), options);
    ASSERT_EQ(error, "") << argsPath;
  }

  TempDir dir;
  fs::copy_file(kGoldenDir / file, dir.Path() / file);
  {
    CurrentFolder inDir(dir.Path());
    NullCanvas canvas(options.width, options.height);
    RunHeadless(file, options, canvas);
  }
  const std::string actual = ReadFileBytes(dir.Path() / (name + ".LOG"));

  const fs::path expectedPath = kGoldenDir / (name + ".LOG");
  if (golden::Regenerated(expectedPath, actual)) {
    GTEST_SKIP() << "regenerated " << expectedPath << ": check it by hand before committing";
  }
  ASSERT_TRUE(fs::exists(expectedPath))
      << expectedPath << " is missing; TARNIVO_REGENERATE_GOLDEN=1 writes it";
  EXPECT_EQ(golden::FirstDifference(ReadFileBytes(expectedPath), actual), "")
      << "the log of " << file << " differs from " << expectedPath;
}

std::string TestName(const testing::TestParamInfo<std::string>& caseInfo) {
  // A Tarnivo program's test is named after the program alone.
  const fs::path file(caseInfo.param);
  return golden::TestNameOf(file.extension() == ".CNC" ? file.stem().string() : caseInfo.param);
}

INSTANTIATE_TEST_SUITE_P(Programs, GoldenRun, testing::ValuesIn(GoldenNames()), TestName);

TEST(GoldenCompare, NamesTheFirstDifferingLine) {
  struct Case {
    const char* expected;
    const char* actual;
    const char* difference;
  } cases[] = {
      {"a\r\nb\r\n", "a\r\nb\r\n", ""},
      {"a\r\nb\r\n", "a\r\nc\r\n", "line 2:\n  expected \"b\\r\\n\"\n  actual   \"c\\r\\n\""},
      {"a\r\nb\r\n", "a\r\n", "line 2:\n  expected \"b\\r\\n\"\n  actual   (end of log)"},
      {"a\r\n", "a\n", "line 1:\n  expected \"a\\r\\n\"\n  actual   \"a\\n\""},
      {"a\r\n", "a\r\nb", "line 2:\n  expected (end of log)\n  actual   \"b\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(golden::FirstDifference(c.expected, c.actual), c.difference) << c.actual;
  }
}

}  // namespace
