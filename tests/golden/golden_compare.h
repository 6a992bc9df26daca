// Whole-log comparison for golden runs: the first line where two logs differ.
#pragma once

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace golden {

// With TARNIVO_REGENERATE_GOLDEN set, writes actual over the expected file and
// says so (the test then skips: check the file by hand before committing).
inline bool Regenerated(const std::filesystem::path& expectedPath, std::string_view actual) {
  if (std::getenv("TARNIVO_REGENERATE_GOLDEN") == nullptr) return false;
  std::ofstream(expectedPath, std::ios::binary) << actual;
  return true;
}

// A program's file name as a test name: letters and digits, the rest '_'.
inline std::string TestNameOf(std::string name) {
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// The text with CR, LF and other control characters made visible.
inline std::string Visible(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    if (c == '\r') {
      shown += "\\r";
    } else if (c == '\n') {
      shown += "\\n";
    } else if (static_cast<unsigned char>(c) < 32) {
      shown +=
          "\\x" + std::string(1, "0123456789abcdef"[(c >> 4) & 15]) + "0123456789abcdef"[c & 15];
    } else {
      shown += c;
    }
  }
  return shown;
}

// The line that starts at start, with its line end; "" past the end.
inline std::string_view LineAt(std::string_view text, size_t start) {
  if (start >= text.size()) return "";
  const size_t end = text.find('\n', start);
  return text.substr(start, end == std::string_view::npos ? end : end - start + 1);
}

// "" when the two logs are byte for byte the same; otherwise the number of the
// first differing line (from 1) with both versions of it.
inline std::string FirstDifference(std::string_view expected, std::string_view actual) {
  if (expected == actual) return "";
  size_t start = 0;
  for (int line = 1;; ++line) {
    const std::string_view e = LineAt(expected, start);
    const std::string_view a = LineAt(actual, start);
    if (e != a) {
      const auto shown = [](std::string_view text) {
        return text.empty() ? std::string("(end of log)") : "\"" + Visible(text) + "\"";
      };
      return "line " + std::to_string(line) + ":\n  expected " + shown(e) + "\n  actual   " +
             shown(a);
    }
    start += e.size();
  }
}

}  // namespace golden
