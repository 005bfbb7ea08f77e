#include "renderers/symbol_cache.h"

#include <bit>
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

SymbolCache::SymbolCache(const ValueTable& values) {
  const size_t count = values.Count();
  slots_.resize(std::bit_ceil(count + count / 3 + 1));
  matches_.reserve(count);
  size_t length = 0;
  for (LONG index = 0; index < values.Count(); ++index) length += values.ValueAt(index).size();
  texts_.reserve(length);
  for (LONG index = 0; index < values.Count(); ++index) {
    if (LegendMatch match = values.MatchAt(index); match.legend_class) Add(values.ValueAt(index), std::move(match));
  }
}

void SymbolCache::Add(std::wstring_view value, LegendMatch match) {
  const uint32_t hash = HashOf(value);
  const size_t mask = slots_.size() - 1;
  size_t i = hash & mask;
  while (slots_[i].match != kFree) i = (i + 1) & mask;
  slots_[i] = {hash, static_cast<uint32_t>(matches_.size()), static_cast<uint32_t>(texts_.size()),
               static_cast<uint32_t>(value.size())};
  matches_.push_back(std::move(match));
  texts_ += value;
}

const LegendMatch* SymbolCache::Find(std::wstring_view value) const {
  const uint32_t hash = HashOf(value);
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask; slots_[i].match != kFree; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.hash == hash && TextOf(slot) == value) return &matches_[slot.match];
  }
  return nullptr;
}

}  // namespace quor::plotra
