/*
 * Declares a text background that draws a leader line. It keeps a leader geometry, a line symbol
 * and the bounds of the text; the line itself is not kept but worked out on each request. For a
 * point leader, SetTextBounds therefore has to come before Draw or QueryBoundary.
 */
#pragma once

#include "host/symbols/line_symbol.h"
#include "plotra/host/text_symbol.h"

namespace quor::host {

class LeaderCallout final : public Object<LeaderCallout, ILeaderCallout, ITextBackground, QVClone> {
 public:
  static constexpr const CLSID& kClassID = CLSID_LeaderCallout;
  static constexpr const wchar_t* kClassName = L"LeaderCallout";

  HRESULT get_LeaderGeometry(IGeometry** leader) override;
  HRESULT putref_LeaderGeometry(IGeometry* leader) override;
  HRESULT get_LineSymbol(ILineSymbol** symbol) override { return Answer(symbol, line_); }
  HRESULT putref_LineSymbol(ILineSymbol* symbol) override { return Store(line_, symbol); }

  // The coordinates are copied out, so a moved text needs a new call.
  HRESULT SetTextBounds(IEnvelope* bounds) override { return bounds ? bounds->QueryWKS(&text_bounds_) : E_POINTER; }
  HRESULT Draw(OLE_HANDLE hdc, IDisplayTransformation* transformation) override;
  HRESULT QueryBoundary(OLE_HANDLE hdc, IDisplayTransformation* transformation, IPolygon* boundary) override;

  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, BOOL clear_dirty) override;

 private:
  /// The leader in the map's spatial reference; null when there is no line to draw.
  ComPtr<IPolyline> LineOn(IDisplayTransformation* transformation);

  ComPtr<IGeometry> leader_;
  ComPtr<ILineSymbol> line_ = Make<LineStyleSymbol>();
  // Compared directly with the leader's coordinates, so both have to be in the same spatial
  // reference.
  WKSEnvelope text_bounds_;
};

}  // namespace quor::host
