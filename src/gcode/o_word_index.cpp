/*
 * Finds the partners of O-words, so that control flow can jump without scanning the program. Build
 * reads the source once and lists the entries of each label in line order; After, Before and At
 * then search one label's list and give null when nothing fits. The pointers they return lead into
 * those lists, so a new Build makes them invalid.
 */
#include "gcode/o_word_index.h"

#include <algorithm>

namespace {

bool OneOf(OKeyword keyword, std::initializer_list<OKeyword> keywords) {
  return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

}  // namespace

void OWordIndex::Build(const ProgramText& source) {
  labels_.clear();
  for (size_t line = 0; line < source.size(); ++line) {
    const std::optional<OWord> word = PeekOWord(source[line]);
    if (!word) continue;
    std::vector<LabelEntry>& entries = labels_[word->label];
    LabelEntry entry{static_cast<int>(line), word->keyword};
    if (entry.keyword == OKeyword::kWhile) {
      // A "while" closes a "do" when the last loop word of its label before
      // it is that "do".
      for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->keyword == OKeyword::kDo) {
          entry.closesDo = true;
          break;
        }
        if (it->keyword == OKeyword::kWhile || it->keyword == OKeyword::kEndWhile) break;
      }
    }
    entries.push_back(entry);
  }
}

const LabelEntry* OWordIndex::After(const std::string& label, int line,
                                    std::initializer_list<OKeyword> keywords) const {
  const auto found = labels_.find(label);
  if (found == labels_.end()) return nullptr;
  for (const LabelEntry& entry : found->second) {
    // The line itself is excluded, so an entry never finds itself.
    if (entry.line > line && OneOf(entry.keyword, keywords)) return &entry;
  }
  return nullptr;
}

const LabelEntry* OWordIndex::Before(const std::string& label, int line,
                                     std::initializer_list<OKeyword> keywords) const {
  const auto found = labels_.find(label);
  if (found == labels_.end()) return nullptr;
  const LabelEntry* last = nullptr;
  for (const LabelEntry& entry : found->second) {
    // The search can stop here only because the entries are in line order.
    if (entry.line >= line) break;
    if (OneOf(entry.keyword, keywords)) last = &entry;
  }
  return last;
}

const LabelEntry* OWordIndex::At(const std::string& label, int line) const {
  const auto found = labels_.find(label);
  if (found == labels_.end()) return nullptr;
  for (const LabelEntry& entry : found->second) {
    if (entry.line == line) return &entry;
  }
  return nullptr;
}
