#include "core/log_file.h"

LogFile::~LogFile() {
  Close();
}

void LogFile::Create(const std::string& path) {
  Close();
  path_ = path;
  pending_.clear();
  finished_ = 0;
  // Unbuffered: the blocks are written whole, with one call each.
  file_ = std::fopen(path_.c_str(), "wb");
  if (file_ != nullptr) std::setvbuf(file_, nullptr, _IONBF, 0);
}

void LogFile::Write(std::string_view text) {
  pending_.append(text);
}

void LogFile::EndGroup() {
  finished_ = pending_.size();
  if (finished_ >= kBlockSize) Flush();
}

void LogFile::Flush() {
  if (finished_ == 0) return;
  if (file_ == nullptr && !path_.empty()) {
    file_ = std::fopen(path_.c_str(), "ab");
    if (file_ != nullptr) std::setvbuf(file_, nullptr, _IONBF, 0);
  }
  if (file_ != nullptr && std::fwrite(pending_.data(), 1, finished_, file_) != finished_) {
    // Drop the handle; the next flush reopens the file for appending.
    std::fclose(file_);
    file_ = nullptr;
  }
  pending_.erase(0, finished_);
  finished_ = 0;
}

void LogFile::Close() {
  EndGroup();
  Flush();
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
}
