/*
 * Keeps named parameters in two maps, chosen by a leading underscore, and the callers' local state
 * on a stack: Call pushes it, Return pops it.
 */
#include "gcode/parameters.h"

namespace {

bool IsGlobal(std::string_view name) {
  return !name.empty() && name[0] == '_';
}

}  // namespace

std::optional<double> Parameters::Named(std::string_view name) const {
  const auto& map = IsGlobal(name) ? globals_ : locals_;
  // Heterogeneous lookup needs C++20 transparent hashing; names are short.
  if (const auto found = map.find(std::string(name)); found != map.end()) return found->second;
  // Reached only by a global with no stored value, so an assignment hides the system value of that
  // name.
  if (IsGlobal(name)) return system_.Named(name);
  return std::nullopt;
}

void Parameters::SetNamed(std::string_view name, double value) {
  (IsGlobal(name) ? globals_ : locals_)[std::string(name)] = value;
}

void Parameters::Call(const std::vector<double>& args) {
  Saved& saved = saved_.emplace_back();
  for (int i = 0; i < kLocalCount; ++i) {
    saved.numbered[i] = numbered_[i + 1];
    // Shifted by one: args[0] becomes #1, and #0 stays untouched.
    numbered_[i + 1] = i < static_cast<int>(args.size()) ? args[i] : 0;
  }
  saved.named.swap(locals_);
}

void Parameters::Return() {
  if (saved_.empty()) return;
  Saved& saved = saved_.back();
  for (int i = 0; i < kLocalCount; ++i) numbered_[i + 1] = saved.numbered[i];
  locals_.swap(saved.named);
  saved_.pop_back();
}
