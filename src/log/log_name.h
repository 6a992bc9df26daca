#pragma once

#include <string>

// The trace log's name for a program file: its extension (the part after the
// last "." behind the last path delimiter) replaced by ".LOG", or ".LOG"
// appended when there is none.
std::string LogNameFor(const std::string& programFileName);
