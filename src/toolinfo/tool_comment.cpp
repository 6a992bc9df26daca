#include "toolinfo/tool_comment.h"

#include <cctype>
#include <string>

namespace {

constexpr int64_t kMillion = 1'000'000;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
  return c >= 'a' && c <= 'z';
}

// A lower-case copy of a comment and a read position in it.
class Scanner {
 public:
  explicit Scanner(std::string_view text) {
    for (const char c : text) {
      text_.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
  }

  size_t At() const { return at_; }
  void MoveTo(size_t at) { at_ = at; }
  const std::string& Text() const { return text_; }

  void SkipBlanks() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
  }
  // Takes word (after blanks) when it comes next.
  bool Take(std::string_view word) {
    SkipBlanks();
    if (text_.compare(at_, word.size(), word) != 0) return false;
    at_ += word.size();
    return true;
  }
  // A whole number after blanks ("01" reads as 1).
  std::optional<int> WholeNumber() {
    SkipBlanks();
    int value = 0;
    const size_t start = at_;
    while (at_ < text_.size() && IsDigit(text_[at_]) && at_ - start < 9) {
      value = value * 10 + (text_[at_++] - '0');
    }
    if (at_ == start) return std::nullopt;
    return value;
  }
  // After blanks: "6.35", ".5", "3.", "5/16", in millionths, and the unit
  // written after it.
  std::optional<ToolLength> Length() {
    SkipBlanks();
    const size_t start = at_;
    std::optional<int64_t> value = Decimal();
    if (!value) return std::nullopt;
    if (at_ < text_.size() && text_[at_] == '/' && text_.find('.', start) >= at_) {
      ++at_;
      const size_t denominatorStart = at_;
      const std::optional<int64_t> denominator = Decimal();
      if (!denominator || *denominator == 0 || text_.find('.', denominatorStart) < at_) {
        at_ = start;
        return std::nullopt;
      }
      // Both in millionths: the quotient in millionths, rounded to nearest.
      value = (*value * kMillion + *denominator / 2) / *denominator;
    }
    return ToolLength{*value, Unit()};
  }

 private:
  // Up to nine digits before the point and six after it (more are dropped).
  std::optional<int64_t> Decimal() {
    const size_t start = at_;
    int64_t whole = 0;
    while (at_ < text_.size() && IsDigit(text_[at_])) {
      if (at_ - start < 9) whole = whole * 10 + (text_[at_] - '0');
      ++at_;
    }
    const bool wholeDigits = at_ > start;
    int64_t fraction = 0;
    int64_t place = kMillion;
    const bool point = at_ < text_.size() && text_[at_] == '.';
    if (point && (wholeDigits || (at_ + 1 < text_.size() && IsDigit(text_[at_ + 1])))) {
      ++at_;
      while (at_ < text_.size() && IsDigit(text_[at_])) {
        if (place > 1) {
          place /= 10;
          fraction += (text_[at_] - '0') * place;
        }
        ++at_;
      }
    }
    if (!wholeDigits && place == kMillion) {
      at_ = start;
      return std::nullopt;
    }
    return whole * kMillion + fraction;
  }

  // "mm", "in", "inch", "inches" (a blank before them allowed) or a double
  // quote right after the number; anything else leaves the program's units.
  ToolUnit Unit() {
    if (at_ < text_.size() && text_[at_] == '"') {
      ++at_;
      return ToolUnit::kInch;
    }
    const size_t number = at_;
    SkipBlanks();
    for (const auto& [word, unit] :
         {std::pair{"mm", ToolUnit::kMillimetre}, std::pair{"inches", ToolUnit::kInch},
          std::pair{"inch", ToolUnit::kInch}, std::pair{"in", ToolUnit::kInch}}) {
      const std::string_view name(word);
      if (text_.compare(at_, name.size(), name) == 0 &&
          (at_ + name.size() == text_.size() || !IsLetter(text_[at_ + name.size()]))) {
        at_ += name.size();
        return unit;
      }
    }
    at_ = number;
    return ToolUnit::kProgram;
  }

  std::string text_;
  size_t at_ = 0;
};

using Recogniser = std::optional<ToolComment> (*)(Scanner&);

// "T1  D=6.35 CR=0 - ZMIN=-19.8 - flat end mill"
std::optional<ToolComment> FusionToolList(Scanner& s) {
  if (!s.Take("t")) return std::nullopt;
  const std::optional<int> tool = s.WholeNumber();
  if (!tool || !s.Take("d=")) return std::nullopt;
  const std::optional<ToolLength> diameter = s.Length();
  if (!diameter) return std::nullopt;
  return ToolComment{*diameter, tool};
}

// "T01 = 1/2\"  END MILL", "T1 .5 ENDMILL 03-0086", "T3 | 5/16 FLAT ENDMILL | H3"
std::optional<ToolComment> ToolList(Scanner& s) {
  if (!s.Take("t")) return std::nullopt;
  const std::optional<int> tool = s.WholeNumber();
  if (!tool) return std::nullopt;
  if (!s.Take("=")) s.Take("|");
  const std::optional<ToolLength> diameter = s.Length();
  // The size stands alone: "T2 3-FLUTE" names no diameter.
  const std::string& text = s.Text();
  if (!diameter || (s.At() < text.size() && text[s.At()] != ' ' && text[s.At()] != '\t')) {
    return std::nullopt;
  }
  return ToolComment{*diameter, tool};
}

// "TOOL/MILL,6.3500,0,1.0000,0.0": diameter, corner radius, length, angle.
std::optional<ToolComment> ToolMill(Scanner& s) {
  if (!s.Take("tool/mill,")) return std::nullopt;
  const std::optional<ToolLength> diameter = s.Length();
  if (!diameter || !s.Take(",")) return std::nullopt;
  return ToolComment{*diameter, std::nullopt};
}

// "... Diameter: 1.5", "Tool diameter = 3.175", "cutter diameter 0.05906in",
// anywhere in the comment.
std::optional<ToolComment> Diameter(Scanner& s) {
  for (size_t found = s.Text().find("diameter"); found != std::string::npos;
       found = s.Text().find("diameter", found + 1)) {
    s.MoveTo(found + 8);
    if (!s.Take(":")) s.Take("=");
    const std::optional<ToolLength> diameter = s.Length();
    if (diameter) return ToolComment{*diameter, std::nullopt};
  }
  return std::nullopt;
}

// "tool_radius = 0.79375" (PyCAM's settings): the radius, doubled.
std::optional<ToolComment> ToolRadius(Scanner& s) {
  if (!s.Take("tool_radius") || !s.Take("=")) return std::nullopt;
  std::optional<ToolLength> radius = s.Length();
  if (!radius) return std::nullopt;
  radius->millionths *= 2;
  return ToolComment{*radius, std::nullopt};
}

// "Tool: 3.0mm", "Tool: 1/4 in Carbide End Mill"
std::optional<ToolComment> ToolColon(Scanner& s) {
  if (!s.Take("tool:")) return std::nullopt;
  const std::optional<ToolLength> diameter = s.Length();
  if (!diameter) return std::nullopt;
  return ToolComment{*diameter, std::nullopt};
}

}  // namespace

std::optional<ToolComment> ReadToolComment(std::string_view comment) {
  for (const Recogniser recognise :
       {FusionToolList, ToolList, ToolMill, Diameter, ToolRadius, ToolColon}) {
    Scanner scanner(comment);
    const std::optional<ToolComment> found = recognise(scanner);
    if (found) return found->diameter.millionths > 0 ? found : std::nullopt;
  }
  return std::nullopt;
}

std::optional<ToolLength> ReadLengthWithUnit(std::string_view comment) {
  Scanner s(comment);
  const std::string& text = s.Text();
  for (size_t at = 0; at < text.size(); ++at) {
    // A number starts here, not inside a word or another number ("T2", "2-Flute").
    const bool starts =
        IsDigit(text[at]) || (text[at] == '.' && at + 1 < text.size() && IsDigit(text[at + 1]));
    const char before = at > 0 ? text[at - 1] : ' ';
    if (!starts || IsLetter(before) || IsDigit(before) || before == '.' || before == '/') continue;
    s.MoveTo(at);
    const std::optional<ToolLength> length = s.Length();
    if (length && length->unit != ToolUnit::kProgram && length->millionths > 0) return length;
  }
  return std::nullopt;
}
