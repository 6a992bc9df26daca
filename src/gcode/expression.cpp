/*
 * Evaluates a value in a condensed line by recursive descent: RealValue looks at the first
 * character and hands over to the reader of a number, bracket, parameter or function, and Binary
 * joins such values by operator rank. Results are computed while the text is read, so no tree is
 * built and parameters are looked up at that moment. The caller's index moves past what was read,
 * and a fault is thrown with the span of text it concerns. The nesting count in depth_ goes back
 * down on success only, so a throw leaves it raised.
 */
#include "gcode/expression.h"

#include <charconv>
#include <cmath>
#include <numbers>

#include "gcode/words.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180;
// Two values compare EQ when they differ by less than this, as controllers
// reading RS274/NGC do.
constexpr double kEqualTolerance = 1e-4;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
  return c >= 'a' && c <= 'z';
}

[[noreturn]] void Fail(size_t at, size_t end, std::string message) {
  throw ReadFault{at, end, std::move(message)};
}

enum class Op {
  kNone,
  kPower,
  kTimes,
  kDivide,
  kMod,
  kPlus,
  kMinus,
  kEq,
  kNe,
  kGt,
  kGe,
  kLt,
  kLe,
  kAnd,
  kOr,
  kXor
};

struct OpText {
  std::string_view text;
  Op op;
  int rank;  // higher binds tighter
};

// OpAt returns the first match, so "**" must stand before "*"; otherwise 2**3 would be read as a
// multiplication followed by a stray "*".
constexpr OpText kOps[] = {
    {"**", Op::kPower, 5}, {"*", Op::kTimes, 4}, {"/", Op::kDivide, 4}, {"mod", Op::kMod, 4},
    {"+", Op::kPlus, 3},   {"-", Op::kMinus, 3}, {"eq", Op::kEq, 2},    {"ne", Op::kNe, 2},
    {"gt", Op::kGt, 2},    {"ge", Op::kGe, 2},   {"lt", Op::kLt, 2},    {"le", Op::kLe, 2},
    {"and", Op::kAnd, 1},  {"or", Op::kOr, 1},   {"xor", Op::kXor, 1},
};

const OpText* OpAt(std::string_view text, size_t at) {
  for (const OpText& op : kOps) {
    if (text[at] == op.text[0] && text.substr(at, op.text.size()) == op.text) return &op;
  }
  return nullptr;
}

double Apply(Op op, double a, double b, size_t at, size_t end) {
  switch (op) {
    case Op::kPower:
      if (a < 0 && b != std::floor(b)) {
        Fail(at, end, "** of a negative number to a power that is not whole");
      }
      return std::pow(a, b);
    case Op::kTimes:
      return a * b;
    case Op::kDivide:
      if (b == 0) Fail(at, end, "division by zero");
      return a / b;
    case Op::kMod: {
      if (b == 0) Fail(at, end, "MOD by zero");
      const double r = std::fmod(a, b);
      // fmod takes the sign of a, and the shift makes the result non-negative: for -7 MOD 3 fmod
      // gives -1, which becomes 2.
      return r < 0 ? r + std::fabs(b) : r;
    }
    case Op::kPlus:
      return a + b;
    case Op::kMinus:
      return a - b;
    case Op::kEq:
      return std::fabs(a - b) < kEqualTolerance ? 1 : 0;
    case Op::kNe:
      return std::fabs(a - b) >= kEqualTolerance ? 1 : 0;
    case Op::kGt:
      return a > b ? 1 : 0;
    case Op::kGe:
      return a >= b ? 1 : 0;
    case Op::kLt:
      return a < b ? 1 : 0;
    case Op::kLe:
      return a <= b ? 1 : 0;
    case Op::kAnd:
      // Both operands were evaluated before Apply ran, so nothing is short-circuited: a division
      // by zero on the right faults even when the left is 0.
      return a != 0 && b != 0 ? 1 : 0;
    case Op::kOr:
      return a != 0 || b != 0 ? 1 : 0;
    case Op::kXor:
      return (a != 0) != (b != 0) ? 1 : 0;
    case Op::kNone:
      break;
  }
  return 0;
}

}  // namespace

int IntegerValue(double value, size_t at, size_t end, const std::string& what) {
  const double rounded = std::round(value);
  // The negated test makes NaN fail too, and the bound of 2e9 keeps the cast within a 32-bit int.
  // 4.99995 becomes 5, while 4.9998 is refused.
  if (!(std::fabs(value - rounded) < 1e-4) || std::fabs(rounded) > 2e9) {
    Fail(at, end, what + " must be a whole number");
  }
  return static_cast<int>(rounded);
}

// Called before a nested sign, bracket, parameter or function is read, which bounds the recursion
// on input such as a long run of "[".
void ValueReader::Enter(size_t at) {
  if (++depth_ > kMaxExpressionDepth) {
    Fail(at, at + 1,
         "expression nested more than " + std::to_string(kMaxExpressionDepth) + " deep");
  }
}

double ValueReader::RealValue(size_t& at) {
  if (at >= text_.size()) Fail(at, at, "a value is missing at the end of the line");
  const char c = text_[at];
  if (c == '[') return Expression(at);
  if (c == '#') return ParameterValue(at);
  if (IsLetter(c)) return Function(at);
  // Handles a sign before something other than a digit or point, as in -#5 or -[2]; -5 goes to
  // Number whole. Either way the sign binds tighter than the binary operators, so -2**2 is 4.
  if ((c == '-' || c == '+') && at + 1 < text_.size() && !IsDigit(text_[at + 1]) &&
      text_[at + 1] != '.') {
    const size_t start = at++;
    Enter(start);
    const double value = RealValue(at);
    --depth_;
    return c == '-' ? -value : value;
  }
  return Number(at);
}

double ValueReader::Number(size_t& at) const {
  const size_t start = at;
  size_t i = at;
  if (i < text_.size() && (text_[i] == '+' || text_[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text_.size() && IsDigit(text_[i])) ++i, ++digits;
  if (i < text_.size() && text_[i] == '.') {
    ++i;
    while (i < text_.size() && IsDigit(text_[i])) ++i, ++digits;
  }
  if (digits == 0) {
    const size_t end = start < text_.size() ? start + 1 : start;
    Fail(start, end, start < text_.size() ? "not a number" : "a number is missing");
  }
  // A second point makes the number malformed, and the span reported covers all of 1.2.3. A sign
  // is left in place as a binary operator, so 1-2 stops after the 1.
  if (i < text_.size() && (text_[i] == '.' || text_[i] == '+' || text_[i] == '-')) {
    size_t bad = i;
    while (bad < text_.size() && (IsDigit(text_[bad]) || text_[bad] == '.')) ++bad;
    if (bad > i + 1 || text_[i] == '.') Fail(start, bad, "malformed number");
  }
  std::string_view number = text_.substr(start, i - start);
  // from_chars accepts a leading minus but no plus.
  if (number[0] == '+') number.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size()) {
    Fail(start, i, "number out of range");
  }
  at = i;
  return value;
}

double ValueReader::Expression(size_t& at) {
  const size_t start = at;
  Enter(start);
  ++at;  // "["
  const double value = Binary(at, 1);
  if (at >= text_.size() || text_[at] != ']') {
    Fail(start, at, at >= text_.size() ? "\"[\" without its \"]\"" : "operator expected");
  }
  ++at;
  --depth_;
  return value;
}

// The right operand takes in only operators of a higher rank, which makes equal ranks group from
// the left. In 2+3*4 the right side of + is read with minimum rank 4 and takes 3*4, giving 14; in
// 10-4-3 it stops at the second minus, so the loop computes 6, then 3.
double ValueReader::Binary(size_t& at, int minimumRank) {
  double value = RealValue(at);
  while (at < text_.size()) {
    const OpText* op = OpAt(text_, at);
    if (op == nullptr || op->rank < minimumRank) break;
    const size_t opAt = at;
    at += op->text.size();
    const double right = Binary(at, op->rank + 1);
    value = Apply(op->op, value, right, opAt, opAt + op->text.size());
  }
  return value;
}

std::string_view ValueReader::Name(size_t& at) const {
  const size_t close = text_.find('>', at);
  if (close == std::string_view::npos) Fail(at, text_.size(), "\"<\" without its \">\"");
  const std::string_view name = text_.substr(at + 1, close - at - 1);
  if (name.empty()) Fail(at, close + 1, "a parameter name is missing");
  at = close + 1;
  return name;
}

// Takes one value, not a whole expression: #1+2 is the value of #1 plus 2, and with 5 in #1, ##1
// is the value of #5.
int ValueReader::ParameterNumber(size_t& at) {
  const size_t start = at;
  const int number = IntegerValue(RealValue(at), start, at, "a parameter number");
  if (number < 0 || number >= Parameters::kCount) {
    Fail(start, at,
         "parameter number " + std::to_string(number) + " out of range (0 to " +
             std::to_string(Parameters::kCount - 1) + ")");
  }
  return number;
}

double ValueReader::ParameterValue(size_t& at) {
  const size_t start = at++;  // "#"
  Enter(start);
  double value = 0;
  if (at < text_.size() && text_[at] == '<') {
    const std::string_view name = Name(at);
    const std::optional<double> named = parameters_.Named(name);
    if (!named) Fail(start, at, "#<" + std::string(name) + "> is not set");
    value = *named;
  } else {
    value = parameters_.Numbered(ParameterNumber(at));
  }
  --depth_;
  return value;
}

double ValueReader::Function(size_t& at) {
  const size_t start = at;
  while (at < text_.size() && IsLetter(text_[at])) ++at;
  const std::string_view name = text_.substr(start, at - start);
  if (at >= text_.size() || text_[at] != '[') {
    Fail(start, at, "not a number, a parameter, an expression or a function");
  }
  // EXISTS is handled ahead of the general path because evaluating its argument would fault on an
  // unset name. It returns before Enter, so it has no depth to give back.
  if (name == "exists") {
    const size_t open = at++;
    if (at + 1 >= text_.size() || text_[at] != '#' || text_[at + 1] != '<') {
      Fail(open, at, "EXISTS takes a named parameter: EXISTS[#<name>]");
    }
    ++at;
    const bool exists = parameters_.Named(Name(at)).has_value();
    if (at >= text_.size() || text_[at] != ']') Fail(open, at, "\"[\" without its \"]\"");
    ++at;
    return exists ? 1 : 0;
  }
  Enter(start);
  const double argument = Expression(at);
  double value = 0;
  // Captures at by reference, so a call made after the argument is read reports all of sqrt[-1].
  const auto domain = [&](bool ok) {
    if (!ok) Fail(start, at, std::string(name) + " of a value outside its domain");
  };
  if (name == "abs") {
    value = std::fabs(argument);
  } else if (name == "acos") {
    domain(argument >= -1 && argument <= 1);
    value = std::acos(argument) / kDegree;
  } else if (name == "asin") {
    domain(argument >= -1 && argument <= 1);
    value = std::asin(argument) / kDegree;
  } else if (name == "atan") {
    if (at >= text_.size() || text_[at] != '/')
      Fail(start, at, "ATAN takes two values: ATAN[y]/[x]");
    ++at;
    if (at >= text_.size() || text_[at] != '[')
      Fail(start, at, "ATAN takes two values: ATAN[y]/[x]");
    // The slash belongs to the function and is consumed before Binary could take it for a
    // division. The signs of both values choose the quadrant: ATAN[1]/[-1] is 135.
    value = std::atan2(argument, Expression(at)) / kDegree;
  } else if (name == "cos") {
    value = std::cos(argument * kDegree);
  } else if (name == "exp") {
    value = std::exp(argument);
  } else if (name == "fix") {
    // Rounds toward minus infinity, not toward zero: -1.5 gives -2, where FUP gives -1.
    value = std::floor(argument);
  } else if (name == "fup") {
    value = std::ceil(argument);
  } else if (name == "round") {
    value = std::round(argument);
  } else if (name == "ln") {
    domain(argument > 0);
    value = std::log(argument);
  } else if (name == "sin") {
    value = std::sin(argument * kDegree);
  } else if (name == "sqrt") {
    domain(argument >= 0);
    value = std::sqrt(argument);
  } else if (name == "tan") {
    value = std::tan(argument * kDegree);
  } else {
    Fail(start, start + name.size(), "unknown function \"" + std::string(name) + "\"");
  }
  --depth_;
  return value;
}
