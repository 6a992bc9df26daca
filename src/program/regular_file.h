// Reading a program file whole. Reads nothing but regular files and never
// throws for a file that cannot be read.
#pragma once

#include <string>

// The whole content of a regular file, read in one go ("" when it cannot be
// read). Anything else (a folder, a device, a pipe) gives "": reading
// /dev/zero or a pipe could otherwise never end. A file that grows while it
// is read is read up to the size it had when loading began. A file too large
// for memory throws std::bad_alloc or std::length_error.
std::string ReadRegularFile(const std::string& path);
