/*
 * Packs the lines end to end in text_; each entry of ends_ is where one line stops and the next
 * begins.
 */
#include "core/program_text.h"

#include <limits>
#include <stdexcept>

ProgramText::ProgramText(std::initializer_list<std::string_view> lines) {
  for (const std::string_view line : lines) push_back(line);
}

ProgramText::ProgramText(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) push_back(line);
}

void ProgramText::reserve(size_t lines, size_t bytes) {
  ends_.reserve(lines);
  text_.reserve(bytes);
}

void ProgramText::push_back(std::string_view head, std::string_view tail) {
  // Checked before appending, so a refused line leaves the text unchanged.
  if (text_.size() + head.size() + tail.size() > std::numeric_limits<uint32_t>::max()) {
    throw std::length_error("program text beyond 4 GiB");
  }
  text_.append(head).append(tail);
  ends_.push_back(static_cast<uint32_t>(text_.size()));
}

void ProgramText::clear() {
  // Swapping with an empty temporary gives up the capacity, which a plain clear() may keep.
  std::string().swap(text_);
  std::vector<uint32_t>().swap(ends_);
}
