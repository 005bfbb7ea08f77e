#pragma once

#include "plotra/host/color.h"
#include "plotra/host/symbol.h"
#include "qvcore/com_ptr.h"

namespace quor {

/// Null when the host cannot make it.
inline ComPtr<IColor> MakeRgbColor(COLORREF rgb) {
  const auto color = Create<IColor>(CLSID_RgbColor);
  return color && SUCCEEDED(color->put_RGB(rgb)) ? color : nullptr;
}

/// Colours a marker, a line or a fill. `symbol` may be null.
inline void SetSymbolColor(ISymbol* symbol, IColor* color) {
  if (const auto marker = As<IMarkerSymbol>(symbol)) marker->put_Color(color);
  if (const auto line = As<ILineSymbol>(symbol)) line->put_Color(color);
  if (const auto fill = As<IFillSymbol>(symbol)) fill->put_Color(color);
}

}  // namespace quor
