/*
 * Draws shapes and texts on a device context with the current symbol, and tells the filter stack
 * beforehand which pixels may change. SetSymbol has to come first, since without a symbol the
 * drawing methods succeed and paint nothing. Of a display filter only its transparency counts,
 * which AlphaOf reduces to one byte.
 */
#include "host/display/display.h"

#include <algorithm>

#include "plotra/host/text_symbol.h"

namespace quor::host {
namespace {

/// How many pixels beyond its boundary a symbol can paint, since sizes and places are rounded.
constexpr LONG kRoundingMargin = 3;

}  // namespace

Display::Display(const View& view, HDC dc) : transformation_(Make<DisplayTransformation>(view)), dc_(dc) {}

HRESULT Display::putref_Filter(IDisplayFilter* filter) {
  filters_.Install(AlphaOf(filter));
  return S_OK;
}

HRESULT Display::get_hDC(OLE_HANDLE* hdc) try {
  // The caller can paint anything through the handle, so no smaller area can be named.
  filters_.WillPaintAnywhere();
  return Answer(hdc, ToOleHandle(dc_));
}
CATCH_RETURN()

HRESULT Display::ReportPointsDrawn(LONG /*count*/) {
  GdiFlush();  // Lets a long draw show its progress.
  return S_OK;
}

HRESULT Display::DrawText(IGeometry* place, BSTR text) try {
  RETURN_IF_NULL(place);
  const auto lettering = As<ITextSymbol>(symbol_);
  if (!lettering) return S_OK;
  RETURN_IF_FAILED(lettering->put_Text(text));
  filters_.WillPaintAnywhere();  // Letters may overhang their boundary by any amount.
  return symbol_->Draw(place);
}
CATCH_RETURN()

HRESULT Display::SetSymbol(ISymbol* symbol) {
  // Setting the same symbol again skips the reset but still runs SetupDC, with the transformation
  // as it now stands.
  if (symbol != symbol_) {
    if (symbol_) symbol_->ResetDC();
    symbol_ = symbol;
  }
  return symbol_ ? symbol_->SetupDC(ToOleHandle(dc_), transformation_) : S_OK;
}

HRESULT Display::get_DrawArea(IGeometry** area) {
  ComPtr<IEnvelope> envelope;
  RETURN_IF_FAILED(get_DrawEnvelope(envelope.Put()));
  return Answer(area, envelope);
}

HRESULT Display::PushFilter(IDisplayFilter* filter) try {
  filters_.Push(AlphaOf(filter));
  return S_OK;
}
CATCH_RETURN()

void Display::Attach(HDC dc, const Surface& surface) {
  // Comes before the change of `dc_`, because the symbol was set up on the old one. A symbol has
  // to be set again before the next draw.
  Display::SetSymbol(nullptr);
  dc_ = dc;
  filters_ = FilterStack{surface};
}

HRESULT Display::DrawShape(IGeometry* shape) try {
  RETURN_IF_NULL(shape);
  if (!symbol_) return S_OK;
  // The boundary costs an extra query for each shape, so it is worked out only while a filter
  // fades.
  if (filters_.IsFading()) AnnouncePainting(shape);
  return symbol_->Draw(shape);
}
CATCH_RETURN()

std::uint8_t Display::AlphaOf(IDisplayFilter* filter) {
  // Stands for a filter that has no transparency to give. Values out of range are clamped below,
  // so -5 becomes 0.
  short alpha = FilterStack::kOpaque;
  if (const auto transparency = As<ITransparencyDisplayFilter>(filter)) transparency->get_Transparency(&alpha);
  return static_cast<std::uint8_t>(std::clamp<short>(alpha, 0, FilterStack::kOpaque));
}

void Display::AnnouncePainting(IGeometry* shape) {
  if (!boundary_) boundary_ = Create<IPolygon>(CLSID_Polygon);
  if (FAILED(symbol_->QueryBoundary(ToOleHandle(dc_), transformation_, shape, boundary_))) {
    // With no boundary to go by, the whole surface is announced rather than too little of it.
    return filters_.WillPaintAnywhere();
  }
  const WKSEnvelope bounds = Get(boundary_, &IGeometry::QueryBounds);
  if (bounds.IsEmpty()) return;
  const RECT area = transformation_->ToDevice(bounds);
  // Widened on each side: with a margin of 3, an area from 10 to 50 is announced as 7 to 53.
  filters_.WillPaint({area.left - kRoundingMargin, area.top - kRoundingMargin, area.right + kRoundingMargin,
                      area.bottom + kRoundingMargin});
}

}  // namespace quor::host
