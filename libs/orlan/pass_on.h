#pragma once

#include "qvcore/com_ptr.h"

namespace quor {

/// Calls `method` on `target`; E_FAIL when that is null or lacks the interface.
template <class I, class... Parameters, class... Arguments>
HRESULT PassOn(IUnknown* target, HRESULT (I::*method)(Parameters...), const Arguments&... arguments) {
  const auto receiver = As<I>(target);
  return receiver ? (receiver.Get()->*method)(arguments...) : E_FAIL;
}

}  // namespace quor
