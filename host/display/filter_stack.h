#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/windows_api.h"

namespace quor::host {

/// The pixels behind a device context, 0x00RRGGBB each, top row first.
struct Surface {
  std::span<std::uint32_t> pixels;
  LONG width = 0;
  LONG height = 0;

  std::size_t Offset(LONG x, LONG y) const { return static_cast<std::size_t>(y) * width + x; }
};

/// Makes what is painted on a surface transparent.
///
/// Painting goes straight to the surface, so that the device context, its clip and whoever holds its handle need know
/// nothing of filters. A filter keeps what was there before, and blends it back in when it ends. All that is painted
/// under one filter thus fades as a whole, and overlaps do not show.
class FilterStack {
 public:
  static constexpr std::uint8_t kOpaque = 255;

  explicit FilterStack(const Surface& surface) : surface_(surface) {}

  /// Ends the filter installed since the last Push and starts another.
  void Install(std::uint8_t alpha);
  /// Starts a filter that Install leaves alone.
  void Push(std::uint8_t alpha);
  /// False when nothing is pushed.
  bool Pop();

  /// Whether WillPaint must be called.
  bool IsFading() const { return fading_; }
  /// Announces painting in `area`. Only announced pixels cost anything, which keeps a filter for each feature cheap.
  void WillPaint(const RECT& area);
  void WillPaintAnywhere() { WillPaint({0, 0, surface_.width, surface_.height}); }

 private:
  struct Filter {
    std::uint8_t alpha = kOpaque;
    RECT kept{};                          ///< Where `backdrop` is valid.
    std::vector<std::uint32_t> backdrop;  ///< Laid out as the surface is.
  };

  void Start(std::uint8_t alpha);
  void EndTop();
  void Keep(Filter& filter, const RECT& area);
  void Copy(Filter& filter, const RECT& area);
  std::span<Filter> InForce() { return std::span{filters_}.first(depth_); }
  void UpdateFading();

  Surface surface_;
  /// The installed filter, then a pushed and an installed one for each Push. Ended ones stay for their memory.
  std::vector<Filter> filters_ = std::vector<Filter>(1);
  std::size_t depth_ = 1;
  bool fading_ = false;
};

}  // namespace quor::host
