// A small reader of the exported G-code dialect for the round trip: it turns
// an exported program into a program of Tarnivo's own dialect that makes the
// same moves (comments, G17 and F dropped, G20/G21 as G70/G71, one block a
// line).
#pragma once

#include <string>

// Throws std::runtime_error at a word the export never writes.
std::string TarnivoProgramOf(const std::string& exported);
