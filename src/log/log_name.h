#pragma once

#include <string>

// The trace log's name for a program file: its extension (the part after the
// last "." behind the last path delimiter) replaced by ".LOG", or ".LOG"
// appended when there is none. The log never overwrites the program itself:
// a program whose own extension is ".LOG" in any case, or whose log name
// would reach the program file through a link, gets ".LOG" appended to its
// full name instead (part.log gives part.log.LOG).
std::string LogNameFor(const std::string& programFileName);
