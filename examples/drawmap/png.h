#pragma once
// PNG files of 0x00RRGGBB pixels, favouring speed over size.

#include <zlib.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace quor::png {

constexpr std::string_view kSignature = "\x89PNG\r\n\x1A\n";
/// Eight bits each of red, green and blue; the standard compression and filters; no interlacing.
constexpr std::string_view kPixelFormat{"\x08\x02\0\0\0", 5};
constexpr std::uint8_t kSubtractLeft = 1;
constexpr std::size_t kChannels = 3;

inline std::string BigEndian(std::size_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
          static_cast<char>(value)};
}

inline void WriteChunk(std::ostream& out, std::string_view type, std::string_view data) {
  uLong checksum = 0;
  for (const std::string_view part : {type, data})
    checksum = crc32_z(checksum, reinterpret_cast<const Bytef*>(part.data()), part.size());
  out << BigEndian(data.size()) << type << data << BigEndian(checksum);
}

/// With each pixel less its left neighbour, a stretch of one colour becomes a run of zeros.
inline void FilterRow(const std::uint32_t* pixels, std::size_t width, std::uint8_t* out) {
  *out++ = kSubtractLeft;
  std::uint32_t left = 0;
  for (std::size_t x = 0; x < width; ++x, out += kChannels) {
    const std::uint32_t pixel = pixels[x];
    out[0] = static_cast<std::uint8_t>((pixel >> 16) - (left >> 16));
    out[1] = static_cast<std::uint8_t>((pixel >> 8) - (left >> 8));
    out[2] = static_cast<std::uint8_t>(pixel - left);
    left = pixel;
  }
}

/// `row_of(y)` gives the `width` pixels of row `y`, top first, each 0x00RRGGBB.
template <class RowOf>
bool WritePixels(std::ostream& out, std::size_t width, std::size_t height, RowOf row_of) {
  constexpr int kMemoryLevel = 8;
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, MAX_WBITS, kMemoryLevel, Z_RLE) != Z_OK) return false;
  std::vector<std::uint8_t> row(1 + width * kChannels);
  std::array<char, 0x10000> buffer;
  for (std::size_t y = 0; y < height; ++y) {
    FilterRow(row_of(y), width, row.data());
    stream.next_in = row.data();
    stream.avail_in = static_cast<uInt>(row.size());
    do {
      stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
      stream.avail_out = buffer.size();
      deflate(&stream, y + 1 < height ? Z_NO_FLUSH : Z_FINISH);
      if (stream.avail_out < buffer.size()) WriteChunk(out, "IDAT", {buffer.data(), buffer.size() - stream.avail_out});
    } while (stream.avail_out == 0);
  }
  return deflateEnd(&stream) == Z_OK;
}

/// Writes an opaque PNG file. On failure no file is left.
template <class RowOf>
bool WriteFile(const std::filesystem::path& path, std::size_t width, std::size_t height, RowOf row_of) {
  std::ofstream out{path, std::ios::binary};
  if (!out) return false;
  out << kSignature;
  WriteChunk(out, "IHDR", BigEndian(width) + BigEndian(height) + std::string{kPixelFormat});
  const bool compressed = WritePixels(out, width, height, row_of);
  WriteChunk(out, "IEND", "");
  out.close();
  if (compressed && out) return true;
  if (std::error_code error; std::filesystem::is_regular_file(path, error)) std::filesystem::remove(path, error);
  return false;
}

}  // namespace quor::png
