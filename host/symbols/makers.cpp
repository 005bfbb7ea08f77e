/*
 * Builds ready-made colours, ramps and symbols for callers that want them in one expression. The
 * templates create a concrete object and set what all kinds share; the public functions then set
 * the rest while they still hold the concrete type, and return it as a plain interface. Two
 * helpers work on finished symbols, one to set a level and one to read a colour.
 */
#include "host/symbols/makers.h"

#include "host/symbols/color_ramp.h"
#include "host/symbols/fill_symbol.h"
#include "host/symbols/marker_symbol.h"
#include "host/symbols/multi_layer_symbol.h"
#include "host/symbols/text_symbol.h"

namespace quor::host {
namespace {

// Returns the concrete type, not ISymbol, so that the caller can go on to set the size, width or
// style.
template <class T>
ComPtr<T> MakeColored(COLORREF rgb) {
  auto symbol = Make<T>();
  symbol->put_Color(MakeColor(rgb));
  return symbol;
}

template <class T>
ComPtr<IColorRamp> MakeWithStops(std::initializer_list<COLORREF> stops) {
  const auto ramp = Make<T>();
  // Stops are added in the order given, which is the order of the ramp.
  for (const COLORREF stop : stops) ramp->AddStop(MakeColor(stop));
  return ramp;
}

template <class T, class IKind>
ComPtr<ISymbol> MakeWithLayers(std::initializer_list<ISymbol*> layers) {
  const auto symbol = Make<T>();
  for (ISymbol* layer : layers) {
    // A layer of another kind turns into null in As, and AddLayer is counted on to refuse it. The
    // half-filled symbol is released on return.
    if (FAILED(symbol->AddLayer(As<IKind>(layer)))) return nullptr;
  }
  return symbol;
}

}  // namespace

ComPtr<IColor> MakeColor(COLORREF rgb) { return Make<RgbColor>(Ink{rgb}); }

ComPtr<IColorRamp> MakeRamp(std::initializer_list<COLORREF> stops) { return MakeWithStops<GradientColorRamp>(stops); }

ComPtr<IColorRamp> MakeDivergingRamp(COLORREF low, COLORREF middle, COLORREF high) {
  return MakeWithStops<DivergingColorRamp>({low, middle, high});
}

ComPtr<ISymbol> MakeMarker(COLORREF rgb, double size, quorMarkerStyle style) {
  const auto marker = MakeColored<MarkerStyleSymbol>(rgb);
  marker->put_Size(size);
  marker->put_Style(style);
  return marker;
}

ComPtr<ISymbol> MakeLine(COLORREF rgb, double width, quorLineStyle style) {
  const auto line = MakeColored<LineStyleSymbol>(rgb);
  line->put_Width(width);
  line->put_Style(style);
  return line;
}

ComPtr<ISymbol> MakeFill(COLORREF rgb, ISymbol* outline, quorFillStyle style) {
  const auto fill = MakeColored<FillStyleSymbol>(rgb);
  // This also runs for null, to take away the default line a new fill starts with. A symbol that
  // is not a line has the same effect.
  fill->putref_Outline(As<ILineSymbol>(outline));
  fill->put_Style(style);
  return fill;
}

ComPtr<ISymbol> MakeTextSymbol(COLORREF rgb, double size) {
  const auto text = MakeColored<TextSymbol>(rgb);
  text->put_Size(size);
  return text;
}

ComPtr<ISymbol> MakeLayered(std::initializer_list<ISymbol*> layers) {
  // Tries each kind in turn. Two lines fail as markers at the first layer and then pass as lines;
  // a marker with a line fails all three and gives null. An empty list passes at once and gives a
  // marker symbol without layers.
  if (auto marker = MakeWithLayers<MultiLayerMarkerSymbol, IMarkerSymbol>(layers)) return marker;
  if (auto line = MakeWithLayers<MultiLayerLineSymbol, ILineSymbol>(layers)) return line;
  return MakeWithLayers<MultiLayerFillSymbol, IFillSymbol>(layers);
}

ComPtr<ISymbol> AtLevel(LONG level, ISymbol* symbol) {
  // A symbol without IMapLevel comes back unchanged, with no sign that the level was not set.
  if (const auto levelled = As<IMapLevel>(symbol)) levelled->put_MapLevel(level);
  return symbol;
}

COLORREF ColorOf(IUnknown* symbol) {
  // The kinds offer their colour through different interfaces, so this asks through one they have
  // in common. Whatever yields no colour ends as CLR_INVALID.
  const auto color = As<IColor>(Get(As<IPropertySupport>(symbol), &IPropertySupport::get_Current, MakeColor(0)));
  return color ? Get(color, &IColor::get_RGB) : CLR_INVALID;
}

}  // namespace quor::host
