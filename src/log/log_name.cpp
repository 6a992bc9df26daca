#include "log/log_name.h"

std::string LogNameFor(const std::string& programFileName) {
  const size_t delimiter = programFileName.find_last_of("/\\:");
  const size_t nameStart = delimiter == std::string::npos ? 0 : delimiter + 1;
  const size_t dot = programFileName.find_last_of('.');
  if (dot == std::string::npos || dot < nameStart) return programFileName + ".LOG";
  return programFileName.substr(0, dot) + ".LOG";
}
