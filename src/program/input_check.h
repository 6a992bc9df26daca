// Checks of what the operator gives a run, so that the window and the batch
// mode can say what is wrong instead of running something else: a program
// without a move, a tool-radius text that is no number or is negative. Reads
// no files and never touches the machine.
#pragma once

#include <string>
#include <string_view>

class ProgramText;

// "" when the program holds a straight or arc move block (G01, G02, G03);
// otherwise why it draws nothing: no lines at all, or no move block.
std::string ProgramContentProblem(const ProgramText& lines);

// "" when the text is a radius in tenths of a unit: blanks, an optional "+",
// and decimal digits (or a hexadecimal number such as "$1F", or a decimal
// with a point or comma such as "31.75"), blanks after it; otherwise why not
// ("is not a number", "is negative").
std::string RadiusTextProblem(std::string_view text);
