/*
 * Decodes a PNG in one pass over its chunks, followed by three steps on the image data. ReadPng
 * checks the signature and every chunk up to IEND, taking the format from IHDR and joining the
 * IDAT data. Inflate then fills a buffer of exactly the expected size, Unfilter restores the bytes
 * in place, and the last loop copies out the colours.
 */
#include "support/png_reader.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "support/temp_dir.h"

namespace {

uint32_t BigEndian(const unsigned char* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// out must already have the full expected size. Data that ends early or would run past it gives
// false, as the stream has to end just when the buffer is full.
bool Inflate(const std::string& compressed, std::vector<uint8_t>& out) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return false;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  stream.avail_in = static_cast<uInt>(compressed.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = inflate(&stream, Z_FINISH);
  const bool whole = result == Z_STREAM_END && stream.avail_out == 0;
  inflateEnd(&stream);
  return whole;
}

// Picks the neighbour closest to a + b - c, a winning ties before b. With a = 10, b = 20, c = 12
// the estimate is 18, the distances are 8, 2 and 6, and the result is 20.
uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Undoes each row's filter in place; false for an unknown filter type.
bool Unfilter(std::vector<uint8_t>& data, size_t rowBytes, size_t height, size_t pixelBytes) {
  for (size_t y = 0; y < height; ++y) {
    // Each row is preceded by its filter byte, read below as row[-1]. With 6 bytes a row, row 1
    // starts at index 8.
    uint8_t* const row = &data[y * (rowBytes + 1) + 1];
    const uint8_t* const above = y > 0 ? row - (rowBytes + 1) : nullptr;
    const uint8_t type = row[-1];
    for (size_t i = 0; i < rowBytes; ++i) {
      // Neighbours outside the image count as 0. The others must already be restored, which is why
      // rows go from top to bottom and bytes from left to right.
      const int a = i >= pixelBytes ? row[i - pixelBytes] : 0;
      const int b = above != nullptr ? above[i] : 0;
      const int c = above != nullptr && i >= pixelBytes ? above[i - pixelBytes] : 0;
      int predictor = 0;
      switch (type) {
        case 0:
          break;
        case 1:
          predictor = a;
          break;
        case 2:
          predictor = b;
          break;
        case 3:
          predictor = (a + b) / 2;
          break;
        case 4:
          predictor = Paeth(a, b, c);
          break;
        default:
          return false;
      }
      // The sum wraps at 256: 200 + 100 gives 44.
      row[i] = static_cast<uint8_t>(row[i] + predictor);
    }
  }
  return true;
}

}  // namespace

std::optional<PngPixels> ReadPng(const std::filesystem::path& path) {
  const std::string file = ReadFileBytes(path);
  constexpr std::string_view kSignature("\x89PNG\r\n\x1A\n", 8);
  // An unreadable file comes back as "" and fails here too. Past this point the file has at least
  // 8 bytes, so the subtraction below cannot wrap.
  if (file.compare(0, kSignature.size(), kSignature) != 0) return std::nullopt;
  const auto* const bytes = reinterpret_cast<const unsigned char*>(file.data());

  PngPixels image;
  size_t pixelBytes = 0;
  std::string compressed;
  bool ended = false;
  for (size_t at = kSignature.size(); !ended;) {
    // A chunk has 12 bytes besides its data: length, type and CRC, 4 each. A file that stops
    // before IEND ends here.
    if (file.size() - at < 12) return std::nullopt;
    const uint32_t length = BigEndian(bytes + at);
    if (file.size() - at - 12 < length) return std::nullopt;
    const std::string_view type(file.data() + at + 4, 4);
    const unsigned char* const data = bytes + at + 8;
    // The CRC covers the type and the data but not the length, and is stored right after the data.
    if (crc32(0, bytes + at + 4, length + 4) != BigEndian(data + length)) return std::nullopt;
    if (type == "IHDR") {
      if (length != 13 || data[8] != 8 || data[10] != 0 || data[11] != 0 || data[12] != 0) {
        return std::nullopt;
      }
      image.width = static_cast<int>(BigEndian(data));
      image.height = static_cast<int>(BigEndian(data + 4));
      // Colour type 2 is RGB and 6 is RGBA; 0 marks all others as refused.
      pixelBytes = data[9] == 2 ? 3 : data[9] == 6 ? 4 : 0;
      if (pixelBytes == 0 || image.width <= 0 || image.height <= 0) return std::nullopt;
    } else if (type == "IDAT") {
      // The IDAT chunks are pieces of a single compressed stream, so they are joined before
      // inflating.
      compressed.append(reinterpret_cast<const char*>(data), length);
    } else if (type == "IEND") {
      ended = true;
    }
    at += 12 + size_t{length};
  }
  if (pixelBytes == 0) return std::nullopt;

  const auto width = static_cast<size_t>(image.width);
  const auto height = static_cast<size_t>(image.height);
  const size_t rowBytes = width * pixelBytes;
  // One filter byte is added to each row: 2 by 2 pixels in RGB need (6 + 1) * 2 = 14 bytes.
  std::vector<uint8_t> raw((rowBytes + 1) * height);
  if (!Inflate(compressed, raw) || !Unfilter(raw, rowBytes, height, pixelBytes)) {
    return std::nullopt;
  }
  image.rgb.resize(3 * width * height);
  for (size_t y = 0; y < height; ++y) {
    for (size_t x = 0; x < width; ++x) {
      std::memcpy(&image.rgb[3 * (y * width + x)], &raw[y * (rowBytes + 1) + 1 + x * pixelBytes],
                  3);
    }
  }
  return image;
}
