// Colours and symbols in one line, for host programs. A colour is a COLORREF, as RGB() makes it; sizes are in points.
#pragma once

#include <initializer_list>

#include "plotra/host/color.h"
#include "plotra/host/symbol.h"
#include "qvcore/com_ptr.h"

namespace quor::host {

ComPtr<IColor> MakeColor(COLORREF rgb);

/// A gradient through the stops.
ComPtr<IColorRamp> MakeRamp(std::initializer_list<COLORREF> stops);
ComPtr<IColorRamp> MakeDivergingRamp(COLORREF low, COLORREF middle, COLORREF high);

ComPtr<ISymbol> MakeMarker(COLORREF rgb, double size = 8, quorMarkerStyle style = quorMarkerStyle::Circle);
ComPtr<ISymbol> MakeLine(COLORREF rgb, double width = 1, quorLineStyle style = quorLineStyle::Solid);
/// `outline` is a line symbol, or null for none.
ComPtr<ISymbol> MakeFill(COLORREF rgb, ISymbol* outline = nullptr, quorFillStyle style = quorFillStyle::Solid);
ComPtr<ISymbol> MakeTextSymbol(COLORREF rgb, double size = 10);

/// A multi-layer symbol of markers, of lines or of fills, bottom first. Null when they are none of these, or mixed.
ComPtr<ISymbol> MakeLayered(std::initializer_list<ISymbol*> layers);

/// `symbol` itself, put on that level.
ComPtr<ISymbol> AtLevel(LONG level, ISymbol* symbol);

/// The colour of a symbol of any kind; CLR_INVALID for null.
COLORREF ColorOf(IUnknown* symbol);

}  // namespace quor::host
