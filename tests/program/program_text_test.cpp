/*
 * Checks how the machine turns the bytes of a program file into lines, then into the current line,
 * then into numbers. Loading fills ProgramLines, with comments cut but blanks kept; NextLine puts
 * the next of these lines, without its spaces, into CurrentLine and gives M02 once the program is
 * used up. RereadLine sets CurrentLine from an offset to the fetch position, and the Word readers
 * look for an address letter in CurrentLine. Tests may enter at a later stage by writing
 * CurrentLine, LineIndex or the panel's side directly.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "core/machine.h"
#include "support/recording_canvas.h"
#include "support/scripted_panel.h"
#include "support/temp_dir.h"

namespace {

using Lines = std::vector<std::string>;

// GoogleTest builds a new fixture object for each test, so the fetch position, the panel's side
// and the temporary directory never carry over from one test to the next.
class ProgramTextTest : public testing::Test {
 protected:
  // Loads a program file with the given bytes.
  void Load(const std::string& bytes) {
    machine.LoadProgram(dir.Write("part.cnc", bytes).string());
  }

  // Fetches count lines and returns what each fetch gave.
  Lines Fetch(int count) {
    Lines fetched;
    for (int i = 0; i < count; ++i) {
      machine.NextLine();
      // The copy is needed because the next fetch overwrites CurrentLine.
      fetched.push_back(machine.CurrentLine);
    }
    return fetched;
  }

  TempDir dir;
  RecordingCanvas canvas;
  ScriptedPanel panel;
  // Must stay below canvas and panel: members are built in declaration order and destroyed in
  // reverse, so both exist for as long as the machine does. A test that changes panel.side later
  // still reaches this machine.
  Machine machine{canvas, panel};
};

// --- Loading ---

struct LoadCase {
  const char* name;
  // A std::string rather than a C string, so that a case can hold NUL bytes.
  std::string bytes;
  Lines lines;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LoadCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* out) {
  *out << c.name;
}

class LoadTest : public ProgramTextTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(LoadTest, KeepsTheLinesOfTheFile) {
  Load(GetParam().bytes);
  EXPECT_EQ(machine.ProgramLines, ProgramText(GetParam().lines));
}

// The length is 1 + 254 + 4 + 41 = 300. A comment loses 255 characters counted from its semicolon,
// here the semicolon and the 254 c's, so the 45 characters from KEPT onwards remain in the line.
const std::string k300CharComment = ";" + std::string(254, 'c') + "KEPT" + std::string(41, 'k');

// A line left with no characters is dropped, while one that still holds blanks stays: of the five
// lines in the first case, the comment line and the empty one go. CR, LF and CR LF each end a
// line, and surplus ends only make empty lines, which vanish too. Ctrl-Z (0x1a) stops the reading,
// yet the G02 before it still counts as a line. The NUL case passes its length, 10 bytes, because
// a string built from the bare literal would stop at the first NUL.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadTest,
    testing::Values(
        // A move with a comment, a comment line, an empty line, three blanks, M30.
        LoadCase{"FiveLinesLoadAsThree",
                 "G01 X10 ; to the edge\r\n; only a comment\r\n\r\n   \r\nM30\r\n",
                 {"G01 X10 ", "   ", "M30"}},
        LoadCase{"CommentOf300CharactersLeavesItsLast45",
                 "G01" + k300CharComment + "\r\n",
                 {"G01KEPT" + std::string(41, 'k')}},
        LoadCase{"CommentAtTheStartOfALongLineLeavesTheRest",
                 k300CharComment + "\r\n",
                 {"KEPT" + std::string(41, 'k')}},
        LoadCase{"OnlyTheFirstSemicolonCounts", "G01;a;b\r\nG02\r\n", {"G01", "G02"}},
        LoadCase{"LfAloneEndsALine", "G01\nG02 ; comment\nM30\n", {"G01", "G02 ", "M30"}},
        LoadCase{"MixedLineEnds", "G01\r\nG02\nG03\rM30\n\r", {"G01", "G02", "G03", "M30"}},
        LoadCase{"CrAloneEndsALine", "G01\rG02\r\rM30", {"G01", "G02", "M30"}},
        LoadCase{"AnLfAfterCrLfIsAnEmptyLine", "G01\r\n\nG02\r\n", {"G01", "G02"}},
        LoadCase{"LastLineNeedsNoEnd", "G01\r\nM30", {"G01", "M30"}},
        LoadCase{"CtrlZEndsTheFile", "G01\r\nG02\x1aG03\r\nM30\r\n", {"G01", "G02"}},
        LoadCase{"NulBytesStayInTheLine",
                 std::string("G0\0 1\r\n\0\r\n", 10),
                 {std::string("G0\0 1", 5), std::string(1, '\0')}},
        LoadCase{"TabsAndHighCharactersStay", "\tG01\r\n\xe4X\r\n", {"\tG01", "\xe4X"}},
        LoadCase{"EmptyFile", "", {}}, LoadCase{"OnlyLineEnds", "\r\n\r\r\n", {}}),
    [](const testing::TestParamInfo<LoadCase>& caseInfo) {
      // Becomes part of the test's name, so case names must be unique and use only letters, digits
      // and underscores.
      return std::string(caseInfo.param.name);
    });

TEST_F(ProgramTextTest, LoadingReplacesTheProgramAndTouchesNothingElse) {
  Load("G01\r\nG02\r\n");
  // Values other than the starting ones, so that a load which reset the fetch position or the
  // current line would show.
  machine.LineIndex = 1;
  machine.CurrentLine = "G02";
  const auto path = dir.Write("other.cnc", "M30\r\n").string();
  machine.LoadProgram(path);
  EXPECT_EQ(machine.ProgramFileName, path);
  EXPECT_EQ(machine.ProgramLines, ProgramText{"M30"});
  EXPECT_EQ(machine.LineIndex, 1);
  EXPECT_EQ(machine.CurrentLine, "G02");
}

// A file that cannot be read gives an empty program; its name is still the
// program's name.
TEST_F(ProgramTextTest, UnreadableFilesGiveAnEmptyProgram) {
  std::filesystem::create_directory(dir.Path() / "folder.cnc");
  // Missing file, directory, empty name and two devices. /dev/zero never reports an end, so a
  // loader that simply read until the end of the file would hang here.
  const std::vector<std::string> paths = {(dir.Path() / "missing.cnc").string(),
                                          (dir.Path() / "folder.cnc").string(), "", "/dev/null",
                                          "/dev/zero"};
  for (const std::string& path : paths) {
    // Puts a line into the program first; otherwise the emptiness checked below could be left over
    // from the round before.
    Load("G01\r\n");
    machine.LoadProgram(path);
    EXPECT_EQ(machine.ProgramFileName, path);
    EXPECT_TRUE(machine.ProgramLines.empty()) << path;
  }
}

TEST_F(ProgramTextTest, UnreadablePermissionGivesAnEmptyProgram) {
  if (geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
  const auto path = dir.Write("locked.cnc", "G01\r\n");
  std::filesystem::permissions(path, std::filesystem::perms::none);
  machine.LoadProgram(path.string());
  EXPECT_TRUE(machine.ProgramLines.empty());
}

// Large inputs load in one read; the test shows the behaviour on a few
// megabytes: a line of a million characters and many short lines.
TEST_F(ProgramTextTest, LoadsLongLinesAndManyLines) {
  // The comment is cut on loading but the space stays, giving 5 + 1,000,000 characters; the fetch
  // then removes that space, which leaves 1,000,004.
  std::string bytes = "G01 X" + std::string(1'000'000, '1') + ";comment\r\n";
  for (int i = 0; i < 200'000; ++i) bytes += "G01 X" + std::to_string(i) + "\r\n";
  // A last line without a line end, made of NULs only. It is kept, so the count is 1 + 200,000 +
  // 1.
  bytes += std::string(3'000'000, '\0');
  Load(bytes);
  // Has to be an ASSERT, since the checks below index up to the last line.
  ASSERT_EQ(machine.ProgramLines.size(), 200'002u);
  EXPECT_EQ(machine.ProgramLines[0].size(), 1'000'005u);
  EXPECT_EQ(machine.ProgramLines[200'000], "G01 X199999");
  EXPECT_EQ(machine.ProgramLines[200'001].size(), 3'000'000u);
  machine.NextLine();
  EXPECT_EQ(machine.CurrentLine.size(), 1'000'004u);
  EXPECT_EQ(machine.WordText('X'), std::string(255, '1'));
}

// --- Fetching lines ---

TEST_F(ProgramTextTest, FetchesLinesWithoutSpacesThenTheEndSentinel) {
  Load("G01 X 10\tY5\r\n   \r\nM30\r\n");
  // Only spaces go: the tab stays, and the line of blanks becomes an empty line instead of being
  // skipped.
  EXPECT_EQ(Fetch(5), (Lines{"G01X10\tY5", "", "M30", "M02", "M02"}));
  // The index stops at the number of lines; fetching the sentinel does not move it.
  EXPECT_EQ(machine.LineIndex, 3);
}

TEST_F(ProgramTextTest, AnEmptyProgramMeetsTheSentinelAtOnce) {
  Load("");
  EXPECT_EQ(Fetch(2), (Lines{"M02", "M02"}));
  EXPECT_EQ(machine.LineIndex, 0);
}

struct CorrectionCase {
  CorrectionSide side;
  const char* line;
};

void PrintTo(const CorrectionCase& c, std::ostream* out) {
  *out << c.line;
}

class CorrectionLineTest : public ProgramTextTest,
                           public testing::WithParamInterface<CorrectionCase> {};

TEST_P(CorrectionLineTest, ReplacesTheWholeLineByTheListsChoice) {
  // The mark stands between other words to show that N5 and X0 vanish with it.
  Load("N5 G4? X0\r\n");
  panel.side = GetParam().side;
  machine.NextLine();
  EXPECT_EQ(machine.CurrentLine, GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Sides, CorrectionLineTest,
                         testing::Values(CorrectionCase{CorrectionSide::kLeft, "G41"},
                                         CorrectionCase{CorrectionSide::kOff, "G40"},
                                         CorrectionCase{CorrectionSide::kRight, "G42"}));

TEST_F(ProgramTextTest, ReadsTheCorrectionListAtEveryFetch) {
  Load("G4?\r\nG4?\r\nG4?\r\n");
  panel.side = CorrectionSide::kLeft;
  machine.NextLine();
  EXPECT_EQ(machine.CurrentLine, "G41");
  panel.side = CorrectionSide::kRight;
  machine.NextLine();
  EXPECT_EQ(machine.CurrentLine, "G42");
}

// The search happens before blanks are removed.
TEST_F(ProgramTextTest, BlanksInsideTheMarkPreventTheReplacement) {
  Load("G4 ? X5\r\n");
  panel.side = CorrectionSide::kRight;
  machine.NextLine();
  EXPECT_EQ(machine.CurrentLine, "G4?X5");
}

// --- Re-reading lines ---

TEST_F(ProgramTextTest, RereadsEarlierLinesWithoutTheReplacement) {
  Load("G01 X1\r\nG4? X2\r\nG01 X3\r\n");
  panel.side = CorrectionSide::kRight;
  Fetch(2);
  machine.RereadLine(-1);
  // The offset counts from LineIndex, which is 2 after two fetches: -1 is the second line, -2 the
  // first and 0 the one not fetched yet. The fetch had given G42 for the second line, but the
  // re-read shows its stored text without spaces.
  EXPECT_EQ(machine.CurrentLine, "G4?X2");
  machine.RereadLine(-2);
  EXPECT_EQ(machine.CurrentLine, "G01X1");
  machine.RereadLine(0);
  EXPECT_EQ(machine.CurrentLine, "G01X3");
  EXPECT_EQ(machine.LineIndex, 2);
}

// The sentinel counts as a line for re-reads: with the sentinel in the
// look-ahead slot, the current block is still the program's last line.
TEST_F(ProgramTextTest, WhileTheSentinelIsFetchedRereadsStillFindTheBlocksLines) {
  Load("G01 X1\r\nG01 X2\r\n");
  // Three fetches of two lines put the position at 3 although LineIndex stays at 2. Offset -1 is
  // then the sentinel and -2 the second line; after a fourth fetch -2 is a sentinel as well.
  EXPECT_EQ(Fetch(3).back(), "M02");
  machine.RereadLine(-1);
  EXPECT_EQ(machine.CurrentLine, "M02");
  machine.RereadLine(-2);
  EXPECT_EQ(machine.CurrentLine, "G01X2");
  EXPECT_EQ(machine.LineIndex, 2);

  machine.NextLine();  // a second sentinel: both slots hold it
  machine.RereadLine(-2);
  EXPECT_EQ(machine.CurrentLine, "M02");

  // The reset must also forget the fetched sentinels, or -1 would not find the first line after
  // one new fetch.
  machine.ResetMachine();
  machine.NextLine();
  machine.RereadLine(-1);
  EXPECT_EQ(machine.CurrentLine, "G01X1");
}

// A line outside the program re-reads as an empty line, in which every word
// reads 0.
TEST_F(ProgramTextTest, RereadsOutsideTheProgramGiveAnEmptyLine) {
  Load("G01 X1\r\n");
  machine.NextLine();
  for (const int32_t offset :
       {-2, 1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
    // Filled again each round, so that an empty result can only come from the re-read.
    machine.CurrentLine = "G01X5";
    machine.RereadLine(offset);
    EXPECT_EQ(machine.CurrentLine, "") << offset;
    EXPECT_EQ(machine.WordInt('X', 100), 0);
  }
}

// --- Address words ---

struct WordCase {
  const char* line;
  char letter;
  // Multiplies the value before WordInt rounds it: 0.1 with factor 39 is 3.9 and gives 4.
  int32_t factor;
  const char* text;
  int32_t integer;
  Single real;
};

void PrintTo(const WordCase& c, std::ostream* out) {
  *out << c.line << " " << c.letter << " x" << c.factor;
}

class WordTest : public ProgramTextTest, public testing::WithParamInterface<WordCase> {};

TEST_P(WordTest, ReadsTheValueOfTheFirstOccurrence) {
  const WordCase& c = GetParam();
  machine.CurrentLine = c.line;
  EXPECT_EQ(machine.WordText(c.letter), c.text);
  EXPECT_EQ(machine.WordInt(c.letter, c.factor), c.integer);
  // Compared exactly, without a tolerance, so the single-precision rounding steps are part of what
  // is tested.
  EXPECT_EQ(machine.WordReal(c.letter, c.factor), c.real);
}

constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr Single kSingleMax = std::numeric_limits<Single>::max();

// Letters match by case, a decimal comma reads as a point, and a letter with no number after it
// reads as 0. The text may hold more than the number uses: "+5-3" counts as 5, and "1.2.3" as 12.
// An exponent is not read, so -3e38 ends at the e and -3 times -100 gives 300. A negative factor
// can turn the limit around: 3e38 times -100 ends at the lowest integer and at minus the largest
// single.
INSTANTIATE_TEST_SUITE_P(
    Words, WordTest,
    testing::Values(
        WordCase{"G01X10Y5", 'X', 100, "10", 1000, 1000.0f},
        WordCase{"G01X10Y5", 'Z', 1, "", 0, 0.0f}, WordCase{"G01X10Y5", 'G', 1, "01", 1, 1.0f},
        WordCase{"G01X-1,25Y2", 'X', 100, "-1.25", -125, -125.0f},
        WordCase{"G01X1.2.3", 'X', 1, "1.2.3", 12, 12.0f}, WordCase{"g01x10", 'X', 1, "", 0, 0.0f},
        WordCase{"G01X10Y", 'Y', 1, "", 0, 0.0f}, WordCase{"G01X10YZ5", 'Y', 1, "", 0, 0.0f},
        WordCase{"G01X10X20", 'X', 1, "10", 10, 10.0f},
        WordCase{"G01X+5-3Y1", 'X', 1, "+5-3", 5, 5.0f},
        // Ties to even; the value is rounded to single before the factor.
        WordCase{"G01X0.5", 'X', 1, "0.5", 0, 0.5f}, WordCase{"G01X1.5", 'X', 1, "1.5", 2, 1.5f},
        WordCase{"G01X2.5", 'X', 1, "2.5", 2, 2.5f},
        WordCase{"G01X-2.5", 'X', 1, "-2.5", -2, -2.5f},
        WordCase{"G01X1.005", 'X', 100, "1.005", 100, 100.5f},
        WordCase{"G02I0.1", 'I', 39, "0.1", 4, 3.9f},
        // Beyond the ranges: integers saturate, reals are limited to the
        // largest finite single.
        WordCase{"X99999999999999999999999999999999999999999", 'X', 100,
                 "99999999999999999999999999999999999999999", kInt32Max, kSingleMax},
        WordCase{"X-9999999999", 'X', 1, "-9999999999", kInt32Min, -9999999999.0f},
        WordCase{"X30000000", 'X', 100, "30000000", kInt32Max, 3e9f},
        WordCase{"X-3e38", 'X', -100, "-3", 300, 300.0f},
        WordCase{"X300000000000000000000000000000000000000", 'X', -100,
                 "300000000000000000000000000000000000000", kInt32Min, -kSingleMax}));

TEST_F(ProgramTextTest, LooksAt255CharactersAfterTheLetter) {
  // The letter is followed by 256 characters, one more than is looked at. The final 2 falls
  // outside, so the value is 1 and not 12.
  machine.CurrentLine = "X" + std::string(254, '0') + "12";
  EXPECT_EQ(machine.WordText('X'), std::string(254, '0') + "1");
  EXPECT_EQ(machine.WordInt('X', 1), 1);
}

}  // namespace
