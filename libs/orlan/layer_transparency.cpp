/*
 * Keeps a layer's transparency percentage and its display filter in step, converting between
 * percent, where 0 is opaque, and the filter's alpha, which falls as the percentage rises.
 */
#include "orlan/layer_transparency.h"

#include <cmath>

#include "orlan/features.h"
#include "qvcore/clone.h"

namespace quor {
namespace {

constexpr double kHundredPercent = 100.0;
constexpr double kAlphaPerPercent = 2.55;

// Multiplying by kAlphaPerPercent instead would round some percentages the other way.
SHORT AlphaOf(SHORT percent) {
  return static_cast<SHORT>(kOpaque - static_cast<int>(percent * kOpaque / kHundredPercent));
}

// Rounds to the nearest percentage, since cutting off would lose one: alpha 128 gives 100 - 50.2 =
// 49.8, so 50.
SHORT PercentOf(SHORT alpha) { return static_cast<SHORT>(std::lround(kHundredPercent - alpha / kAlphaPerPercent)); }

}  // namespace

void LayerTransparency::SetPercent(SHORT new_percent) {
  percent = new_percent;
  auto transparency = As<ITransparencyDisplayFilter>(filter);
  if (percent == 0) {
    // A filter of another kind has nothing to do with the percentage and stays.
    if (transparency) filter.Reset();
    return;
  }
  // An existing transparency filter is changed in place; a filter of another kind is replaced
  // below.
  if (!transparency) transparency = Create<ITransparencyDisplayFilter>(CLSID_TransparencyDisplayFilter);
  if (!transparency) return;
  transparency->put_Transparency(AlphaOf(percent));
  filter = As<IDisplayFilter>(transparency);
}

void LayerTransparency::AdoptCopyOf(IUnknown* source) {
  ComPtr<IUnknown> copy;
  filter = CloneToUnknown(source, copy.Put()) ? As<IDisplayFilter>(copy) : nullptr;
  const auto transparency = As<ITransparencyDisplayFilter>(filter);
  percent = transparency ? PercentOf(Get(transparency, &ITransparencyDisplayFilter::get_Transparency)) : SHORT{0};
}

HRESULT LayerTransparency::AnswerCopy(IUnknown** copy) const { return Answer(copy, CloneOf(filter)); }

}  // namespace quor
