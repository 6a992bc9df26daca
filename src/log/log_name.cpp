#include "log/log_name.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

namespace {

bool IsLogExtension(std::string_view extension) {
  constexpr std::string_view kLog = ".LOG";
  return extension.size() == kLog.size() &&
         std::equal(extension.begin(), extension.end(), kLog.begin(), [](char a, char b) {
           return std::toupper(static_cast<unsigned char>(a)) == b;
         });
}

bool IsSameFile(const std::string& a, const std::string& b) {
  std::error_code error;  // a name that does not exist is no file at all
  return std::filesystem::equivalent(a, b, error);
}

}  // namespace

std::string LogNameFor(const std::string& programFileName) {
  const size_t delimiter = programFileName.find_last_of("/\\:");
  const size_t nameStart = delimiter == std::string::npos ? 0 : delimiter + 1;
  const size_t dot = programFileName.find_last_of('.');
  const bool hasExtension = dot != std::string::npos && dot >= nameStart;
  // Creating the log truncates it, so it must not be the program: a program
  // named *.log keeps its extension and gets ".LOG" behind it, and so does
  // every further name that is the program under another name (a link). Each
  // try is a longer name, and one that does not exist ends the search.
  if (hasExtension && !IsLogExtension(std::string_view(programFileName).substr(dot))) {
    std::string replaced = programFileName.substr(0, dot) + ".LOG";
    if (!IsSameFile(replaced, programFileName)) return replaced;
  }
  std::string name = programFileName + ".LOG";
  while (IsSameFile(name, programFileName)) name += ".LOG";
  return name;
}
