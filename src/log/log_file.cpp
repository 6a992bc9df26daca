/*
 * Collects text in memory and writes it out a whole group at a time, reopening the file when the
 * handle is missing.
 */
#include "log/log_file.h"

LogFile::~LogFile() {
  Close();
}

void LogFile::Create(const std::string& path) {
  // Flushes any group in hand to the old path before path_ changes.
  Close();
  path_ = path;
  pending_.clear();
  file_ = std::fopen(path_.c_str(), "wb");
}

void LogFile::Write(std::string_view text) {
  pending_.append(text);
}

void LogFile::EndGroup() {
  if (pending_.empty()) return;
  // Append mode keeps the groups already on disk.
  if (file_ == nullptr && !path_.empty()) file_ = std::fopen(path_.c_str(), "ab");
  if (file_ != nullptr) {
    const bool written = std::fwrite(pending_.data(), 1, pending_.size(), file_) == pending_.size();
    if (!written || std::fflush(file_) != 0) {
      // Drop the handle; the next group reopens the file for appending.
      std::fclose(file_);
      file_ = nullptr;
    }
  }
  pending_.clear();
}

void LogFile::Close() {
  EndGroup();
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
}
