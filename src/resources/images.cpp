#include "resources/images.h"

#include <stdexcept>

#include "felrow/image.h"

namespace quor::plotra {
namespace {

using enum PictureStroke::Style;

constexpr int kSmallSize = 16;
constexpr int kLargeSize = 32;

constexpr std::uint32_t kInk = 0x2F3E4E;
constexpr std::uint32_t kPaper = 0xF4F1E8;
constexpr std::uint32_t kBlue = 0x2F7FC1;
constexpr std::uint32_t kSky = 0xA9D3F0;
constexpr std::uint32_t kGreen = 0x8CC57A;
constexpr std::uint32_t kRed = 0xD9503F;
constexpr std::uint32_t kGold = 0xF0BE4B;

struct LayerImages {
  ImageId small_id;
  ImageId large_id;
  Picture picture;
};

/// Paints areas in turn, each with an outline, and then the strokes that go on top.
Picture Areas(const std::vector<std::pair<std::uint32_t, std::vector<PicturePoint>>>& areas,
              const Picture& on_top = {}) {
  Picture picture;
  for (const auto& [color, corners] : areas) {
    picture.push_back({Filled, color, 0, corners});
    picture.push_back({Closed, kInk, 1, corners});
  }
  picture.insert(picture.end(), on_top.begin(), on_top.end());
  return picture;
}

/// A map sheet seen at a slant.
std::vector<PicturePoint> Sheet(float y) { return {{8, y - 3.5F}, {15, y}, {8, y + 3.5F}, {1, y}}; }

PictureStroke Dot(std::uint32_t color, float width, float x, float y) { return {Open, color, width, {{x, y}}}; }

const std::vector<LayerImages>& AllImages() {
  using enum ImageId;
  static const std::vector<LayerImages> images = {
      {PointsSmall, PointsLarge, {Dot(kRed, 5, 4, 5), Dot(kRed, 5, 12, 4), Dot(kRed, 5, 9, 12)}},
      {PolylinesSmall, PolylinesLarge, {{Open, kBlue, 2, {{2, 13}, {5, 5}, {10, 11}, {14, 3}}}}},
      {PolygonsSmall, PolygonsLarge, Areas({{kGreen, {{1.5, 6}, {7, 1.5}, {14.5, 4}, {13, 13.5}, {4, 14.5}}}})},
      {MultipatchesSmall, MultipatchesLarge,
       Areas({{kPaper, {{8, 1.5}, {14.5, 4.5}, {8, 7.5}, {1.5, 4.5}}},
              {kSky, {{1.5, 4.5}, {8, 7.5}, {8, 14.5}, {1.5, 11.5}}},
              {kBlue, {{14.5, 4.5}, {8, 7.5}, {8, 14.5}, {14.5, 11.5}}}})},
      {OtherFeaturesSmall, OtherFeaturesLarge, Areas({{kPaper, Sheet(8)}})},
      {GroupSmall, GroupLarge, Areas({{kSky, Sheet(11.5)}, {kGreen, Sheet(8)}, {kGold, Sheet(4.5)}})},
      {AnnotationSmall,
       AnnotationLarge,
       {{Open, kInk, 1.75, {{3.5, 11.5}, {8, 1.5}, {12.5, 11.5}}},
        {Open, kInk, 1.25, {{5.5, 8.5}, {10.5, 8.5}}},
        {Open, kBlue, 1, {{1.5, 14.5}, {14.5, 14.5}}}}},
      {GraphicsSmall, GraphicsLarge,
       Areas({{kGold, {{1.5, 1.5}, {9.5, 1.5}, {9.5, 9.5}, {1.5, 9.5}}}},
             {Dot(kInk, 10, 10, 10), Dot(kSky, 8, 10, 10)})},
      {TopologySmall, TopologyLarge,
       Areas({{kGreen, {{1.5, 1.5}, {9.5, 1.5}, {7.5, 8}, {9.5, 14.5}, {1.5, 14.5}}},
              {kSky, {{14.5, 1.5}, {9.5, 1.5}, {7.5, 8}, {9.5, 14.5}, {14.5, 14.5}}}},
             {Dot(kRed, 5, 7.5, 8)})},
  };
  return images;
}

ImageResource FindImage(ImageId id) {
  for (const LayerImages& images : AllImages()) {
    if (id == images.small_id) return {images.picture, kSmallSize};
    if (id == images.large_id) return {images.picture, kLargeSize};
  }
  throw std::invalid_argument{"no such image"};
}

}  // namespace

OLE_HANDLE LoadImageResource(ImageId id) noexcept try { return quor::LoadImageResource(FindImage(id)); } catch (...) {
  return 0;
}

OLE_HANDLE CachedImage(ImageId id) noexcept try {
  static ImageCache cache;
  return cache.Get(static_cast<UINT>(id), FindImage(id));
} catch (...) {
  return 0;
}

}  // namespace quor::plotra
