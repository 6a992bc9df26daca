// The loaded program's lines, kept in one text buffer with the end offset of
// each line: a program of millions of short lines then costs a few bytes per
// line beyond its text, instead of a string object per line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class ProgramText {
 public:
  ProgramText() = default;
  ProgramText(std::initializer_list<std::string_view> lines);
  ProgramText(const std::vector<std::string>& lines);

  size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  std::string_view operator[](size_t index) const {
    const size_t start = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(text_).substr(start, ends_[index] - start);
  }

  // Makes room for lines lines of bytes characters in all.
  void reserve(size_t lines, size_t bytes);
  // Appends a line made of the given pieces. Throws std::length_error once
  // the text would pass the 4 GiB that the 32-bit offsets address.
  void push_back(std::string_view head, std::string_view tail = {});
  // Drops every line and releases the memory.
  void clear();

  bool operator==(const ProgramText&) const = default;

 private:
  std::string text_;
  std::vector<uint32_t> ends_;
};
