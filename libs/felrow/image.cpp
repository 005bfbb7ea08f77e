/*
 * Turns the bytes of a PNG into a 32-bit Windows bitmap and keeps the bitmaps by id.
 * ImageCache::Get calls LoadImageResource for an id that has no image yet. From there ReadPng
 * gathers the chunks, has Inflate unpack the joined IDAT data and Unfilter restore the rows, and
 * premultiplies the pixels. One BitReader carries the position through all compressed blocks, so
 * each inflating function must consume exactly its own bits. A failure at any stage drops the
 * whole image, and the handle is then 0.
 */
#include "felrow/image.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace quor {
namespace {

// ---- Inflating a zlib stream --------------------------------------------------------------------------------------

constexpr int kMaxCodeBits = 15;
// Codes 286 and 287 count when the fixed code is built, because they shift the 9-bit codes, but
// InflateCodes refuses them.
constexpr int kLiteralCodes = 288;
constexpr int kDistanceCodes = 30;
constexpr int kEndOfBlock = 256;

/// The bits of a deflate stream, least significant first. Reading past the end fails the reader and gives zeros.
class BitReader {
 public:
  explicit BitReader(std::span<const BYTE> data) : data_(data) {}

  bool Failed() const { return failed_; }

  // Loads a byte only when the held bits do not suffice, so fewer than 8 bits are left after a
  // successful call. With 3 bits held and 5 wanted, one byte is added above bit 3 and 6 of the 11
  // bits remain. A count of 0 reads nothing and gives 0, which codes without extra bits rely on.
  uint32_t Take(int count) {
    uint32_t value = buffer_;
    while (held_ < count) {
      if (position_ == data_.size()) {
        failed_ = true;
        return 0;
      }
      value |= uint32_t{data_[position_++]} << held_;
      held_ += 8;
    }
    buffer_ = count < 32 ? value >> count : 0;
    held_ -= count;
    return value & ((uint32_t{1} << count) - 1);
  }

  /// Drops what is left of the current byte.
  void SkipToByte() { buffer_ = 0, held_ = 0; }

  // Ignores the held bits, so SkipToByte has to come first.
  std::span<const BYTE> TakeBytes(size_t count) {
    if (data_.size() - position_ < count) {
      failed_ = true;
      return {};
    }
    const auto bytes = data_.subspan(position_, count);
    position_ += count;
    return bytes;
  }

  std::span<const BYTE> Rest() const { return data_.subspan(position_); }

 private:
  std::span<const BYTE> data_;
  size_t position_ = 0;
  uint32_t buffer_ = 0;
  int held_ = 0;
  // Stays set once raised, so a caller may read several times and test once.
  bool failed_ = false;
};

/// A canonical Huffman code: how many codes each length has, and the symbols in the order of their codes.
struct Huffman {
  // count[0] is the number of symbols without a code. Decode starts at length 1 and does not use
  // it.
  std::array<short, kMaxCodeBits + 1> count{};
  std::vector<short> symbols;

  /// False for lengths that give more codes than there is room for.
  bool Build(std::span<const short> lengths) {
    count.fill(0);
    for (const short length : lengths) ++count[length];
    int left = 1;
    for (int length = 1; length <= kMaxCodeBits; ++length) {
      // Each further bit doubles the free codes, and the codes of that length use some up. Three
      // codes of length 1 give 2 - 3 = -1 and fail. Codes left over are accepted: the fixed
      // distances use 30 of 32.
      left = 2 * left - count[length];
      if (left < 0) return false;
    }
    std::array<short, kMaxCodeBits + 1> offsets{};
    // Shorter codes come first, and symbols of one length stay in ascending order. Lengths 2, 1,
    // 3, 3 give the symbols 1, 0, 2, 3, whose codes are 0, 10, 110 and 111.
    for (int length = 1; length < kMaxCodeBits; ++length) offsets[length + 1] = offsets[length] + count[length];
    symbols.assign(lengths.size(), 0);
    for (size_t symbol = 0; symbol < lengths.size(); ++symbol) {
      if (lengths[symbol]) symbols[offsets[lengths[symbol]]++] = static_cast<short>(symbol);
    }
    return true;
  }

  /// The next symbol, or -1.
  int Decode(BitReader& in) const {
    int code = 0;
    int first = 0;
    int index = 0;
    for (int length = 1; length <= kMaxCodeBits; ++length) {
      code |= static_cast<int>(in.Take(1));
      if (in.Failed()) return -1;
      const int here = count[length];
      // `first` is the lowest code of this length and `index` the place of its symbol. With the
      // lengths 2, 1, 3, 3 and the bits 1, 1, 0, `first` runs 0, 2, 6 and `index` 0, 1, 2. At
      // length 3 the code is 6 and 6 - 2 < 6, so the result is symbols[2], which is 2.
      if (code - here < first) return symbols[index + code - first];
      index += here;
      first = (first + here) << 1;
      code <<= 1;
    }
    return -1;
  }
};

// Entry i belongs to code 257 + i, and the extra bits are added to the base. Code 265 has base 11
// and one extra bit, so it means a length of 11 or 12.
constexpr std::array<short, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<short, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, kDistanceCodes> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<short, kDistanceCodes> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                              6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

/// Decodes one compressed block into `out`, which may not grow beyond `limit`.
bool InflateCodes(BitReader& in, const Huffman& literals, const Huffman& distances, std::vector<BYTE>& out,
                  size_t limit) {
  for (;;) {
    int symbol = literals.Decode(in);
    if (symbol < 0) return false;
    if (symbol < kEndOfBlock) {
      if (out.size() == limit) return false;
      out.push_back(static_cast<BYTE>(symbol));
      continue;
    }
    if (symbol == kEndOfBlock) return true;
    symbol -= kEndOfBlock + 1;
    if (symbol >= static_cast<int>(kLengthBase.size())) return false;
    // The stream holds the length's extra bits, the distance code and the distance's extra bits in
    // this order, so the reads cannot be rearranged.
    size_t length = kLengthBase[symbol] + in.Take(kLengthExtra[symbol]);
    const int code = distances.Decode(in);
    if (code < 0 || code >= kDistanceCodes) return false;
    const size_t distance = kDistanceBase[code] + in.Take(kDistanceExtra[code]);
    // A distance larger than the output would reach before its start. `out` never exceeds `limit`,
    // so the subtraction cannot wrap.
    if (in.Failed() || distance > out.size() || length > limit - out.size()) return false;
    for (; length > 0; --length) {
      // Copies byte by byte because the source may overlap what is being written: distance 1 and
      // length 4 repeat the last byte four times.
      const BYTE repeated = out[out.size() - distance];
      out.push_back(repeated);
    }
  }
}

bool InflateFixed(BitReader& in, std::vector<BYTE>& out, size_t limit) {
  std::array<short, kLiteralCodes> lengths{};
  for (size_t symbol = 0; symbol < lengths.size(); ++symbol) {
    constexpr size_t kNine = 144, kSeven = 256, kEight = 280;
    // The bounds are exclusive: 0 to 143 take 8 bits, 144 to 255 take 9, 256 to 279 take 7 and the
    // rest 8.
    lengths[symbol] = symbol < kNine ? 8 : symbol < kSeven ? 9 : symbol < kEight ? 7 : 8;
  }
  std::array<short, kDistanceCodes> distance_lengths{};
  distance_lengths.fill(5);
  Huffman literals;
  Huffman distances;
  return literals.Build(lengths) && distances.Build(distance_lengths) &&
         InflateCodes(in, literals, distances, out, limit);
}

bool InflateDynamic(BitReader& in, std::vector<BYTE>& out, size_t limit) {
  const auto literal_count = static_cast<size_t>(in.Take(5) + 257);
  const auto distance_count = static_cast<size_t>(in.Take(5) + 1);
  const auto length_code_count = static_cast<size_t>(in.Take(4) + 4);
  constexpr size_t kMostLiterals = 286;
  if (in.Failed() || literal_count > kMostLiterals || distance_count > kDistanceCodes) return false;

  constexpr std::array<int, 19> kOrder = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  std::array<short, kOrder.size()> code_lengths{};
  // Lengths that are not sent stay 0, which means no code. The count is at most 15 + 4 = 19, the
  // size of kOrder.
  for (size_t i = 0; i < length_code_count; ++i) code_lengths[kOrder[i]] = static_cast<short>(in.Take(3));
  Huffman length_code;
  if (in.Failed() || !length_code.Build(code_lengths)) return false;

  // Literal and distance lengths form one list, because a repeat may run from the first set into
  // the second.
  std::vector<short> lengths(literal_count + distance_count, 0);
  for (size_t index = 0; index < lengths.size();) {
    const int symbol = length_code.Decode(in);
    if (symbol < 0) return false;
    if (symbol < 16) {
      lengths[index++] = static_cast<short>(symbol);
      continue;
    }
    short repeated = 0;
    size_t times = 0;
    // 16 repeats the previous length 3 to 6 times, 17 writes 3 to 10 zeros and 18 writes 11 to 138
    // zeros.
    if (symbol == 16) {
      if (index == 0) return false;
      repeated = lengths[index - 1];
      times = 3 + in.Take(2);
    } else if (symbol == 17) {
      times = 3 + in.Take(3);
    } else {
      times = 11 + in.Take(7);
    }
    if (in.Failed() || times > lengths.size() - index) return false;
    for (; times > 0; --times) lengths[index++] = repeated;
  }
  // Without a code for the end of the block, InflateCodes could only fail. The entry exists, since
  // there are at least 257 literal lengths.
  if (lengths[kEndOfBlock] == 0) return false;

  Huffman literals;
  Huffman distances;
  const std::span<const short> all{lengths};
  return literals.Build(all.first(literal_count)) && distances.Build(all.subspan(literal_count)) &&
         InflateCodes(in, literals, distances, out, limit);
}

bool InflateStored(BitReader& in, std::vector<BYTE>& out, size_t limit) {
  in.SkipToByte();
  const auto header = in.TakeBytes(4);
  if (in.Failed()) return false;
  // The low byte comes first, and the complement follows: a length of 5 is stored as 05 00 FA FF.
  const unsigned length = header[0] | header[1] << 8;
  const unsigned complement = header[2] | header[3] << 8;
  constexpr unsigned kLow16 = 0xFFFF;
  if (length != (~complement & kLow16) || length > limit - out.size()) return false;
  const auto bytes = in.TakeBytes(length);
  out.insert(out.end(), bytes.begin(), bytes.end());
  return !in.Failed();
}

// Reducing at every step keeps both sums far below 32 bits. The single byte 0x61 gives low = 98
// and high = 98, so the result is 0x00620062.
uint32_t Adler32(std::span<const BYTE> bytes) {
  constexpr uint32_t kModulus = 65521;
  uint32_t low = 1;
  uint32_t high = 0;
  for (const BYTE byte : bytes) {
    low = (low + byte) % kModulus;
    high = (high + low) % kModulus;
  }
  return high << 16 | low;
}

/// The bytes of a zlib stream, which must come to exactly `size`.
std::optional<std::vector<BYTE>> Inflate(std::span<const BYTE> zlib, size_t size) {
  constexpr BYTE kDeflate = 8;
  constexpr BYTE kMethodMask = 0x0F;
  constexpr BYTE kPresetDictionary = 0x20;
  constexpr unsigned kCheckModulus = 31;
  // The two header bytes, read as one big-endian number, must be a multiple of 31. 0x78 0x9C
  // passes: 30876 = 31 * 996.
  if (zlib.size() < 2 || (zlib[0] & kMethodMask) != kDeflate || (zlib[1] & kPresetDictionary) ||
      (zlib[0] << 8 | zlib[1]) % kCheckModulus != 0) {
    return std::nullopt;
  }
  std::vector<BYTE> out;
  out.reserve(size);
  BitReader in{zlib.subspan(2)};
  for (bool last = false; !last;) {
    last = in.Take(1) != 0;
    const uint32_t type = in.Take(2);
    if (in.Failed()) return std::nullopt;
    // All blocks append to the same `out`, because a block may copy from the output of earlier
    // ones.
    const bool inflated = type == 0   ? InflateStored(in, out, size)
                          : type == 1 ? InflateFixed(in, out, size)
                          : type == 2 ? InflateDynamic(in, out, size)
                                      : false;
    if (!inflated) return std::nullopt;
  }
  // The checksum starts at a whole byte and, unlike the stored lengths, has its high byte first.
  in.SkipToByte();
  const auto check = in.TakeBytes(4);
  if (in.Failed() || out.size() != size) return std::nullopt;
  const uint32_t expected = uint32_t{check[0]} << 24 | uint32_t{check[1]} << 16 | uint32_t{check[2]} << 8 | check[3];
  if (Adler32(out) != expected) return std::nullopt;
  return out;
}

// ---- Reading a PNG ------------------------------------------------------------------------------------------------

constexpr uint32_t kMostPixelsASide = 1024;
constexpr BYTE kOpaque = 0xFF;

enum class ColorType : BYTE { Gray = 0, Rgb = 2, Palette = 3, GrayAlpha = 4, Rgba = 6 };

struct Rgba {
  BYTE red = 0;
  BYTE green = 0;
  BYTE blue = 0;
  BYTE alpha = kOpaque;
};

uint32_t BigEndian(std::span<const BYTE> bytes) {
  return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

int SamplesOf(ColorType type) {
  switch (type) {
    case ColorType::Gray: return 1;
    case ColorType::Rgb: return 3;
    case ColorType::Palette: return 1;
    case ColorType::GrayAlpha: return 2;
    case ColorType::Rgba: return 4;
  }
  // ReadPng casts the type byte without checking it first and takes 0 as the sign of an unknown
  // type.
  return 0;
}

// Picks the neighbour closest to left + above - above_left. Ties go to left, then above, and the
// order matters because the encoder used the same one. For 10, 20 and 15 the estimate is 15, so
// above_left wins.
BYTE Paeth(int left, int above, int above_left) {
  const int estimate = left + above - above_left;
  const int to_left = std::abs(estimate - left);
  const int to_above = std::abs(estimate - above);
  const int to_above_left = std::abs(estimate - above_left);
  if (to_left <= to_above && to_left <= to_above_left) return static_cast<BYTE>(left);
  return static_cast<BYTE>(to_above <= to_above_left ? above : above_left);
}

/// Undoes the filter of each row in place; the rows keep their leading filter byte.
bool Unfilter(std::vector<BYTE>& data, size_t row_size, size_t pixel_size) {
  const size_t rows = data.size() / (row_size + 1);
  // Rows go downwards and bytes go rightwards, since each filter refers to neighbours that must be
  // restored already.
  for (size_t row = 0; row < rows; ++row) {
    BYTE* line = data.data() + row * (row_size + 1);
    const BYTE* above = row > 0 ? line - (row_size + 1) : nullptr;
    const BYTE filter = line[0];
    ++line;
    if (above) ++above;
    for (size_t i = 0; i < row_size; ++i) {
      // The left neighbour is the same sample of the previous pixel, hence the step of pixel_size.
      // Neighbours outside the image count as 0.
      const int left = i >= pixel_size ? line[i - pixel_size] : 0;
      const int up = above ? above[i] : 0;
      const int up_left = above && i >= pixel_size ? above[i - pixel_size] : 0;
      switch (filter) {
        case 0: break;
        // The casts make sums wrap at 256, as the filters require: 250 + 10 gives 4.
        case 1: line[i] = static_cast<BYTE>(line[i] + left); break;
        case 2: line[i] = static_cast<BYTE>(line[i] + up); break;
        case 3: line[i] = static_cast<BYTE>(line[i] + (left + up) / 2); break;
        case 4: line[i] = static_cast<BYTE>(line[i] + Paeth(left, up, up_left)); break;
        default: return false;
      }
    }
  }
  return true;
}

struct Png {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, premultiplied
};

BYTE Premultiplied(BYTE value, BYTE alpha) {
  constexpr int kHalf = 127;
  // Adding 127 rounds to the nearest value, and full opacity leaves the value unchanged. Value 200
  // with alpha 128 gives 25727 / 255 = 100.
  return static_cast<BYTE>((value * alpha + kHalf) / kOpaque);
}

std::optional<Png> ReadPng(std::span<const BYTE> bytes) {
  constexpr std::array<BYTE, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) {
    return std::nullopt;
  }
  Png png;
  ColorType type = ColorType::Rgba;
  std::vector<Rgba> palette;
  std::vector<BYTE> compressed;
  bool ended = false;
  for (auto rest = bytes.subspan(kSignature.size()); !ended;) {
    constexpr size_t kFrame = 12;  // length, type and check
    if (rest.size() < kFrame) return std::nullopt;
    const uint32_t length = BigEndian(rest);
    // `rest` holds at least kFrame bytes here, so the subtraction cannot wrap, whatever length the
    // chunk claims.
    if (length > rest.size() - kFrame) return std::nullopt;
    const auto kind = rest.subspan(4, 4);
    const auto data = rest.subspan(8, length);
    rest = rest.subspan(kFrame + length);
    const auto is = [&](const char* name) { return std::equal(kind.begin(), kind.end(), name); };
    // A width of 0 means that no header has been read. This works because the header branch
    // refuses a width of 0, and it also exposes a second header.
    if (png.width == 0 && !is("IHDR")) return std::nullopt;
    if (is("IHDR")) {
      constexpr size_t kHeaderSize = 13;
      if (length != kHeaderSize || png.width != 0) return std::nullopt;
      png.width = BigEndian(data);
      png.height = BigEndian(data.subspan(4));
      type = static_cast<ColorType>(data[9]);
      constexpr BYTE kEightBits = 8;
      // Accepts only 8 bits a sample and rows that are not interlaced, which the row arithmetic
      // below depends on.
      if (png.width == 0 || png.height == 0 || png.width > kMostPixelsASide || png.height > kMostPixelsASide ||
          data[8] != kEightBits || SamplesOf(type) == 0 || data[10] != 0 || data[11] != 0 || data[12] != 0) {
        return std::nullopt;
      }
    } else if (is("PLTE")) {
      if (length % 3 != 0) return std::nullopt;
      palette.clear();
      for (size_t i = 0; i < length; i += 3) palette.push_back({data[i], data[i + 1], data[i + 2]});
    } else if (is("tRNS") && type == ColorType::Palette) {
      // The chunk may be shorter than the palette; the remaining entries stay opaque.
      for (size_t i = 0; i < length && i < palette.size(); ++i) palette[i].alpha = data[i];
    } else if (is("IDAT")) {
      // The IDAT chunks are pieces of one zlib stream, cut anywhere, so they are joined before
      // inflating.
      compressed.insert(compressed.end(), data.begin(), data.end());
    } else if (is("IEND")) {
      ended = true;
    }
  }

  const auto samples = static_cast<size_t>(SamplesOf(type));
  const size_t row_size = png.width * samples;
  // Each row has a filter byte in front: 10 RGB pixels take 31 bytes.
  auto raw = Inflate(compressed, png.height * (row_size + 1));
  if (!raw || !Unfilter(*raw, row_size, samples)) return std::nullopt;

  png.pixels.reserve(static_cast<size_t>(png.width) * png.height);
  for (size_t row = 0; row < png.height; ++row) {
    const BYTE* sample = raw->data() + row * (row_size + 1) + 1;
    for (size_t column = 0; column < png.width; ++column, sample += samples) {
      Rgba color;
      switch (type) {
        case ColorType::Gray: color = {sample[0], sample[0], sample[0]}; break;
        case ColorType::GrayAlpha: color = {sample[0], sample[0], sample[0], sample[1]}; break;
        case ColorType::Rgb: color = {sample[0], sample[1], sample[2]}; break;
        case ColorType::Rgba: color = {sample[0], sample[1], sample[2], sample[3]}; break;
        case ColorType::Palette:
          if (sample[0] >= palette.size()) return std::nullopt;
          color = palette[sample[0]];
          break;
      }
      png.pixels.push_back(uint32_t{color.alpha} << 24 | uint32_t{Premultiplied(color.red, color.alpha)} << 16 |
                           uint32_t{Premultiplied(color.green, color.alpha)} << 8 |
                           Premultiplied(color.blue, color.alpha));
    }
  }
  return png;
}

}  // namespace

OLE_HANDLE LoadImageResource(std::span<const BYTE> png_bytes) {
  const auto png = ReadPng(png_bytes);
  if (!png) return 0;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = static_cast<LONG>(png->width);
  // A negative height puts the top row first, the order in which the pixels were decoded.
  info.bmiHeader.biHeight = -static_cast<LONG>(png->height);
  info.bmiHeader.biPlanes = 1;
  constexpr WORD kBitsPerPixel = 32;
  info.bmiHeader.biBitCount = kBitsPerPixel;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return 0;
  // Rows of 32-bit pixels need no padding, so one copy fills the bitmap.
  std::copy(png->pixels.begin(), png->pixels.end(), static_cast<uint32_t*>(bits));
  return ToOleHandle(bitmap);
}

OLE_HANDLE ImageCache::Get(UINT id, std::span<const BYTE> png) {
  // The lock is held while decoding, so two threads that ask for the same id do not both create a
  // bitmap.
  const std::lock_guard lock{mutex_};
  OLE_HANDLE& image = images_[id];
  // A failed load leaves 0, so the next call tries again. After a success, `png` is ignored for
  // that id.
  if (!image) image = LoadImageResource(png);
  return image;
}

}  // namespace quor
