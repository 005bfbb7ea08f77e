// The coverage annotation layer.
#pragma once

#include "plotra/com.h"

struct ILineSymbol;
struct IMarkerSymbol;

/// Shows the lines and points on which the texts are placed. A group that draws by symbol levels draws a layer with
/// this interface after all others.
struct COM_INTERFACE(IDrawAnnotationGeometry, IUnknown, "4944D2AF-6A5E-42D0-A33C-4129285720FC") {
  virtual HRESULT get_DrawGeometry(VARIANT_BOOL* draw) = 0;
  virtual HRESULT put_DrawGeometry(VARIANT_BOOL draw) = 0;
  /// The getters make a default symbol when none is set.
  virtual HRESULT get_LineSymbol(ILineSymbol** symbol) = 0;
  virtual HRESULT putref_LineSymbol(ILineSymbol* symbol) = 0;
  virtual HRESULT get_MarkerSymbol(IMarkerSymbol** symbol) = 0;
  virtual HRESULT putref_MarkerSymbol(IMarkerSymbol* symbol) = 0;
};
