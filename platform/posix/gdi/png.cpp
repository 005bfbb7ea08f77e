/*
 * Writes a bitmap to a file as a PNG with 24 bits per pixel, leaving out the top byte of each
 * pixel. After the signature and the header chunk, each row is filtered and fed to a single zlib
 * stream, whose output goes out in IDAT chunks as the buffer fills. If anything fails along the
 * way, the unfinished file is removed.
 */
#include "platform/posix/png.h"

#include <zlib.h>

#include <array>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/posix/gdi/objects.h"

using namespace quor::posix;

namespace {

constexpr std::string_view kSignature = "\x89PNG\r\n\x1A\n";
/// Eight bits each of red, green and blue; the standard compression and filters; no interlacing.
constexpr std::string_view kPixelFormat{"\x08\x02\0\0\0", 5};
constexpr BYTE kSubtractLeft = 1;
constexpr std::size_t kChannels = 3;

// Keeps the low 32 bits, highest byte first: 258 becomes 0, 0, 1, 2.
std::string BigEndian(std::size_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
          static_cast<char>(value)};
}

void WriteChunk(std::ostream& out, std::string_view type, std::string_view data) {
  uLong checksum = 0;
  // The checksum covers the type and the data, whereas the length written below counts the data
  // alone.
  for (const std::string_view part : {type, data})
    checksum = crc32_z(checksum, reinterpret_cast<const Bytef*>(part.data()), part.size());
  out << BigEndian(data.size()) << type << data << BigEndian(checksum);
}

/// With each pixel less its left neighbour, a stretch of one colour becomes a run of zeros.
void FilterRow(const Pixel* pixels, LONG width, BYTE* out) {
  *out++ = kSubtractLeft;
  Pixel left = 0;
  for (LONG x = 0; x < width; ++x, out += kChannels) {
    const Pixel pixel = pixels[x];
    // Differences wrap at 256, and a decoder's addition wraps back: 0x0E after 0x10 is stored as
    // 0xFE. The cast also drops the bits of the channels above.
    out[0] = static_cast<BYTE>((pixel >> 16) - (left >> 16));
    out[1] = static_cast<BYTE>((pixel >> 8) - (left >> 8));
    out[2] = static_cast<BYTE>(pixel - left);
    left = pixel;
  }
}

bool WritePixels(std::ostream& out, Bitmap& bitmap) {
  constexpr int kMemoryLevel = 8;
  z_stream stream{};
  // Z_RLE looks only for repeats of the byte before, which suits the runs of zeros that FilterRow
  // makes.
  if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, MAX_WBITS, kMemoryLevel, Z_RLE) != Z_OK) return false;
  std::vector<BYTE> row(1 + bitmap.width * kChannels);
  std::array<char, 0x10000> buffer;
  for (LONG y = 0; y < bitmap.height; ++y) {
    FilterRow(bitmap.Row(y), bitmap.width, row.data());
    stream.next_in = row.data();
    stream.avail_in = static_cast<uInt>(row.size());
    do {
      stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
      stream.avail_out = buffer.size();
      // Only the last row finishes the stream. Many calls before it may give no output, and then
      // no chunk is written.
      deflate(&stream, y + 1 < bitmap.height ? Z_NO_FLUSH : Z_FINISH);
      if (stream.avail_out < buffer.size()) WriteChunk(out, "IDAT", {buffer.data(), buffer.size() - stream.avail_out});
    } while (stream.avail_out == 0);
  }
  // Also fails if the stream was ended before it was finished.
  return deflateEnd(&stream) == Z_OK;
}

}  // namespace

bool quor::WritePng(HBITMAP handle, const std::filesystem::path& path) {
  Bitmap* bitmap = Find<Bitmap>(handle);
  // A bitmap without pixels is refused here, so WritePixels has a last row on which to finish.
  if (!bitmap || bitmap->pixels.empty()) return false;
  std::ofstream out{path, std::ios::binary};
  if (!out) return false;

  out << kSignature;
  WriteChunk(out, "IHDR", BigEndian(bitmap->width) + BigEndian(bitmap->height) + std::string{kPixelFormat});
  const bool compressed = WritePixels(out, *bitmap);
  WriteChunk(out, "IEND", "");
  // Closing flushes what is still buffered, so a failed write shows in the test below.
  out.close();
  if (compressed && out) return true;
  // Only a regular file is removed, so that a path naming a device leaves the device alone.
  if (std::error_code error; std::filesystem::is_regular_file(path, error)) std::filesystem::remove(path, error);
  return false;
}
