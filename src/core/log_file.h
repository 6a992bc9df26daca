// The trace log file: records are collected into groups, and finished groups
// are kept in memory and written to the file in large blocks. Flush puts every
// finished group on disk; the run calls it wherever somebody can look at the
// file (a step-mode wait, a frame of the window, the end of the run). File
// errors are never reported: a failed write drops what it held, and the next
// write tries again.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

// The end of every line of the log.
inline constexpr std::string_view kLineEnd = "\r\n";

class LogFile {
 public:
  LogFile() = default;
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;
  ~LogFile();

  // Binds the log to path and creates it empty, truncating an existing file.
  void Create(const std::string& path);
  // Adds text to the group in hand.
  void Write(std::string_view text);
  // Finishes the group in hand; the finished groups go to the file once they
  // fill a block.
  void EndGroup();
  // Writes every finished group to the file.
  void Flush();
  // Flushes and closes the file; harmless when it is already closed.
  void Close();

  const std::string& Path() const { return path_; }

 private:
  // Finished groups are written once they hold this many bytes.
  static constexpr size_t kBlockSize = size_t{1} << 16;

  std::string path_;
  std::FILE* file_ = nullptr;
  // The finished groups not yet written, then the group in hand.
  std::string pending_;
  // The length of the finished groups at the front of pending_.
  size_t finished_ = 0;
};
