/*
 * Sizes a string from the file's length, then fills it with one binary read.
 */
#include "program/regular_file.h"

#include <cstdio>
#include <filesystem>

std::string ReadRegularFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return {};
  const uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return {};
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return {};
  std::string bytes(size, '\0');
  // A file that shrank after it was measured gives fewer bytes, so the unread tail is cut off.
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  std::fclose(file);
  return bytes;
}
