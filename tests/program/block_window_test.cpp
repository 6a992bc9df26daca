#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/machine.h"
#include "support/recording_canvas.h"
#include "support/scripted_panel.h"
#include "support/temp_dir.h"

namespace {

// A pass over a small program with the trace log on: the tests compare the
// log it leaves (line ends shown as "\n") with the expected one.
class BlockWindowTest : public testing::Test {
 protected:
  void Start(const std::string& program) {
    machine.LoadProgram(dir.Write("part.cnc", program).string());
    machine.OpenLog();
    machine.ResetMachine();
    machine.LivePass = true;
  }

  // Consumes the blocks before the look-ahead block, as the extents pass
  // does, reads the next block and dumps the look-ahead slot.
  void ReadConsumed(int count) {
    for (int i = 0; i < count; ++i) {
      machine.Data[1].MarkDone();
      machine.Data[2].MarkDone();
      machine.ReadBlock();
      machine.LogBlock("Data[3] ", machine.Data[3]);
    }
  }

  // Reads the next block without consuming anything and dumps the window.
  void ReadAndDumpWindow() {
    machine.ReadBlock();
    machine.LogBlock("Data[1] ", machine.Data[1]);
    machine.LogBlock("Data[2] ", machine.Data[2]);
    machine.LogBlock("Data[3] ", machine.Data[3]);
  }

  // The log after its "Log of:" line, with CR LF shown as "\n".
  std::string Log() {
    machine.Log.Close();
    std::string text = ReadFileBytes(dir.Path() / "part.LOG");
    text.erase(0, text.find("\r\n") + 2);
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text.compare(i, 2, "\r\n") == 0) ++i;
      shown.push_back(text[i]);
    }
    return shown;
  }

  TempDir dir;
  RecordingCanvas canvas;
  ScriptedPanel panel;
  Machine machine{canvas, panel};
};

struct PassCase {
  const char* name;
  std::string program;
  int reads;
  std::string log;
};

void PrintTo(const PassCase& c, std::ostream* out) {
  *out << c.name;
}

class BlockParseTest : public BlockWindowTest, public testing::WithParamInterface<PassCase> {};

TEST_P(BlockParseTest, ParsesEachLineIntoTheLookAheadSlot) {
  Start(GetParam().program);
  ReadConsumed(GetParam().reads);
  EXPECT_EQ(Log(), GetParam().log);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, BlockParseTest,
    testing::Values(
        PassCase{"AbsoluteModeMissingWordsAreZero", "G71\r\nG01 X5 Z-2\r\nG01 Y10\r\n", 4,
                 "\nG71\n"
                 "Data[3] G:071 X:     0 Y:     0 Z:  0 m: 0.000000000\n"
                 "\nG01X5Z-2\n"
                 "Data[3] G:001 X:   500 Y:     0 Z: -2 m: 0.000000000\n"
                 "\nG01Y10\n"
                 "Data[3] G:001 X:     0 Y:  1000 Z:  0 m: 2.034443855\n"
                 "\nM02\n"
                 "Data[3] M:002 X:     0 Y:     0 Z:  0 m: 2.034443855\n"},
        // G91 and G90 act from the line after them; their own blocks carry
        // the position on.
        PassCase{"RelativeModeAddsToThePreviousBlock",
                 "G71\r\nG01 X1 Y2 Z3\r\nG91\r\nG01 X5\r\nG01 X5 Z-1\r\nG90\r\nG01 X1\r\n", 8,
                 "\nG71\n"
                 "Data[3] G:071 X:     0 Y:     0 Z:  0 m: 0.000000000\n"
                 "\nG01X1Y2Z3\n"
                 "Data[3] G:001 X:   100 Y:   200 Z:  3 m: 0.000000000\n"
                 "\nG91\n"
                 "Data[3] G:091 X:   100 Y:   200 Z:  3 m: 0.000000000\n"
                 "\nG01X5\n"
                 "Data[3] G:001 X:   600 Y:   200 Z:  3 m: 0.000000000\n"
                 "\nG01X5Z-1\n"
                 "Data[3] G:001 X:  1100 Y:   200 Z:  2 m: 0.000000000\n"
                 "\nG90\n"
                 "Data[3] G:090 X:  1100 Y:   200 Z:  2 m: 0.000000000\n"
                 "\nG01X1\n"
                 "Data[3] G:001 X:   100 Y:     0 Z:  0 m: 0.000000000\n"
                 "\nM02\n"
                 "Data[3] M:002 X:     0 Y:     0 Z:  0 m: 0.000000000\n"},
        PassCase{"UnitsScaleTheLinesAfterThem", "G70\r\nG01 X1 Y-1 Z-1\r\nG71\r\nG01 X1,5\r\n", 4,
                 "\nG70\n"
                 "Data[3] G:070 X:     0 Y:     0 Z:  0 m: 0.000000000\n"
                 "\nG01X1Y-1Z-1\n"
                 "Data[3] G:001 X:    39 Y:   -39 Z: -1 m: 0.000000000\n"
                 "\nG71\n"
                 "Data[3] G:071 X:    39 Y:   -39 Z: -1 m: 0.000000000\n"
                 "\nG01X1,5\n"
                 "Data[3] G:001 X:   150 Y:     0 Z:  0 m: 0.000000000\n"},
        // Straight moves get their direction unless the block before is
        // modal; arcs and modal blocks never compute one. A Z move whose
        // direction comes out as 0 inherits the direction before.
        PassCase{"Angles",
                 "G01 X10 Y10\r\nG41 X20 Y20\r\nG01 X20 Y10\r\nG01 X20 Y0 Z-1\r\n"
                 "G01 X20 Y0 Z-5\r\nG01 X30 Y0 Z-6\r\nG01 X20 Y0\r\nG02 X30 Y10 I5\r\n"
                 "G03 X40 Y0\r\nG01 X40 Y0\r\n",
                 10,
                 "\nG01X10Y10\n"
                 "Data[3] G:001 X:    10 Y:    10 Z:  0 m: 0.785398185\n"
                 "\nG41X20Y20\n"
                 "Data[3] G:041 X:    10 Y:    10 Z:  0 m: 0.000000000\n"
                 "\nG01X20Y10\n"
                 "Data[3] G:001 X:    20 Y:    10 Z:  0 m: 0.000000000\n"
                 "\nG01X20Y0Z-1\n"
                 "Data[3] G:001 X:    20 Y:     0 Z: -1 m:-1.570796371\n"
                 "\nG01X20Y0Z-5\n"
                 "Data[3] G:001 X:    20 Y:     0 Z: -5 m:-1.570796371\n"
                 "\nG01X30Y0Z-6\n"
                 "Data[3] G:001 X:    30 Y:     0 Z: -6 m:-1.570796371\n"
                 "\nG01X20Y0\n"
                 "Data[3] G:001 X:    20 Y:     0 Z:  0 m: 3.141592741\n"
                 "\nG02X30Y10I5\n"
                 "Data[3] G:002 X:    30 Y:    10 Z:  0 m: 3.141592741\n"
                 "\nG03X40Y0\n"
                 "Data[3] G:003 X:    40 Y:     0 Z:  0 m: 3.141592741\n"
                 "\nG01X40Y0\n"
                 "Data[3] G:001 X:    40 Y:     0 Z:  0 m: 0.000000000\n"},
        // The letter is the first character, whatever it is; a first
        // character of 128 or more gives a block consumed from the start.
        PassCase{"LettersAndNumbers", "N10G01X5\r\ng01x5\r\n\xe4X5Y5\r\nG300 X9\r\nG-1\r\n", 6,
                 "\nN10G01X5\n"
                 "Data[3] N:010 X:     5 Y:     0 Z:  0 m: 0.000000000\n"
                 "\ng01x5\n"
                 "Data[3] g:001 X:     0 Y:     0 Z:  0 m: 3.141592741\n"
                 "\n\xe4X5Y5\n"
                 "Data[3] ?:000 X:     5 Y:     5 Z:  0 m: 0.785398185\n"
                 "\nG300X9\n"
                 "Data[3] G:044 X:     5 Y:     5 Z:  0 m: 0.000000000\n"
                 "\nG-1\n"
                 "Data[3] G:255 X:     5 Y:     5 Z:  0 m: 0.000000000\n"
                 "\nM02\n"
                 "Data[3] M:002 X:     0 Y:     0 Z:  0 m: 0.000000000\n"},
        // A line of blanks repeats the block before, consumed: the next block
        // sees the true previous point, and after a modal block the next
        // move keeps angle 0 as it would without the blank line.
        PassCase{"BlankLinesRepeatTheBlockBeforeConsumed",
                 "G01 X3 Y4\r\n   \r\nG01 X3 Y4 Z-1\r\nG41\r\n \r\nG01 X6 Y8\r\n", 6,
                 "\nG01X3Y4\n"
                 "Data[3] G:001 X:     3 Y:     4 Z:  0 m: 0.927295208\n"
                 "\n\n"
                 "Data[3] ?:001 X:     3 Y:     4 Z:  0 m: 0.927295208\n"
                 "\nG01X3Y4Z-1\n"
                 "Data[3] G:001 X:     3 Y:     4 Z: -1 m: 0.927295208\n"
                 "\nG41\n"
                 "Data[3] G:041 X:     3 Y:     4 Z: -1 m: 0.000000000\n"
                 "\n\n"
                 "Data[3] ?:041 X:     3 Y:     4 Z: -1 m: 0.000000000\n"
                 "\nG01X6Y8\n"
                 "Data[3] G:001 X:     6 Y:     8 Z:  0 m: 0.000000000\n"},
        PassCase{"EmptyProgramGivesTheSentinel", "", 2,
                 "\nM02\n"
                 "Data[3] M:002 X:     0 Y:     0 Z:  0 m: 0.000000000\n"
                 "\nM02\n"
                 "Data[3] M:002 X:     0 Y:     0 Z:  0 m: 0.000000000\n"}),
    [](const testing::TestParamInfo<PassCase>& caseInfo) {
      return std::string(caseInfo.param.name);
    });

// The window advances only over consumed blocks: an unconsumed Data[2] moves
// on to a consumed Data[1]; an unconsumed Data[1] stays while Data[2] is
// consumed; with both unconsumed the next line overwrites Data[3].
TEST_F(BlockWindowTest, AdvancesOnlyOverConsumedBlocks) {
  Start("G01 X1\r\nG01 X2\r\nG01 X3\r\nG01 X4\r\nG01 X5\r\n");
  machine.ReadBlock();
  machine.ReadBlock();
  ReadAndDumpWindow();  // Data[1] is the consumed reset block: all move on
  ReadAndDumpWindow();  // nothing consumed: X3 is lost
  machine.Data[2].MarkDone();
  ReadAndDumpWindow();
  machine.Data[1].MarkDone();
  ReadAndDumpWindow();
  EXPECT_EQ(Log(),
            "\nG01X1\n\nG01X2\n"
            "\nG01X3\n"
            "Data[1] G:001 X:     1 Y:     0 Z:  0 m: 0.000000000\n"
            "Data[2] G:001 X:     2 Y:     0 Z:  0 m: 0.000000000\n"
            "Data[3] G:001 X:     3 Y:     0 Z:  0 m: 0.000000000\n"
            "\nG01X4\n"
            "Data[1] G:001 X:     1 Y:     0 Z:  0 m: 0.000000000\n"
            "Data[2] G:001 X:     2 Y:     0 Z:  0 m: 0.000000000\n"
            "Data[3] G:001 X:     4 Y:     0 Z:  0 m: 0.000000000\n"
            "\nG01X5\n"
            "Data[1] G:001 X:     1 Y:     0 Z:  0 m: 0.000000000\n"
            "Data[2] G:001 X:     4 Y:     0 Z:  0 m: 0.000000000\n"
            "Data[3] G:001 X:     5 Y:     0 Z:  0 m: 0.000000000\n"
            "\nM02\n"
            "Data[1] G:001 X:     4 Y:     0 Z:  0 m: 0.000000000\n"
            "Data[2] G:001 X:     5 Y:     0 Z:  0 m: 0.000000000\n"
            "Data[3] M:002 X:     0 Y:     0 Z:  0 m: 0.000000000\n");
}

// Without an advance a modal line carries on the block it overwrites, and a
// relative move adds to it.
TEST_F(BlockWindowTest, AnOverwrittenLookAheadBlockLendsItsPosition) {
  Start("G91\r\nG01 X1\r\nG01 X10\r\nG40\r\nG01 X100\r\n");
  machine.ReadBlock();
  machine.ReadBlock();
  machine.Data[1].MarkDone();
  machine.ReadBlock();  // Data[2] G91 and Data[3] G01 X11: neither consumed
  ASSERT_EQ(machine.Data[3].X, 11);
  machine.ReadBlock();
  EXPECT_EQ(machine.Data[3].Code, kG40);
  EXPECT_EQ(machine.Data[3].X, 11);
  machine.ReadBlock();
  EXPECT_EQ(machine.Data[3].X, 111);
}

TEST_F(BlockWindowTest, WritesProgramLinesOnlyDuringTheLivePass) {
  Start("G71\r\nG01 X1\r\n");
  machine.LivePass = false;
  for (int i = 0; i < 3; ++i) machine.ReadBlock();
  EXPECT_EQ(machine.StepsPerUnit, 100);
  EXPECT_EQ(machine.Data[2].X, 100);
  EXPECT_EQ(Log(), "");
}

TEST_F(BlockWindowTest, TheAngleIsTheExtendedArcTangentRoundedToSingle) {
  Start("G01 X-7 Y3\r\n");
  machine.ReadBlock();
  EXPECT_EQ(machine.Data[3].Angle, Single(std::atan2(3.0L, -7.0L)));
}

// Coordinates at the ends of the 32-bit range: relative sums and the
// differences of the angle wrap instead of overflowing.
TEST_F(BlockWindowTest, RelativeSumsWrapAt32Bits) {
  Start("G91\r\nG01 X2147483647\r\nG01 X1\r\n");
  for (int i = 0; i < 3; ++i) machine.ReadBlock();
  EXPECT_EQ(machine.Data[3].X, std::numeric_limits<int32_t>::min());
  EXPECT_EQ(machine.Data[3].Angle, Single(std::atan2(0.0L, 1.0L)));
}

// Each block knows the program line it came from, through advances, blank
// lines and the end of the program.
TEST_F(BlockWindowTest, EachBlockKnowsItsProgramLine) {
  Start("G71\r\n \r\nG01 X1\r\n");
  std::vector<int32_t> lines;
  for (int i = 0; i < 5; ++i) {
    machine.Data[1].MarkDone();
    machine.Data[2].MarkDone();
    machine.ReadBlock();
    lines.push_back(machine.Data[3].Line);
  }
  EXPECT_EQ(lines, (std::vector<int32_t>{0, 1, 2, 3, 3}));
  EXPECT_EQ(machine.Data[2].Line, 3);
}

}  // namespace
