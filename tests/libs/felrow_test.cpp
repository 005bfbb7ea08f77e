#include "felrow/image.h"

#include <vector>

#include "tests/support/test.h"

namespace quor::test {
namespace {

void BigEndian(Bytes& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<BYTE>(value >> shift));
}

void Chunk(Bytes& png, const char* type, const Bytes& data) {
  BigEndian(png, static_cast<uint32_t>(data.size()));
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  BigEndian(png, 0);  // the check is not read
}

/// A PNG whose rows, each led by its filter, are stored without compression.
Bytes StoredPng(uint32_t width, uint32_t height, BYTE color_type, const Bytes& rows, const Bytes& palette = {}) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  BigEndian(header, width);
  BigEndian(header, height);
  header.insert(header.end(), {8, color_type, 0, 0, 0});
  Chunk(png, "IHDR", header);
  if (!palette.empty()) Chunk(png, "PLTE", palette);
  Bytes zlib = {0x78, 0x01, 0x01, static_cast<BYTE>(rows.size()), 0, static_cast<BYTE>(~rows.size()), 0xFF};
  zlib.insert(zlib.end(), rows.begin(), rows.end());
  uint32_t low = 1, high = 0;
  for (const BYTE byte : rows) {
    low = (low + byte) % 65521;
    high = (high + low) % 65521;
  }
  BigEndian(zlib, high << 16 | low);
  Chunk(png, "IDAT", zlib);
  Chunk(png, "IEND", {});
  return png;
}

std::vector<uint32_t> PixelsOf(OLE_HANDLE image) {
  BITMAP bitmap{};
  EXPECT_NE(GetObjectW(FromOleHandle<HBITMAP>(image), sizeof bitmap, &bitmap), 0);
  const auto* bits = static_cast<const uint32_t*>(bitmap.bmBits);
  std::vector<uint32_t> pixels(bits, bits + static_cast<ptrdiff_t>(bitmap.bmWidth) * bitmap.bmHeight);
  EXPECT_TRUE(DeleteObject(FromOleHandle<HBITMAP>(image)));
  return pixels;
}

TEST(LoadImageResource, ReadsAPngWithEveryFilterIntoPremultipliedPixels) {
  // Rows by Sub, Up, Average and Paeth, each from its row above; an alpha of 0x7F and then 0xBF.
  const Bytes rows = {1, 0x10, 0x20, 0x30, 0xFF, 0x10, 0x10, 0x10, 0x00,  //
                      2, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80,  //
                      3, 0x08, 0x10, 0x18, 0x80, 0x00, 0x00, 0x00, 0x00,  //
                      4, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x01, 0x00};
  const auto pixels = PixelsOf(LoadImageResource(StoredPng(2, 4, 6, rows)));
  EXPECT_THAT(pixels, ElementsAre(0xFF102030U, 0xFF203040U, 0xFF102030U, 0x7F101820U, 0xFF102030U, 0xBF121E2AU,
                                  0xFF102030U, 0xBF131F2BU));

  const Bytes palette = {0xFF, 0, 0, 0, 0, 0xFF};
  EXPECT_THAT(PixelsOf(LoadImageResource(StoredPng(2, 1, 3, {0, 1, 0}, palette))),
              ElementsAre(0xFF0000FFU, 0xFFFF0000U));
}

TEST(LoadImageResource, RefusesWhatItCannotRead) {
  const Bytes rows = {0, 1, 2, 3, 4};
  const Bytes good = StoredPng(1, 1, 6, rows);
  const auto image = LoadImageResource(good);
  ASSERT_NE(image, 0);
  DeleteObject(FromOleHandle<HBITMAP>(image));

  EXPECT_EQ(LoadImageResource({}), 0);
  for (size_t size = 0; size < good.size(); ++size) EXPECT_EQ(LoadImageResource({good.data(), size}), 0) << size;
  EXPECT_EQ(LoadImageResource(StoredPng(1, 1, 6, {5, 1, 2, 3, 4})), 0) << "no such filter";
  EXPECT_EQ(LoadImageResource(StoredPng(1, 2, 6, rows)), 0) << "too few rows";
  EXPECT_EQ(LoadImageResource(StoredPng(2048, 1, 6, rows)), 0) << "too wide";
  EXPECT_EQ(LoadImageResource(StoredPng(1, 1, 3, {0, 1}, {1, 2, 3})), 0) << "beyond the palette";
}

TEST(ImageCache, LoadsEachPictureOnce) {
  const Bytes png = StoredPng(1, 1, 6, {0, 1, 2, 3, 4});
  ImageCache cache;
  EXPECT_EQ(cache.Get(7, {}), 0);
  const OLE_HANDLE image = cache.Get(7, png);
  EXPECT_NE(image, 0);
  EXPECT_EQ(cache.Get(7, {}), image);
}

}  // namespace
}  // namespace quor::test
