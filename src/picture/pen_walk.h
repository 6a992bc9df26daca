// The pen the step application holds along each recorded move, worked out
// from the heights alone: the travel pen after a step above Z 0, the cutting
// pen after a step below it, in the shade of the depth reached, and at Z 0
// the pen stays as it was. Never draws.
#pragma once

#include <cstdint>
#include <vector>

#include "core/tool_path.h"
#include "picture/depth_shades.h"

// A stretch of a move drawn with one pen, as fractions of the move.
struct PenPiece {
  static constexpr int kTravel = -1;
  double from = 0;
  double to = 1;
  int layer = kTravel;  // the travel pen, or the band of the cutting pen's shade

  bool operator==(const PenPiece&) const = default;
};

class PenWalk {
 public:
  explicit PenWalk(const DepthShades& shades) : shades_(shades) {}

  // The pieces of the next move of the record, in order, each with another
  // pen than the one before. A move changes height one step at a time, and
  // the pen after a height step is the one its next stretch is drawn with.
  const std::vector<PenPiece>& Pieces(const PathMove& move);

 private:
  void Add(double from, double to);

  const DepthShades& shades_;
  int layer_ = PenPiece::kTravel;  // the run starts with the travel pen
  std::vector<PenPiece> pieces_;
};
