// Colouring and sizing the symbols of new classes.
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

/// The width of a line or the size of a marker; 0 for anything else.
inline double SymbolSize(ISymbol* symbol) {
  if (const auto line = As<ILineSymbol>(symbol)) return Get(line, &ILineSymbol::get_Width);
  return Get(As<IMarkerSymbol>(symbol), &IMarkerSymbol::get_Size);
}

inline void SetSymbolSize(ISymbol* symbol, double size) {
  if (const auto marker = As<IMarkerSymbol>(symbol)) marker->put_Size(size);
  if (const auto line = As<ILineSymbol>(symbol)) line->put_Width(size);
}

}  // namespace quor::plotra
