/*
 * Checks the exact bytes of the trace log and how the log behaves when its file cannot be written.
 * The fixture writes a program into a temporary folder and gives its name to the machine; OpenLog
 * derives the log's name from it and starts the file with a "Log of:" line, and the machine's Log
 * methods add records, most of which need LivePass. The file is read after the log has been
 * closed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/machine.h"
#include "motion/moves.h"
#include "support/block.h"
#include "support/recording_canvas.h"
#include "support/scripted_panel.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class TraceLogTest : public testing::Test {
 protected:
  TraceLogTest() {
    program = dir.Write("part.cnc", "G01 X1\r\n");
    // OpenLog derives the log's name from this, so a test that changes it moves the log as well.
    machine.ProgramFileName = program.string();
  }

  std::string Header() const { return "Log of:" + program.string() + "\r\n"; }
  std::string LogBytes() {
    // Closing writes out what the log still holds. It is not final: a record written later opens
    // the file again.
    machine.Log.Close();
    return ReadFileBytes(dir.Path() / "part.LOG");
  }

  TempDir dir;
  fs::path program;
  RecordingCanvas canvas;
  ScriptedPanel panel;
  Machine machine{canvas, panel};
};

// --- The catalogue: every record in its exact bytes ---

struct RecordCase {
  const char* name;
  // Sets the state the record draws on and calls the Log methods; it runs with the header written
  // and LivePass set.
  std::function<void(Machine&)> write;
  // What must follow the header, including the CR LF of each line.
  std::string bytes;
};

void PrintTo(const RecordCase& c, std::ostream* out) {
  *out << c.name;
}

// Adds the parameter through WithParamInterface, because TestWithParam would bring in
// testing::Test a second time beside the fixture.
class RecordTest : public TraceLogTest, public testing::WithParamInterface<RecordCase> {};

TEST_P(RecordTest, WritesTheExactBytes) {
  machine.OpenLog();
  machine.LivePass = true;
  GetParam().write(machine);
  EXPECT_EQ(LogBytes(), Header() + GetParam().bytes);
}

// Worked out in long double and rounded once to Single. The nine decimals of a block dump show
// that rounding: 0.785398185, where pi/4 is 0.785398163.
const Single kQuarterPi = Single(std::atan2(1.0L, 1.0L));

// Column widths are minimums: X and Y take six places and Z three, and a longer number such as
// -1234567 pushes the rest along instead of being cut.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, RecordTest,
    testing::Values(
        RecordCase{"LogOfAlone", [](Machine&) {}, ""},
        RecordCase{"Scale",
                   [](Machine& m) {
                     m.OffSetX = -12;
                     m.OffSetY = 345;
                     m.Scale = 0.012345f;
                     m.LogScale();
                   },
                   "OffSetX:-12\r\nOffSetY:345\r\nScale  :0.012345\r\n"},
        RecordCase{"ProgramLine",
                   [](Machine& m) {
                     // The text comes from CurrentLine and not from an argument; the record begins
                     // with an empty line that sets it apart from the records before.
                     m.CurrentLine = "G01X10";
                     m.LogProgramLine();
                   },
                   "\r\nG01X10\r\n"},
        RecordCase{"BlockDumps",
                   [](Machine& m) {
                     // The high byte of the code word is the letter and the low byte the number.
                     // kDoneMark lifts the letter to 127 or more but leaves the number, so kG01 |
                     // kDoneMark prints ?:001.
                     m.LogBlock("Data[1] ", Block(kDoneMark, 0, 0, 0, 0));
                     m.LogBlock("Data[2] ", Block(kG01, 1000, -250, -2, kQuarterPi));
                     m.LogBlock("Data[3] ", Block(kG01 | kDoneMark, -1234567, 0, 123, -0.5f));
                   },
                   "Data[1] ?:000 X:     0 Y:     0 Z:  0 m: 0.000000000\r\n"
                   "Data[2] G:001 X:  1000 Y:  -250 Z: -2 m: 0.785398185\r\n"
                   "Data[3] ?:001 X:-1234567 Y:     0 Z:123 m:-0.500000000\r\n"},
        // Letters of 127 or more print "?", letters below print themselves.
        RecordCase{"BlockLetters",
                   [](Machine& m) {
                     // 0x7E is 126, the last value that prints as itself, and 0x7F is 127 and
                     // prints "?". The low byte is shown in decimal with three digits: 05 as 005,
                     // FF as 255.
                     m.LogBlock("Data[1] ", Block(0x7E05, 0, 0, 0, 0));
                     m.LogBlock("Data[2] ", Block(0x7FFF, 0, 0, 0, 0));
                     m.LogBlock("Data[3] ", Block(0x4DFF, 0, 0, 0, 0));
                   },
                   "Data[1] ~:005 X:     0 Y:     0 Z:  0 m: 0.000000000\r\n"
                   "Data[2] ?:255 X:     0 Y:     0 Z:  0 m: 0.000000000\r\n"
                   "Data[3] M:255 X:     0 Y:     0 Z:  0 m: 0.000000000\r\n"},
        RecordCase{"LineTo",
                   [](Machine& m) {
                     // X and Y are logged as distances from the start, not as the target: 1000 - 0
                     // = 1000 and 500 - 500 = 0.
                     m.LogLineTo({0, 500, 0}, {1000, 500}, -12);
                   },
                   "LineTo:  1000     0 -12\r\n"},
        RecordCase{"PenPos",
                   [](Machine& m) {
                     m.PenPos = {-123456, 5, 10};
                     m.LogPenPos();
                   },
                   "PenPos:-123456     5 10\r\n"},
        RecordCase{"CircleAndCenter",
                   [](Machine& m) {
                     // DR shows the offset without its sign, so -50 prints as 50.
                     m.CorrOffset = -50;
                     // The start comes from the position passed first; the arc supplies the
                     // centre, the radius for KR and the end.
                     m.LogCircleStart({1000, 500, 0}, ArcMove{{1500, 500}, 500, 0, {2000, 500}});
                   },
                   "Circle:  1000   500 to   2000   500 KR:500 DR:50\r\n"
                   "Center:  1500   500\r\n"},
        // "Insert " never ends a line: the circle record continues it.
        RecordCase{"InsertPrefixesTheCircle",
                   [](Machine& m) {
                     m.CorrOffset = 10;
                     m.LogInsert();
                     m.LogCircleStart({0, 0, 0}, ArcMove{{0, -10}, 10, 0, {10, -10}});
                   },
                   "Insert Circle:     0     0 to     10   -10 KR:10 DR:10\r\n"
                   "Center:     0   -10\r\n"},
        // The closing group of a circle: the missed points, then the position.
        RecordCase{"CircleEndFound",
                   [](Machine& m) {
                     // The first flag says whether the start point was found, the second whether
                     // the stop point was. A found point leaves no line of its own.
                     m.PenPos = {2000, 500, -1};
                     m.LogCircleEnd(true, true);
                   },
                   "PenPos:  2000   500 -1\r\n"},
        RecordCase{"CircleEndStopMissed",
                   [](Machine& m) {
                     m.PenPos = {2000, 500, -1};
                     m.LogCircleEnd(true, false);
                   },
                   "Stop not found!\r\nPenPos:  2000   500 -1\r\n"},
        RecordCase{"CircleEndBothMissed",
                   [](Machine& m) {
                     m.PenPos = {-5, 0, 10};
                     m.LogCircleEnd(false, false);
                   },
                   "Start not found!\r\nStop not found!\r\nPenPos:    -5     0 10\r\n"},
        RecordCase{"LineCuts",
                   [](Machine& m) {
                     m.LogLineCut("Line: Tangente =", 1.5f, 0.25f, -0.125f);
                     // Four decimals, rounded from the single value: 123.45678 gives 123.4568. The
                     // single nearest to 0.00025 lies just above it, so it rounds up to 0.0003.
                     m.LogLineCut("Line: Sekante =", 123.45678f, -1234.5f, 0.00025f);
                   },
                   "Line: Tangente =1.5000 aus 0.2500  -0.1250\r\n"
                   "Line: Sekante =123.4568 aus -1234.5000  0.0003\r\n"},
        RecordCase{"MakeCorner", [](Machine& m) { m.LogMakeCorner(CornerKind::kBeforeArc); },
                   "Make Corner:5\r\n"},
        RecordCase{"FixedTexts",
                   [](Machine& m) {
                     for (const char* text :
                          {"Insert Line after Circle", "Line: Passante", "Corner:2", "Make Circle",
                           "SET Korrektur Links", "SET Korrektur off", "SET Korrektur Rechts",
                           "SET Absolute Koordinaten", "SET Relative Koordinaten", "SET Zoll",
                           "SET Metrisch", "End of Program"}) {
                       // LogText adds nothing but the line end, so the texts must appear in the
                       // file exactly as passed.
                       m.LogText(text);
                     }
                   },
                   "Insert Line after Circle\r\nLine: Passante\r\nCorner:2\r\nMake Circle\r\n"
                   "SET Korrektur Links\r\nSET Korrektur off\r\nSET Korrektur Rechts\r\n"
                   "SET Absolute Koordinaten\r\nSET Relative Koordinaten\r\nSET Zoll\r\n"
                   "SET Metrisch\r\nEnd of Program\r\n"},
        // The directives use the regional separator; the scale always a point.
        RecordCase{"RegionalSeparator",
                   [](Machine& m) {
                     m.DecimalSeparator = ',';
                     m.Scale = 2.5f;
                     m.LogScale();
                     m.LogBlock("Data[2] ", Block(kG01, 0, 0, 0, kQuarterPi));
                     m.LogLineCut("Line: Sekante =", 1.5f, 0.25f, 2.0f);
                   },
                   "OffSetX:0\r\nOffSetY:0\r\nScale  :2.500000\r\n"
                   "Data[2] G:001 X:     0 Y:     0 Z:  0 m: 0,785398185\r\n"
                   "Line: Sekante =1,5000 aus 0,2500  2,0000\r\n"}),
    [](const testing::TestParamInfo<RecordCase>& caseInfo) {
      return std::string(caseInfo.param.name);
    });

// --- The life of the log ---

TEST_F(TraceLogTest, ASecondOpenReplacesTheLog) {
  machine.OpenLog();
  machine.LivePass = true;
  machine.LogText("End of Program");
  machine.OpenLog();
  // LivePass stays set across the second OpenLog, so this record is written; the corner appears as
  // its number, 3 for kOwnEnd.
  machine.LogMakeCorner(CornerKind::kOwnEnd);
  EXPECT_EQ(LogBytes(), Header() + "Make Corner:3\r\n");
}

// The passes that run without LivePass leave only the header and the scale.
TEST_F(TraceLogTest, WithoutLivePassOnlyTheHeaderAndTheScaleAreWritten) {
  machine.OpenLog();
  machine.LivePass = false;
  // The scale is exempt from LivePass because the extents pass, which writes it, runs without it.
  machine.LogScale();
  machine.CurrentLine = "G01";
  machine.LogProgramLine();
  machine.LogBlock("Data[2] ", Block(kG01, 1, 2, 3, 0));
  machine.LogLineTo({}, {}, 0);
  machine.LogPenPos();
  machine.LogCircleStart({}, ArcMove{});
  machine.LogText("End of Program");
  machine.LogInsert();
  machine.LogMakeCorner(CornerKind::kApproach);
  machine.LogLineCut("Line: Sekante =", 1, 2, 3);
  machine.LogCircleEnd(false, false);
  EXPECT_EQ(LogBytes(), Header() + "OffSetX:0\r\nOffSetY:0\r\nScale  :1.000000\r\n");
  // The screen is left alone too: the two missed points passed to LogCircleEnd add no marks to the
  // status.
  EXPECT_EQ(panel.statusText, "");
  EXPECT_EQ(panel.positionText, "");
}

// The closing group of a circle adds one mark per missed point to the
// status text.
TEST_F(TraceLogTest, TheClosingCircleGroupMarksTheStatus) {
  machine.OpenLog();
  machine.LivePass = true;
  machine.StepsPerUnit = 100;
  machine.PenPos = {1250, -50, 2};
  // Marks already present are kept. A missed start adds "A-" and a missed stop "E-", so "A-"
  // becomes "A-A-E-" and, after a second missed stop, "A-A-E-E-".
  machine.StatusMarks = "A-";
  machine.LogCircleEnd(false, false);
  EXPECT_EQ(panel.statusText, "A-A-E-");
  machine.LogCircleEnd(true, false);
  EXPECT_EQ(panel.statusText, "A-A-E-E-");
}

// A program whose name looks like a log keeps its content; the log goes
// beside it.
TEST_F(TraceLogTest, NeverOverwritesTheProgram) {
  // For part.LOG, replacing the extension would give the program's own name, and opening the log
  // would wipe the program. The other two spellings get .LOG appended as well.
  for (const char* name : {"part.log", "PART.Log", "part.LOG"}) {
    const fs::path path = dir.Write(name, "G01 X1\r\n");
    machine.ProgramFileName = path.string();
    machine.OpenLog();
    machine.Log.Close();
    EXPECT_EQ(ReadFileBytes(path), "G01 X1\r\n") << name;
    EXPECT_EQ(ReadFileBytes(path.string() + ".LOG"), "Log of:" + path.string() + "\r\n");
  }
  const fs::path linked = dir.Write("linked.cnc", "G01 X1\r\n");
  // The usual log name now leads back to the program, so the log has to go to linked.cnc.LOG.
  fs::create_symlink(linked, dir.Path() / "linked.LOG");
  machine.ProgramFileName = linked.string();
  machine.OpenLog();
  machine.Log.Close();
  EXPECT_EQ(ReadFileBytes(linked), "G01 X1\r\n");
  EXPECT_EQ(ReadFileBytes(linked.string() + ".LOG"), "Log of:" + linked.string() + "\r\n");
}

// --- A log that cannot be written: nothing is reported, nothing breaks, and
// every later group tries again ---

TEST_F(TraceLogTest, ALogNamedLikeAFolderIsSkippedUntilItCanBeCreated) {
  const fs::path logPath = dir.Path() / "part.LOG";
  // A file cannot be created where a folder has the name, so the header that OpenLog writes is
  // lost as well.
  fs::create_directory(logPath);
  machine.OpenLog();
  machine.LivePass = true;
  machine.LogText("SET Zoll");
  machine.Log.Flush();  // the write fails and drops what it held
  EXPECT_TRUE(fs::is_directory(logPath));
  // With the folder gone, the next text creates the file. The header is not repeated, so the file
  // starts with SET Metrisch.
  fs::remove(logPath);
  machine.LogText("SET Metrisch");
  machine.LogText("End of Program");
  EXPECT_EQ(LogBytes(), "SET Metrisch\r\nEnd of Program\r\n");
}

TEST_F(TraceLogTest, AFullDeviceDropsTheGroupsQuietly) {
  const fs::path logPath = dir.Path() / "part.LOG";
  // This device can be opened, but writes to it fail for lack of space, so the failure comes later
  // than with a folder in the way.
  fs::create_symlink("/dev/full", logPath);
  machine.OpenLog();
  machine.LivePass = true;
  for (int i = 0; i < 3; ++i) machine.LogText("End of Program");
  // What the log still holds is dropped here, so none of the three texts turns up in the file
  // created below.
  machine.Log.Close();
  // Removes the link and not the device; the next text then creates an ordinary file under the
  // same name.
  fs::remove(logPath);
  machine.LogText("SET Zoll");
  EXPECT_EQ(LogBytes(), "SET Zoll\r\n");
}

TEST_F(TraceLogTest, AReadOnlyFolderGivesNoLogAndNoFailure) {
  if (geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
  // Without the write permission no file can be created in the folder; the execute permission
  // keeps the names inside it reachable.
  fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  machine.OpenLog();
  machine.LivePass = true;
  machine.LogText("SET Zoll");
  // From here on the log can be created. The header and SET Zoll stay lost, as a failed group is
  // not kept for a later try.
  fs::permissions(dir.Path(), fs::perms::owner_all);
  machine.LogText("SET Metrisch");
  EXPECT_EQ(LogBytes(), "SET Metrisch\r\n");
}

}  // namespace
