// The log kept in memory: finished groups reach the file in blocks, at Flush
// and at Close, and the group in hand never reaches it half written.
#include "core/log_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace {

class LogFileTest : public testing::Test {
 protected:
  std::string OnDisk() const { return ReadFileBytes(path); }

  TempDir dir;
  std::string path = (dir.Path() / "part.LOG").string();
  LogFile log;
};

TEST_F(LogFileTest, FinishedGroupsReachTheFileAtFlushAndTheGroupInHandWaits) {
  log.Create(path);
  log.Write("Log of:part\r\n");
  log.EndGroup();
  EXPECT_EQ(OnDisk(), "");
  log.Write("Insert ");
  log.EndGroup();
  log.Write("Circle:");
  log.Flush();
  EXPECT_EQ(OnDisk(), "Log of:part\r\nInsert ");
  log.Write("\r\n");
  log.Close();
  EXPECT_EQ(OnDisk(), "Log of:part\r\nInsert Circle:\r\n");
  log.Close();  // closing twice is harmless
  EXPECT_EQ(OnDisk(), "Log of:part\r\nInsert Circle:\r\n");
}

TEST_F(LogFileTest, ALongRunIsWrittenInBlocksWithoutWaitingForTheEnd) {
  log.Create(path);
  const std::string record = "PenPos:  1000     0 -2\r\n";
  std::string expected;
  for (int i = 0; i < 10000; ++i) {
    log.Write(record);
    log.EndGroup();
    expected += record;
  }
  const std::string before = OnDisk();
  EXPECT_GT(before.size(), size_t{0});
  EXPECT_LT(before.size(), expected.size());
  EXPECT_EQ(before, expected.substr(0, before.size()));
  log.Close();
  EXPECT_EQ(OnDisk(), expected);
}

TEST_F(LogFileTest, ANewLogReplacesTheOldOne) {
  log.Create(path);
  log.Write("first run\r\n");
  log.Close();
  log.Create(path);
  log.Write("second run\r\n");
  log.Close();
  EXPECT_EQ(OnDisk(), "second run\r\n");
}

}  // namespace
