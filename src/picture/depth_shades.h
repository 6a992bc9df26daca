// The depths a run cut at, grouped into a few bands with a shade of red each:
// the shallowest band plain red, deeper bands darker. A run that cut at one
// depth has one band, drawn plain red. Reads only the tool path record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/canvas.h"
#include "core/tool_path.h"

class DepthShades {
 public:
  // More shades than this cannot be told apart: the depths share them.
  static constexpr size_t kMostBands = 8;

  // A run of depths (Z steps below Z 0) that share one shade.
  struct Band {
    int32_t top = 0;     // the shallowest depth in it
    int32_t bottom = 0;  // the deepest
    Color color = kRed;
  };

  // The depths below Z 0 at which a recorded move travels (a straight move
  // across them or an arc), and the depth a plunge goes down to: the depths a
  // plunge only passes show nowhere.
  explicit DepthShades(const ToolPath& path);

  // From the shallowest band to the deepest; empty when the run never cut
  // below Z 0.
  const std::vector<Band>& Bands() const { return bands_; }
  // One shade or none: the cut is plain red and needs no legend.
  bool Plain() const { return bands_.size() <= 1; }
  // The band of a depth below Z 0: its own, or for a depth between bands
  // (one that a plunge passes) the band below it.
  size_t BandOf(int32_t depth) const;
  // The depths whose band is the given one, from top to bottom (far below Z
  // 0 for the deepest band).
  struct Reach {
    int64_t top;
    int64_t bottom;
  };
  Reach ReachOf(size_t band) const;
  // "Z -2", or "Z -1..-4" for a band of several depths, in the program's
  // units: whole ones for Tarnivo's own Z, to the step for a standard
  // program's ("Z -0.14..-3.2", inches to 4 decimals).
  std::string Label(const Band& band) const;

 private:
  std::string DepthText(int32_t depth) const;

  int32_t zStepsPerUnit_ = 1;
  bool inches_ = false;
  // Depths next to each other, from top down to bottom, and how many
  // depths lie above the run.
  struct Run {
    int64_t top;
    int64_t bottom;
    int64_t above;
  };
  int64_t IndexOf(int32_t depth) const;
  int32_t DepthAt(int64_t index) const;

  std::vector<Run> runs_;
  int64_t count_ = 0;
  std::vector<Band> bands_;
};
