#include "felrow/image.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

TEST(ImageCache, PaintsAPictureOnceIntoABitmapWithAlpha) {
  const Picture picture = {{PictureStroke::Style::Filled, 0x102030, 0, {{0, 0}, {16, 0}, {0, 16}}},
                           {PictureStroke::Style::Open, 0xFF0000, 4, {{4, 4}}}};
  ImageCache cache;
  const OLE_HANDLE image = cache.Get(7, {picture, 32});
  EXPECT_EQ(cache.Get(7, {picture, 32}), image);

  BITMAP bitmap{};
  ASSERT_NE(GetObjectW(FromOleHandle<HBITMAP>(image), sizeof bitmap, &bitmap), 0);
  ASSERT_EQ(bitmap.bmWidth, 32);
  const auto pixel = [&](int x, int y) { return static_cast<const uint32_t*>(bitmap.bmBits)[y * 32 + x]; };
  EXPECT_EQ(pixel(20, 2), 0xFF102030U);
  EXPECT_EQ(pixel(8, 8), 0xFFFF0000U);
  EXPECT_EQ(pixel(30, 30), 0U);
  EXPECT_TRUE(DeleteObject(FromOleHandle<HBITMAP>(image)));
}

}  // namespace
}  // namespace quor::test
