/*
 * Fades painting by saving the pixels below it first and mixing them back in later. WillPaint must
 * come before the painting it announces: it saves the backdrop for every filter in force that is
 * not opaque. EndTop then blends the saved area when a filter is replaced or popped. Slots at or
 * above depth_ are idle and lend their memory to later filters.
 */
#include "host/display/filter_stack.h"

#include <algorithm>

namespace quor::host {
namespace {

bool IsEmpty(const RECT& area) { return area.left >= area.right || area.top >= area.bottom; }

/// Blends every other byte of two pixels at once, rounding to the nearest.
std::uint32_t BlendAlternateBytes(std::uint32_t painted, std::uint32_t backdrop, std::uint32_t alpha) {
  constexpr std::uint32_t kBytes = 0x00FF00FF;
  constexpr std::uint32_t kHalves = 0x00800080;
  // Each byte has 16 bits to work in, and 255 * 255 + 128 = 65153 still fits, so nothing carries
  // into its neighbour. Adding the high byte before the last shift divides by 255 without a
  // division: 200 over 100 at alpha 128 sums to 38428, and (38428 + 150) >> 8 is 150.
  const std::uint32_t sums =
      (painted & kBytes) * alpha + (backdrop & kBytes) * (FilterStack::kOpaque - alpha) + kHalves;
  return ((sums + ((sums >> 8) & kBytes)) >> 8) & kBytes;
}

std::uint32_t Blend(std::uint32_t painted, std::uint32_t backdrop, std::uint32_t alpha) {
  return BlendAlternateBytes(painted, backdrop, alpha) | BlendAlternateBytes(painted >> 8, backdrop >> 8, alpha) << 8;
}

}  // namespace

void FilterStack::Install(std::uint8_t alpha) {
  EndTop();
  Start(alpha);
}

void FilterStack::Push(std::uint8_t alpha) {
  // Start does not check for room. The vector never shrinks here, so ended filters keep their
  // buffers.
  filters_.resize(std::max(filters_.size(), depth_ + 2));
  Start(alpha);
  Start(kOpaque);
}

bool FilterStack::Pop() {
  // The depth is 1 plus 2 for each Push, so at 1 there is just the installed filter, which stays.
  if (depth_ == 1) return false;
  // The installed filter ends before the pushed one below it, which then fades the blended result.
  EndTop();
  EndTop();
  UpdateFading();
  return true;
}

void FilterStack::WillPaint(const RECT& area) {
  const RECT shown{std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0), std::min(area.right, surface_.width),
                   std::min(area.bottom, surface_.height)};
  if (IsEmpty(shown)) return;
  for (Filter& filter : InForce()) {
    if (filter.alpha != kOpaque) Keep(filter, shown);
  }
}

void FilterStack::Start(std::uint8_t alpha) {
  Filter& filter = filters_[depth_++];
  filter.alpha = alpha;
  // Marks the backdrop left by an earlier filter in this slot as stale.
  filter.kept = {};
  UpdateFading();
}

void FilterStack::EndTop() {
  const Filter& filter = filters_[--depth_];
  if (IsEmpty(filter.kept)) return;
  // GDI may hold drawing back in a batch, and the pixels must be complete before they are read.
  GdiFlush();
  const std::uint32_t alpha = filter.alpha;
  for (LONG y = filter.kept.top; y < filter.kept.bottom; ++y) {
    const std::size_t end = surface_.Offset(filter.kept.right, y);
    for (std::size_t i = surface_.Offset(filter.kept.left, y); i < end; ++i) {
      // A pixel that was announced but not painted equals its backdrop and comes out unchanged.
      surface_.pixels[i] = Blend(surface_.pixels[i], filter.backdrop[i], alpha);
    }
  }
}

void FilterStack::Keep(Filter& filter, const RECT& area) {
  filter.backdrop.resize(surface_.pixels.size());
  // What was kept before may be painted over by now, so just the strips around it are copied. With
  // {10, 10, 20, 20} kept and {15, 15, 30, 30} announced, these are {20, 10, 30, 20} and {10, 20,
  // 30, 30}. If nothing was kept, an empty rectangle at the corner leaves the whole area to the
  // last strip.
  const RECT old = IsEmpty(filter.kept) ? RECT{area.left, area.top, area.left, area.top} : filter.kept;
  const RECT all{std::min(old.left, area.left), std::min(old.top, area.top), std::max(old.right, area.right),
                 std::max(old.bottom, area.bottom)};
  Copy(filter, {all.left, all.top, all.right, old.top});
  Copy(filter, {all.left, old.top, old.left, old.bottom});
  Copy(filter, {old.right, old.top, all.right, old.bottom});
  Copy(filter, {all.left, old.bottom, all.right, all.bottom});
  filter.kept = all;
}

void FilterStack::Copy(Filter& filter, const RECT& area) {
  if (IsEmpty(area)) return;
  GdiFlush();
  for (LONG y = area.top; y < area.bottom; ++y) {
    const std::size_t start = surface_.Offset(area.left, y);
    std::copy_n(&surface_.pixels[start], area.right - area.left, &filter.backdrop[start]);
  }
}

void FilterStack::UpdateFading() {
  fading_ = !surface_.pixels.empty() &&
            std::ranges::any_of(InForce(), [](const Filter& filter) { return filter.alpha != kOpaque; });
}

}  // namespace quor::host
