#pragma once

#include <unordered_map>

#include "plotra/host/symbol.h"
#include "qvcore/property.h"

namespace quor {

/// Remembers one property of the markers that are changed for a feature, so that changes never build on each other.
template <HRESULT (IMarkerSymbol::*kGet)(double*), HRESULT (IMarkerSymbol::*kPut)(double)>
class SavedMarkerValues {
 public:
  /// The value that the marker had before its first change.
  double Save(IMarkerSymbol* marker) {
    const auto found = saved_.find(marker);
    if (found != saved_.end()) return found->second.value;
    return saved_.emplace(marker, Saved{marker, Get(marker, kGet)}).first->second.value;
  }

  /// Does nothing for a marker that was not saved.
  void Restore(IMarkerSymbol* marker) {
    if (const auto node = saved_.extract(marker)) (marker->*kPut)(node.mapped().value);
  }

  /// Gives a copy of `marker` the saved value, if there is one. `marker` itself stays changed.
  void RestoreCopy(IMarkerSymbol* marker, IMarkerSymbol* copy) const {
    if (const auto found = saved_.find(marker); found != saved_.end()) (copy->*kPut)(found->second.value);
  }

 private:
  struct Saved {
    ComPtr<IMarkerSymbol> marker;  // keeps the key from being reused
    double value;
  };

  std::unordered_map<IMarkerSymbol*, Saved> saved_;
};

}  // namespace quor
