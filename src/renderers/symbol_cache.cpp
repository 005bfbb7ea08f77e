#include "renderers/symbol_cache.h"

#include <algorithm>
#include <utility>

namespace quor::plotra {
namespace {

// Only this cache compares its hashes, so they need not agree with any other. It hashes a text for every feature:
// one multiplication for each character, whose upper half scatters similar texts, which would otherwise fill runs of
// slots.
uint32_t HashOf(std::wstring_view value) {
  constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
  uint64_t hash = value.size();
  for (const wchar_t unit : value) hash = (hash + static_cast<uint32_t>(unit)) * kGoldenRatio;
  return static_cast<uint32_t>(hash >> 32);
}

}  // namespace

SymbolCache::SymbolCache(const ValueTable& values) : edition_(values.Edition()) {
  const size_t count = values.Count();
  slots_.resize(count + count / 3 + 1);
  for (LONG index = 0; index < values.Count(); ++index) {
    const auto place = values.PlaceAtIndex(index);
    if (!place) continue;
    if (const auto legend_class = values.ClassAt(*place)) {
      Add(values.ValueAt(index), {Get(legend_class, &ILegendClass::get_Symbol), *place});
    }
  }
}

bool SymbolCache::IsFree(const Slot& slot) { return slot.cached.place.group < 0; }

void SymbolCache::Add(std::wstring_view value, CachedSymbol cached) {
  const uint32_t hash = HashOf(value);
  size_t i = First(hash);
  while (!IsFree(slots_[i])) i = Next(i);
  Slot& slot = slots_[i];
  slot.cached = std::move(cached);
  slot.hash = hash;
  slot.length = static_cast<uint32_t>(value.size());
  if (value.size() <= kInlineUnits) {
    std::ranges::copy(value, slot.text);
  } else {
    slot.start = static_cast<uint32_t>(texts_.size());
    texts_ += value;
  }
}

const CachedSymbol* SymbolCache::Find(std::wstring_view value) const {
  const uint32_t hash = HashOf(value);
  for (size_t i = First(hash); !IsFree(slots_[i]); i = Next(i)) {
    const Slot& slot = slots_[i];
    if (slot.hash == hash && TextOf(slot) == value) return &slot.cached;
  }
  return nullptr;
}

}  // namespace quor::plotra
