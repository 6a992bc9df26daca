// Reads a PNG file back into pixels, so tests can check the pictures the
// program writes without an image library: 8-bit RGB and RGBA, not
// interlaced, every filter type. Anything else is refused.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

struct PngPixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // 3 bytes a pixel, row after row; alpha dropped

  // The pixel at (x, y) as 0xRRGGBB.
  uint32_t At(int x, int y) const {
    const uint8_t* p =
        &rgb[3 * (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x))];
    return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
  }
};

// nullopt when the file cannot be read, is no PNG, a chunk's CRC is wrong, or
// the image is of a kind named above as refused.
std::optional<PngPixels> ReadPng(const std::filesystem::path& path);
