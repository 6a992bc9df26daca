/*
 * Rewrites an exported program word by word, after taking the comments out of each line. Unit
 * words, G90 and M02 go straight to the output on lines of their own, while motion words and
 * coordinates are gathered and written as one block at the end of the line.
 */
#include "support/exported_gcode.h"

#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

std::string WithoutComments(const std::string& line) {
  std::string kept;
  bool inComment = false;
  for (const char c : line) {
    // The closing bracket is dropped too, since the flag falls only after the test: "X1(cut)Y2"
    // gives "X1Y2".
    if (c == '(') inComment = true;
    if (!inComment) kept += c;
    if (c == ')') inComment = false;
  }
  return kept;
}

}  // namespace

std::string TarnivoProgramOf(const std::string& exported) {
  std::istringstream in(exported);
  std::string program;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(WithoutComments(line));
    std::vector<std::string> kept;
    for (std::string word; words >> word;) {
      if (word == "G21") {
        // Written at once, so it comes before the moves of the same line: "G21 G01 X1" becomes
        // "G71", then "G01 X1".
        program += "G71\r\n";
      } else if (word == "G20") {
        program += "G70\r\n";
      } else if (word == "G90" || word == "M02") {
        program += word + "\r\n";
      } else if (word == "G01" || word == "G02" || word == "G03" ||
                 std::string("XYZIJ").find(word[0]) != std::string::npos) {
        kept.push_back(word);
      } else if (word != "G17" && word[0] != 'F') {
        throw std::runtime_error("not a word of the exported dialect: " + word);
      }
    }
    std::string block;
    for (const std::string& word : kept) block += (block.empty() ? "" : " ") + word;
    // A line of nothing but comments, G17 or F leaves no empty block behind.
    if (!block.empty()) program += block + "\r\n";
  }
  return program;
}
