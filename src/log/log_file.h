// The trace log file: records are collected into groups, and each finished
// group is pushed to disk, so the file always holds every complete group.
// File errors are never reported: a failed group is dropped and the next one
// tries again.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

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
  // Pushes the group in hand to the file.
  void EndGroup();
  // Closes the file; harmless when it is already closed.
  void Close();

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
  std::string pending_;
};
