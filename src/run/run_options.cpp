/*
 * Turns command-line words into run options, one name and value at a time. The return value tells
 * whether the word was a run option at all, while a bad value is reported through the error text.
 * The list reader stops at the first of either.
 */
#include "run/run_options.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "program/input_check.h"

namespace {

// Case-insensitive: "links", "Links" and "LINKS" all name the left side.
std::optional<CorrectionSide> SideNamed(std::string name) {
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name == "links") return CorrectionSide::kLeft;
  if (name == "keine") return CorrectionSide::kOff;
  if (name == "rechts") return CorrectionSide::kRight;
  return std::nullopt;
}

// Larger surfaces would only cost memory: 10000 x 10000 pixels is the limit.
constexpr int kMaxSurface = 10000;

// The whole text must be a number from 1 to kMaxSurface: "880" passes, while "880px" fails because
// parsing stops before its end, and an empty text fails too.
bool ParsePositive(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && last == end && value >= 1 && value <= kMaxSurface;
}

// Splits at the first x, so "880x496" gives 880 and 496. The width may already be written when the
// height turns out bad.
bool ParseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  const std::string_view view(text);
  return ParsePositive(view.substr(0, x), width) && ParsePositive(view.substr(x + 1), height);
}

}  // namespace

bool ParseRunOption(const std::vector<std::string>& args, size_t& i, RunOptions& options,
                    std::string& error) {
  const std::string& name = args[i];
  if (name != "--radius" && name != "--correction" && name != "--size" && name != "--dialect") {
    return false;
  }
  if (i + 1 >= args.size()) {
    error = name + " needs a value";
    // Only the name is there to step over, which leaves i at the end of args.
    ++i;
    return true;
  }
  const std::string& value = args[i + 1];
  i += 2;
  if (name == "--radius") {
    if (!RadiusTextProblem(value).empty()) {
      error =
          "--radius takes the tool radius in tenths of a unit, a number of 0 or more "
          "(31.75), not \"" +
          value + "\"";
    }
    // Stored even when the check failed, so a caller must look at error before using the options.
    options.radiusTenthsText = value;
    options.radiusGiven = true;
  } else if (name == "--correction") {
    const std::optional<CorrectionSide> side = SideNamed(value);
    if (!side) {
      error = "--correction takes links, keine or rechts, not \"" + value + "\"";
    } else {
      options.side = *side;
    }
  } else if (name == "--dialect") {
    options.dialect = DialectNamed(value);
    if (!options.dialect) error = "--dialect takes standard or tarnivo, not \"" + value + "\"";
  } else if (!ParseSize(value, options.width, options.height)) {
    error = "--size takes WIDTHxHEIGHT in pixels (1 to " + std::to_string(kMaxSurface) +
            "), not \"" + value + "\"";
  }
  return true;
}

std::string ParseRunOptions(const std::vector<std::string>& args, RunOptions& options) {
  std::string error;
  // The loop has no step of its own: ParseRunOption moves i by one or two whenever it returns
  // true.
  for (size_t i = 0; i < args.size() && error.empty();) {
    if (!ParseRunOption(args, i, options, error)) return "unknown option \"" + args[i] + "\"";
  }
  return error;
}
