#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "renderers/value_table.h"

namespace quor::plotra {

/// What a value draws with, for the length of one draw: the symbol that its class had when the cache was made, and
/// where the class stands.
struct CachedSymbol {
  ComPtr<ISymbol> symbol;
  LegendPlace place;  // a free slot stands nowhere
};

/// The symbols of all values, as their classes had them when it was built: for the length of one draw, or from the
/// first of a pass of lookups to the last. It is asked for every feature, with values in no order, so each slot fills
/// one line of memory and holds the match and, when it is short, the text: with many values a lookup would otherwise
/// spend longer waiting for memory than the cursor does reading.
class SymbolCache {
 public:
  explicit SymbolCache(const ValueTable& values);

  /// Null for a value that has no class.
  const CachedSymbol* Find(std::wstring_view value) const;
  /// False once the values or the places of their classes have changed.
  bool IsCurrent(const ValueTable& values) const { return edition_ == values.Edition(); }

 private:
  static constexpr size_t kLineSize = 64;
  static constexpr size_t kInlineBytes = 32;
  static constexpr size_t kInlineUnits = kInlineBytes / sizeof(wchar_t);

  struct alignas(kLineSize) Slot {
    CachedSymbol cached;
    uint32_t hash = 0;
    uint32_t length = 0;
    uint32_t start = 0;  // in texts_, of a text longer than kInlineUnits
    wchar_t text[kInlineUnits] = {};
  };
  static_assert(sizeof(Slot) == kLineSize);

  static bool IsFree(const Slot& slot);
  size_t First(uint32_t hash) const { return static_cast<size_t>((uint64_t{hash} * slots_.size()) >> 32); }
  size_t Next(size_t index) const { return index + 1 == slots_.size() ? 0 : index + 1; }
  std::wstring_view TextOf(const Slot& slot) const {
    return {slot.length <= kInlineUnits ? slot.text : texts_.data() + slot.start, slot.length};
  }
  void Add(std::wstring_view value, CachedSymbol cached);

  std::vector<Slot> slots_;  // at most three quarters full
  std::wstring texts_;       // of the longer values
  uint64_t edition_;
};

}  // namespace quor::plotra
