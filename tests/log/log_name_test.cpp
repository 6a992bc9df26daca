/*
 * Checks how the log's name follows from the program's: the extension becomes .LOG, and where that
 * name would lead to the program itself, .LOG is appended instead. The table cases are plain names
 * that need no file; the link test creates real files, because names alone do not show that two of
 * them reach one file.
 */
#include "log/log_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace {

struct NameCase {
  const char* program;
  const char* log;
};

// The test library finds this through the argument's namespace and names the program in its
// messages.
void PrintTo(const NameCase& c, std::ostream* out) {
  *out << c.program;
}

class LogNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(LogNameTest, ReplacesTheExtension) {
  EXPECT_EQ(LogNameFor(GetParam().program), GetParam().log);
}

// A dot counts as the start of an extension only after the last slash or backslash, so "cnc.dir"
// stays whole.
INSTANTIATE_TEST_SUITE_P(
    Names, LogNameTest,
    testing::Values(NameCase{"C:\\cnc\\part.cnc", "C:\\cnc\\part.LOG"},
                    NameCase{"C:\\cnc.dir\\part", "C:\\cnc.dir\\part.LOG"},
                    NameCase{"/home/op/cnc.dir/part", "/home/op/cnc.dir/part.LOG"},
                    NameCase{"/home/op/part.CNC", "/home/op/part.LOG"},
                    NameCase{"part.tar.cnc", "part.tar.LOG"}, NameCase{"part", "part.LOG"},
                    NameCase{"C:part.cnc", "C:part.LOG"}, NameCase{"part.", "part.LOG"},
                    NameCase{"part.logx", "part.LOG"}, NameCase{"part.lo", "part.LOG"}));

// The log must never be created over the program: a program whose own
// extension is .LOG in any case keeps it and gets .LOG appended.
INSTANTIATE_TEST_SUITE_P(ProgramsNamedLikeALog, LogNameTest,
                         testing::Values(NameCase{"part.LOG", "part.LOG.LOG"},
                                         NameCase{"part.log", "part.log.LOG"},
                                         NameCase{"/cnc/PART.Log", "/cnc/PART.Log.LOG"},
                                         NameCase{"C:\\cnc\\part.lOg", "C:\\cnc\\part.lOg.LOG"}));

// The same holds when the log's name reaches the program through a link.
TEST(LogName, NeverNamesTheProgramThroughALink) {
  namespace fs = std::filesystem;
  TempDir dir;
  const fs::path program = dir.Write("part.cnc", "G01\r\n");
  // Creating part.LOG would now overwrite part.cnc.
  fs::create_symlink(program, dir.Path() / "part.LOG");
  EXPECT_EQ(LogNameFor(program.string()), program.string() + ".LOG");

  // Now the appended name is the program too, so .LOG is appended once more.
  fs::create_hard_link(program, dir.Path() / "part.cnc.LOG");
  EXPECT_EQ(LogNameFor(program.string()), program.string() + ".LOG.LOG");

  // A program opened through a link gets the plain name, as linked.LOG does not lead back to it.
  const fs::path linked = dir.Path() / "linked.cnc";
  fs::create_symlink(program, linked);
  EXPECT_EQ(LogNameFor(linked.string()), (dir.Path() / "linked.LOG").string());
}

}  // namespace
