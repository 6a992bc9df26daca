// The steps of one quarter pass of the circle stepper (CircleStepper::QuadrantA or
// QuadrantB) in closed form: how far the traced point has come after any
// number of steps, and what the pass's registers hold then, without making the
// steps in between.
//
// A quarter pass is two octants. In the first, the lead axis (Y in QuadrantA,
// X in QuadrantB) steps every time and the other, the minor axis, falls behind
// by the decision arithmetic; in the second the roles swap. Each octant's
// decision value is a quadratic in the two registers, so the minor register
// chases a threshold that an integer square root gives: it moves one step
// towards it whenever it is short of it. Where the threshold moves by at most
// one step per step the register equals it; elsewhere the chase has a closed
// form too, except for the last few steps of the first octant, which are
// stepped once and kept.
#pragma once

#include <array>
#include <cstdint>

class QuarterPath {
 public:
  // QuadrantA: the first octant led by Y; QuadrantB: led by X.
  enum class Kind { kA, kB };

  // Smaller radii are stepped one by one: the closed forms need some room
  // between the axes and the diagonal.
  static constexpr int32_t kSmallestRadius = 16;

  // radius from kSmallestRadius up to the largest traced radius (1,000,000).
  QuarterPath(int32_t radius, Kind kind);

  // The steps the pass makes when nothing ends it early.
  uint64_t Steps() const { return n1_ + n2_; }

  // How many of the first q steps carried the X flag, and the Y flag.
  struct Counts {
    int64_t x = 0;
    int64_t y = 0;
  };
  Counts After(uint64_t q) const;

  // The pass's registers when it returns right after its step q (q >= 1).
  struct Registers {
    int32_t accuX = 0;
    int32_t accuY = 0;
    int32_t decision = 0;
  };
  Registers RegistersAfter(uint64_t q) const;

  // The q in [from, to] after which the counts are (x, y), or to + 1. There
  // is at most one: every step moves the traced point on.
  uint64_t Reaching(int64_t x, int64_t y, uint64_t from, uint64_t to) const;

 private:
  // The minor register of the first octant before step i + 1 (i from -1).
  int64_t Minor1(int64_t i) const;
  // The lead register of the second octant after its step j.
  int64_t Lead2(int64_t j) const;
  // The counts in the first octant's terms: the lead, then the minor axis.
  Counts LeadMinor(uint64_t q) const;

  Kind kind_;
  int64_t r_;
  // The first octant: its register equals the threshold up to step
  // exactLast_ + 1; the steps after that to its end are kept in tail_.
  int64_t exactLast_ = 0;
  std::array<int64_t, 4> tail_{};
  uint64_t n1_ = 0;
  // The second octant: its register starts at lead0_, and stays there until
  // step chaseStart_; the decision value's constant term is k2_.
  int64_t minorEnd_ = 0;  // the minor register when the first octant ends
  int64_t lead0_ = 0;
  int64_t k2_ = 0;
  int64_t chaseStart_ = 0;
  uint64_t n2_ = 0;
};
