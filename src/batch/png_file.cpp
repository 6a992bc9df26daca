#include "batch/png_file.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

namespace {

void AppendBigEndian(std::vector<unsigned char>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<unsigned char>(value >> shift));
}

// A chunk: length, type, data, and the CRC of type and data.
void AppendChunk(std::vector<unsigned char>& out, std::string_view type, const unsigned char* data,
                 size_t size) {
  AppendBigEndian(out, static_cast<uint32_t>(size));
  const size_t typeAt = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data, data + size);
  const uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
  AppendBigEndian(out, static_cast<uint32_t>(crc));
}

// Runs the compressor over what next_in holds, appending its output to out.
bool Deflate(z_stream& stream, int flush, std::vector<unsigned char>& out) {
  unsigned char piece[1 << 16];
  do {
    stream.next_out = piece;
    stream.avail_out = sizeof piece;
    const int result = deflate(&stream, flush);
    if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) return false;
    out.insert(out.end(), piece, piece + (sizeof piece - stream.avail_out));
  } while (stream.avail_out == 0);
  return stream.avail_in == 0;
}

// The rows, each filtered against the row above ("Up": a row like the one
// before is all zeros), deflated at the fastest level.
bool CompressedRows(const RasterCanvas& canvas, std::vector<unsigned char>& out) {
  const size_t width = static_cast<size_t>(canvas.Width());
  const size_t rowBytes = 1 + 3 * width;
  z_stream stream{};
  if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK) return false;
  const std::unique_ptr<z_stream, int (*)(z_stream*)> end(&stream, deflateEnd);

  std::vector<unsigned char> row(rowBytes);
  row[0] = 2;  // Up
  const uint32_t* const pixels = canvas.Pixels();
  for (int y = 0; y < canvas.Height(); ++y) {
    const uint32_t* const current = pixels + static_cast<size_t>(y) * width;
    const uint32_t* const above = y > 0 ? current - width : nullptr;
    unsigned char* byte = row.data() + 1;
    for (size_t x = 0; x < width; ++x) {
      // 0xFFRRGGBB; the row above counts as zero for the first row.
      const uint32_t v = current[x];
      const uint32_t u = above != nullptr ? above[x] : 0;
      *byte++ = static_cast<unsigned char>((v >> 16) - (u >> 16));
      *byte++ = static_cast<unsigned char>((v >> 8) - (u >> 8));
      *byte++ = static_cast<unsigned char>(v - u);
    }
    stream.next_in = row.data();
    stream.avail_in = static_cast<uInt>(rowBytes);
    if (!Deflate(stream, Z_NO_FLUSH, out)) return false;
  }
  return Deflate(stream, Z_FINISH, out);
}

}  // namespace

bool WritePng(const RasterCanvas& canvas, const std::string& path) {
  std::vector<unsigned char> idat;
  if (!CompressedRows(canvas, idat)) return false;

  std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> header;
  AppendBigEndian(header, static_cast<uint32_t>(canvas.Width()));
  AppendBigEndian(header, static_cast<uint32_t>(canvas.Height()));
  // 8 bits per sample, RGB, deflate, adaptive filters, no interlace.
  header.insert(header.end(), {8, 2, 0, 0, 0});
  AppendChunk(file, "IHDR", header.data(), header.size());
  AppendChunk(file, "IDAT", idat.data(), idat.size());
  AppendChunk(file, "IEND", nullptr, 0);

  std::FILE* const out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  return std::fclose(out) == 0 && written;
}
