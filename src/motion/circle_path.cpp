// The closed forms of a quarter pass. Registers are named by their role in
// the first octant: the lead register counts that octant's steps (AccuY in
// QuadrantA), the minor register starts at the radius (AccuX in QuadrantA).
//
// First octant, before its step i + 1: lead i, minor m(i), decision value
// d(i) = 2 m(i-1)^2 - 6 m(i-1) + 2 i^2 + 4 i + 3 + 4 R - 2 R^2 (with m(-1) =
// R; the update adds 4i + 6, or 4(i - m) + 10 after a minor step). The minor
// steps when d(i) >= 0, that is when (2 m(i-1) - 3)^2 >= U(i) = 4 (R-1)^2 + 3
// - 4 (i+1)^2: m(i) = max(m(i-1) - 1, t(i)) with the threshold t(i) = the
// largest t with (2t - 3)^2 < U(i). While U's square root falls by less than
// 2 a step, that is while (2i + 3)^2 <= U(i+1), t falls by at most one and
// m = t.
//
// Second octant, after its step j: minor M0 - j (M0 the minor register when
// the first ends), lead L(j) from L(0) = N + 1, decision value d(j) = -2 X^2
// - 4 X - 2 L(j-1)^2 + 2 L(j-1) + K with X = M0 - j (K from the first
// step's update). The lead steps when (2 L(j-1) - 1)^2 <= V(j) = 2K + 5 -
// 4 (X+1)^2: L(j) = min(L(j-1) + 1, T(j)) once L is short of the threshold
// T(j) = the least T with (2T - 1)^2 > V(j). T is a rounded concave function
// of j, so T(j) - j rises and then falls, and the chase unrolls to L(j) =
// min(L(0) + 1 + j - c, T(j)) from the first step c where T(c) > L(0).
#include "motion/circle_path.h"

#include <cmath>

#include "motion/jump_search.h"

namespace {

// The largest s with s * s <= v, for 0 <= v < 2^62.
int64_t ISqrt(int64_t v) {
  int64_t s = static_cast<int64_t>(std::sqrt(static_cast<double>(v)));
  while (s * s > v) --s;
  while ((s + 1) * (s + 1) <= v) ++s;
  return s;
}

int64_t Square(int64_t v) {
  return v * v;
}

}  // namespace

QuarterPath::QuarterPath(int32_t radius, Kind kind) : kind_(kind), r_(radius) {
  const int64_t r = r_;
  const auto u = [r](int64_t i) { return 4 * Square(r - 1) + 3 - 4 * Square(i + 1); };
  exactLast_ =
      static_cast<int64_t>(jumps::FirstHolding(0, static_cast<uint64_t>(r), [&](uint64_t i) {
        return Square(2 * int64_t(i) + 3) > u(int64_t(i) + 1);
      }));

  // The first octant goes on while the minor register is not below the lead.
  int64_t n1 = static_cast<int64_t>(
      jumps::FirstHolding(1, static_cast<uint64_t>(exactLast_),
                          [&](uint64_t i) { return Minor1(int64_t(i)) < int64_t(i); }));
  if (n1 > exactLast_) {
    int64_t i = exactLast_;
    int64_t m = Minor1(i);
    int64_t d =
        2 * Square(Minor1(i - 1)) - 6 * Minor1(i - 1) + 2 * i * i + 4 * i + 3 + 4 * r - 2 * r * r;
    // A few steps at most (tests/motion/circle_path_test.cpp tries every
    // radius); at() would throw rather than write past the end.
    for (size_t kept = 0;; ++kept) {
      d += d < 0 ? 4 * i + 6 : 4 * (i - m) + 10;
      ++i;
      if (d >= 0) --m;
      tail_.at(kept) = m;
      if (m < i) break;
    }
    n1 = i;
  }
  n1_ = static_cast<uint64_t>(n1);

  minorEnd_ = Minor1(n1);
  lead0_ = n1 + 1;
  // The decision value at the diagonal, 2 (R + 2 y - 2 x) + 7, and its first
  // update in the second octant.
  const int64_t d0 = kind_ == Kind::kA ? 2 * (r + 2 * n1 - 2 * minorEnd_) + 7
                                       : 2 * (r + 2 * minorEnd_ - 2 * n1) + 7;
  const int64_t x1 = minorEnd_ - 1;
  const int64_t d1 = d0 + (d0 < 0 ? 4 * x1 + 6 : 4 * (x1 - lead0_) + 10);
  k2_ = d1 + 2 * x1 * x1 + 4 * x1 + 2 * lead0_ * lead0_ - 2 * lead0_;
  n2_ = static_cast<uint64_t>(minorEnd_ + 1);
  const auto threshold = [&](uint64_t j) {
    const int64_t v = 2 * k2_ + 5 - 4 * Square(minorEnd_ - int64_t(j) + 1);
    return v < 0 ? 1 : (ISqrt(v) + 1) / 2 + 1;
  };
  chaseStart_ = static_cast<int64_t>(
      jumps::FirstHolding(1, n2_, [&](uint64_t j) { return threshold(j) > lead0_; }));
}

int64_t QuarterPath::Minor1(int64_t i) const {
  if (i < 0) return r_;
  if (i > exactLast_) return tail_[static_cast<size_t>(i - exactLast_ - 1)];
  const int64_t u = 4 * Square(r_ - 1) + 3 - 4 * Square(i + 1);
  return (ISqrt(u - 1) + 1) / 2 + 1;
}

int64_t QuarterPath::Lead2(int64_t j) const {
  if (j < chaseStart_) return lead0_;
  const int64_t v = 2 * k2_ + 5 - 4 * Square(minorEnd_ - j + 1);
  const int64_t threshold = v < 0 ? 1 : (ISqrt(v) + 1) / 2 + 1;
  const int64_t chased = lead0_ + 1 + j - chaseStart_;
  return chased < threshold ? chased : threshold;
}

QuarterPath::Counts QuarterPath::LeadMinor(uint64_t q) const {
  if (q <= n1_) return {static_cast<int64_t>(q), r_ - Minor1(static_cast<int64_t>(q) - 1)};
  const int64_t j = static_cast<int64_t>(q - n1_);
  return {static_cast<int64_t>(n1_) + Lead2(j) - lead0_,
          r_ - Minor1(static_cast<int64_t>(n1_) - 1) + j};
}

QuarterPath::Counts QuarterPath::After(uint64_t q) const {
  const Counts c = LeadMinor(q);
  return kind_ == Kind::kA ? Counts{c.y, c.x} : c;
}

QuarterPath::Registers QuarterPath::RegistersAfter(uint64_t q) const {
  int64_t lead = 0;
  int64_t minor = 0;
  int64_t decision = 0;
  if (q <= n1_) {
    const int64_t i = static_cast<int64_t>(q) - 1;
    const int64_t before = Minor1(i - 1);
    lead = i;
    minor = Minor1(i);
    decision = 2 * before * before - 6 * before + 2 * i * i + 4 * i + 3 + 4 * r_ - 2 * r_ * r_;
  } else {
    const int64_t j = static_cast<int64_t>(q - n1_);
    const int64_t leadBefore = j > 1 ? Lead2(j - 1) : lead0_;
    lead = Lead2(j);
    minor = minorEnd_ - j;
    decision = -2 * minor * minor - 4 * minor - 2 * leadBefore * leadBefore + 2 * leadBefore + k2_;
  }
  const auto narrow = [](int64_t v) { return static_cast<int32_t>(v); };
  if (kind_ == Kind::kA) return {narrow(minor), narrow(lead), narrow(decision)};
  return {narrow(lead), narrow(minor), narrow(decision)};
}

uint64_t QuarterPath::Reaching(int64_t x, int64_t y, uint64_t from, uint64_t to) const {
  const int64_t lead = kind_ == Kind::kA ? y : x;
  const int64_t minor = kind_ == Kind::kA ? x : y;
  const auto fits = [&](uint64_t q) {
    const Counts c = LeadMinor(q);
    return q >= from && q <= to && c.x == lead && c.y == minor;
  };
  // In the first octant the lead names the step, in the second the minor.
  if (lead >= 0 && static_cast<uint64_t>(lead) <= n1_ && fits(static_cast<uint64_t>(lead))) {
    return static_cast<uint64_t>(lead);
  }
  const int64_t minorAtDiagonal = r_ - Minor1(static_cast<int64_t>(n1_) - 1);
  if (minor > minorAtDiagonal) {
    const uint64_t q = n1_ + static_cast<uint64_t>(minor - minorAtDiagonal);
    if (q <= Steps() && fits(q)) return q;
  }
  return to + 1;
}
