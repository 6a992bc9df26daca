#include "picture/recorded_moves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "picture/dashed_line.h"
#include "picture/pen_walk.h"

namespace {

// A move's path as a function of the fraction of it travelled: a straight
// line, or an arc about its centre whose radius may change from start to end
// (the traced radius and the tool's distance from the centre differ a little).
class MoveShape {
 public:
  MoveShape(const PathMove& move, Single scale) : move_(move) {
    if (move.Kind == MoveKind::kLine || !move.StartMet) return;
    arc_ = true;
    const double cx = move.Center.X, cy = move.Center.Y;
    a0_ = std::atan2(move.Start.Y - cy, move.Start.X - cx);
    const double a1 = std::atan2(move.End.Y - cy, move.End.X - cx);
    r0_ = std::hypot(move.Start.X - cx, move.Start.Y - cy);
    r1_ = std::hypot(move.End.X - cx, move.End.Y - cy);
    constexpr double kTurn = 2 * std::numbers::pi;
    sweep_ = a1 - a0_;
    if (move.Clockwise) {
      while (sweep_ > 0) sweep_ -= kTurn;
    } else {
      while (sweep_ < 0) sweep_ += kTurn;
    }
    if (sweep_ == 0 || ExtraTurn(move)) sweep_ += move.Clockwise ? -kTurn : kTurn;
    // Pieces of about two pixels, at most a few thousand for the whole arc.
    const double length = std::abs(sweep_) * std::max(r0_, r1_) * scale;
    segments_ = std::clamp(length / 2, 8.0, 4096.0);
  }

  // Straight pieces that follow the shape closely between fractions t0 and t1.
  int SegmentsBetween(double t0, double t1) const {
    return arc_ ? std::max(1, static_cast<int>(std::ceil(segments_ * (t1 - t0)))) : 1;
  }

  // The step position at fraction t; the ends exactly.
  void At(double t, int32_t& x, int32_t& y) const {
    const auto steps = [](double v) {
      return static_cast<int32_t>(std::clamp(std::round(v), -2147483648.0, 2147483647.0));
    };
    if (t <= 0 || t >= 1) {
      const Point3& end = t <= 0 ? move_.Start : move_.End;
      x = end.X;
      y = end.Y;
    } else if (arc_) {
      const double angle = a0_ + sweep_ * t;
      const double r = r0_ + (r1_ - r0_) * t;
      x = steps(move_.Center.X + r * std::cos(angle));
      y = steps(move_.Center.Y + r * std::sin(angle));
    } else {
      x = steps(move_.Start.X + t * (double(move_.End.X) - move_.Start.X));
      y = steps(move_.Start.Y + t * (double(move_.End.Y) - move_.Start.Y));
    }
  }

 private:
  const PathMove& move_;
  bool arc_ = false;
  double a0_ = 0, sweep_ = 0, r0_ = 0, r1_ = 0, segments_ = 1;
};

// Draws the stretch of the move between the piece's fractions: with the
// canvas's pen, or dashed.
void DrawPiece(Machine& m, const MoveShape& shape, const PenPiece& piece, DashedLine* dashes) {
  const int segments = shape.SegmentsBetween(piece.from, piece.to);
  for (int i = 0; i <= segments; ++i) {
    int32_t x, y;
    shape.At(piece.from + (piece.to - piece.from) * i / segments, x, y);
    const int column = m.PixelColumn(x);
    const int row = m.PixelRow(y);
    if (dashes == nullptr) {
      if (i == 0) {
        m.PaintBox1.MoveTo(column, row);
      } else {
        m.PaintBox1.LineTo(column, row);
      }
    } else if (i == 0) {
      dashes->MoveTo(column, row);
    } else {
      dashes->LineTo(column, row);
    }
  }
}

// Every stretch of the record drawn with one pen: a band of the cutting pen's
// shades, or the travel pen.
void DrawLayer(Machine& m, const ToolPath& path, const ProgramOrigins& origins,
               const DepthShades& shades, int layer) {
  DashedLine dashes(m.PaintBox1);
  PenWalk walk(shades);
  for (const PathMove& move : path.Moves()) {
    const std::vector<PenPiece>& pieces = walk.Pieces(move);
    if (std::none_of(pieces.begin(), pieces.end(),
                     [&](const PenPiece& p) { return p.layer == layer; })) {
      continue;
    }
    const MoveShape shape(move, m.Scale);
    if (layer != PenPiece::kTravel) {
      m.SetPen(shades.Bands()[static_cast<size_t>(layer)].color,
               Saturate32(int64_t{2} * move.ToolRadius));
    }
    // The standard program's rapids above the work are told apart.
    const LineOrigin* origin = origins.Of(move.Line);
    const bool dashed = layer == PenPiece::kTravel && origin != nullptr && origin->rapid;
    for (const PenPiece& piece : pieces) {
      if (piece.layer == layer) DrawPiece(m, shape, piece, dashed ? &dashes : nullptr);
    }
  }
}

}  // namespace

void DrawRecordedMoves(Machine& m, const ToolPath& path, const ProgramOrigins& origins,
                       const DepthShades& shades) {
  for (size_t band = 0; band < shades.Bands().size(); ++band) {
    DrawLayer(m, path, origins, shades, static_cast<int>(band));
  }
  m.PaintBox1.SetPenColor(kBlue);
  m.PaintBox1.SetPenWidth(1);
  DrawLayer(m, path, origins, shades, PenPiece::kTravel);
}
