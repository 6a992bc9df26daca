// Where a standard program's O-words stand: for each label (o100, o<name>,
// O1234) the lines of its O-words in file order, found once before the
// program runs, so that calls, loops and branches jump without searching
// the text. Reads no files and never touches Machine.
#pragma once

#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/program_text.h"
#include "gcode/words.h"

struct LabelEntry {
  int line = 0;  // from 0
  OKeyword keyword = OKeyword::kLabel;
  bool closesDo = false;  // a "while" that ends a "do" loop
};

class OWordIndex {
 public:
  void Build(const ProgramText& source);

  // The first O-word of label after line (before line) whose keyword is
  // one of keywords, or null.
  const LabelEntry* After(const std::string& label, int line,
                          std::initializer_list<OKeyword> keywords) const;
  const LabelEntry* Before(const std::string& label, int line,
                           std::initializer_list<OKeyword> keywords) const;
  // The entry of label at line, or null.
  const LabelEntry* At(const std::string& label, int line) const;

 private:
  std::unordered_map<std::string, std::vector<LabelEntry>> labels_;
};
