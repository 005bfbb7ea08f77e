// Colouring the symbols of new classes.
#pragma once

#include <algorithm>

#include "plotra/host/color.h"
#include "plotra/host/symbol.h"
#include "qvcore/property.h"

namespace quor::plotra {

/// Has the ramp make `size` colours, or the two at its ends when that is more. E_FAIL when it cannot.
inline HRESULT CreateRamp(IColorRamp* ramp, LONG size) {
  constexpr LONG kSmallestRamp = 2;
  ramp->put_Size(std::max(size, kSmallestRamp));
  return Get(ramp, &IColorRamp::CreateRamp) ? S_OK : E_FAIL;
}

inline void SetSymbolColor(ISymbol* symbol, IColor* color) {
  if (const auto marker = As<IMarkerSymbol>(symbol)) marker->put_Color(color);
  if (const auto line = As<ILineSymbol>(symbol)) line->put_Color(color);
  if (const auto fill = As<IFillSymbol>(symbol)) fill->put_Color(color);
}

}  // namespace quor::plotra
