#pragma once

#include <vector>

#include "qvcore/com_ptr.h"

namespace quor {

/// Walks the classes that are registered in a component category.
class CategoryMgr {
 public:
  explicit CategoryMgr(REFGUID category);

  /// Creates the next class that can be created and answers `I`; null when none is left.
  template <class I>
  ComPtr<I> CreateNext(CLSID* class_id = nullptr) {
    while (next_ < classes_.size()) {
      const CLSID& candidate = classes_[next_++];
      if (auto object = Create<I>(candidate)) {
        if (class_id) *class_id = candidate;
        return object;
      }
    }
    return nullptr;
  }

 private:
  std::vector<CLSID> classes_;
  size_t next_ = 0;
};

HRESULT RegisterImplementedCategory(REFCLSID class_id, GUID category);
HRESULT UnregisterImplementedCategory(REFCLSID class_id, GUID category);

}  // namespace quor
