// Calls on objects that may lack the interface.
#pragma once

#include <vector>

#include "qvcore/com_ptr.h"

namespace quor {

/// Calls `method` on `target`; E_FAIL when that is null or lacks the interface.
template <class I, class... Parameters, class... Arguments>
HRESULT PassOn(IUnknown* target, HRESULT (I::*method)(Parameters...), const Arguments&... arguments) {
  const auto receiver = As<I>(target);
  return receiver ? (receiver.Get()->*method)(arguments...) : E_FAIL;
}

/// Those of `objects` that answer `I`, in order. It is a copy, so they may change the list while they are called.
template <class I, class Objects>
std::vector<ComPtr<I>> ThoseAnswering(const Objects& objects) {
  std::vector<ComPtr<I>> found;
  for (const auto& object : objects) {
    if (auto wanted = As<I>(object)) found.push_back(std::move(wanted));
  }
  return found;
}

}  // namespace quor
