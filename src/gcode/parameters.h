// The parameters of a standard program: numbered #1 to #5602, named local
// #<name> (one set per subroutine call) and named global #<_name>. A call
// gives the subroutine its own #1 to #30 and named locals and gives the
// caller's back on return. Values the program can read but not set (the
// position, the modes) come from a SystemValues the interpreter provides.
// Reads no files and never touches Machine.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The read-only values: numbered ones from kFirstReadOnly on, and named
// globals that no assignment has made.
class SystemValues {
 public:
  virtual ~SystemValues() = default;
  virtual double Numbered(int number) const = 0;
  virtual std::optional<double> Named(std::string_view name) const = 0;
};

class Parameters {
 public:
  static constexpr int kCount = 5603;          // #0 .. #5602
  static constexpr int kFirstReadOnly = 5400;  // tool and position values
  static constexpr int kLocalCount = 30;       // #1 .. #30 belong to a call

  explicit Parameters(const SystemValues& system) : system_(system) { numbered_.fill(0); }

  // The value of #number; number must lie in 0..kCount-1.
  double Numbered(int number) const {
    return number >= kFirstReadOnly ? system_.Numbered(number) : numbered_[number];
  }
  // Sets a stored number below kFirstReadOnly.
  void SetNumbered(int number, double value) { numbered_[number] = value; }
  // The stored value of a number below kFirstReadOnly.
  double& Stored(int number) { return numbered_[number]; }
  // The value of a named parameter (lower case, blanks removed), if set.
  std::optional<double> Named(std::string_view name) const;
  void SetNamed(std::string_view name, double value);

  // A call: the callee's #1..#30 start as args (the rest 0) and it has no
  // named locals; Return gives the caller's back.
  void Call(const std::vector<double>& args);
  void Return();
  int CallLevel() const { return static_cast<int>(saved_.size()); }

 private:
  using Locals = std::unordered_map<std::string, double>;
  struct Saved {
    std::array<double, kLocalCount> numbered{};
    Locals named;
  };

  const SystemValues& system_;
  std::array<double, kCount> numbered_;
  std::unordered_map<std::string, double> globals_;
  Locals locals_;
  std::vector<Saved> saved_;
};
