#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "renderers/value_table.h"

namespace quor::plotra {

/// The matches of all values, for the length of one draw. It is asked for every feature, so it is packed into three
/// blocks: with many values, a map of nodes spends longer waiting for memory than the cursor does reading.
class SymbolCache {
 public:
  explicit SymbolCache(const ValueTable& values);

  /// Null for a value that has no class.
  const LegendMatch* Find(std::wstring_view value) const;

 private:
  static constexpr uint32_t kFree = UINT32_MAX;

  struct Slot {
    uint32_t hash = 0;
    uint32_t match = kFree;
    uint32_t start = 0;  // of the value in texts_
    uint32_t length = 0;
  };

  std::wstring_view TextOf(const Slot& slot) const { return {texts_.data() + slot.start, slot.length}; }
  void Add(std::wstring_view value, LegendMatch match);

  std::vector<Slot> slots_;  // a power of two, at most three quarters full
  std::vector<LegendMatch> matches_;
  std::wstring texts_;
};

}  // namespace quor::plotra
