/*
 * Gives a test a randomly named folder of its own and files in it, written and read back as raw
 * bytes.
 */
#include "support/temp_dir.h"

#include <fstream>
#include <random>
#include <sstream>

TempDir::TempDir() {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (;;) {
    path_ = std::filesystem::temp_directory_path() / ("tarnivo-test-" + std::to_string(random()));
    // create_directory returns false when the folder already exists, and then another number is
    // tried.
    if (std::filesystem::create_directory(path_)) break;
  }
}

TempDir::~TempDir() {
  // Errors are collected rather than thrown, as a destructor must not throw. The owner's rights
  // come back first, since a folder made read-only could not be emptied.
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDir::Write(const std::string& name, const std::string& bytes) const {
  const auto path = path_ / name;
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return path;
}

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}
