// Colouring the symbols of new classes.
#pragma once

#include <algorithm>

#include "plotra/host/color.h"
#include "pravik/symbol_color.h"
#include "qvcore/property.h"

namespace quor::plotra {

/// Has the ramp make `size` colours, or the two at its ends when that is more. E_FAIL when it cannot.
inline HRESULT CreateRamp(IColorRamp* ramp, LONG size) {
  constexpr LONG kSmallestRamp = 2;
  ramp->put_Size(std::max(size, kSmallestRamp));
  return Get(ramp, &IColorRamp::CreateRamp) ? S_OK : E_FAIL;
}

}  // namespace quor::plotra
