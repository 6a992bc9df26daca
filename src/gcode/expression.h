// Values in a standard program's line: numbers, parameter values (#5,
// #<name>, ##1), bracketed expressions with their binary operators (by
// precedence: ** ; * / MOD ; + - ; EQ NE GT GE LT LE ; AND OR XOR, each
// from left to right), unary minus, and the functions ABS ACOS ASIN ATAN[y]/[x]
// COS EXP FIX FUP ROUND LN SIN SQRT TAN EXISTS (angles in degrees). Works on
// a line already condensed (blanks and comments removed, lower case). Never
// touches Machine.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "gcode/parameters.h"

// A fault while reading: the condensed text from at to end is the piece at
// fault, message says what is wrong with it.
struct ReadFault {
  size_t at = 0;
  size_t end = 0;
  std::string message;
};

class ValueReader {
 public:
  ValueReader(std::string_view text, const Parameters& parameters)
      : text_(text), parameters_(parameters) {}

  // Reads the value at text[at...] and moves at past it; throws ReadFault.
  double RealValue(size_t& at);
  // The number of the parameter named at text[at...] (just after "#" and
  // not a named one), checked to lie in range.
  int ParameterNumber(size_t& at);
  // A bracketed expression at text[at...] ("[" first).
  double Expression(size_t& at);
  // A named parameter's name at text[at...] ("<" first), without the brackets.
  std::string_view Name(size_t& at) const;

 private:
  double Binary(size_t& at, int minimumRank);
  double ParameterValue(size_t& at);
  double Function(size_t& at);
  double Number(size_t& at) const;
  void Enter(size_t at);

  std::string_view text_;
  const Parameters& parameters_;
  int depth_ = 0;
};

// The integer a value is within a ten-thousandth of, or a fault about the
// text from at to end when it is not one.
int IntegerValue(double value, size_t at, size_t end, const std::string& what);
