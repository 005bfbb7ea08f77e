/*
 * Makes the symbols that error and dirty area categories start with, through one helper for each
 * kind: fill, line and marker. Every call creates a new object, so changing one symbol leaves the
 * others alone. A helper returns null when its object can't be created.
 */
#include "topology/default_symbols.h"

#include "orlan/pass_on.h"
#include "plotra/host/color.h"
#include "pravik/symbol_color.h"
#include "qvcore/property.h"

namespace quor::plotra::topology {
namespace {

constexpr COLORREF kErrorColor = RGB(255, 128, 128);
constexpr COLORREF kErrorOutlineColor = RGB(255, 0, 0);
constexpr COLORREF kDirtyAreaColor = RGB(128, 128, 255);

constexpr double kErrorLineWidth = 2.5;
constexpr double kErrorMarkerSize = 6.0;
constexpr double kDirtyAreaLineWidth = 1.0;

template <class I>
void SetColor(const ComPtr<I>& symbol, COLORREF rgb) {
  // Without a color object the symbol keeps the color it was created with.
  if (const auto color = MakeRgbColor(rgb)) symbol->put_Color(color);
}

ComPtr<ISymbol> CreateFillSymbol(COLORREF fill_color, quorFillStyle style, COLORREF outline_color,
                                 double outline_width) {
  const auto fill = Create<IFillSymbol>(CLSID_FillStyleSymbol);
  if (!fill) return nullptr;
  SetColor(fill, fill_color);
  // The style belongs to another interface of the same object, hence PassOn instead of a direct
  // call.
  PassOn(fill, &IFillStyleSymbol::put_Style, style);
  if (const auto outline = Get(fill, &IFillSymbol::get_Outline)) {
    outline->put_Width(outline_width);
    SetColor(outline, outline_color);
    // Setting the outline back makes the new width and color count even if the getter handed out a
    // copy.
    fill->putref_Outline(outline);
  }
  return As<ISymbol>(fill);
}

ComPtr<ISymbol> CreateLineSymbol(double width) {
  const auto line = Create<ILineSymbol>(CLSID_LineStyleSymbol);
  if (!line) return nullptr;
  PassOn(line, &ILineStyleSymbol::put_Style, quorLineStyle::Solid);
  line->put_Width(width);
  SetColor(line, kErrorColor);
  return As<ISymbol>(line);
}

ComPtr<ISymbol> CreateMarkerSymbol(double size) {
  const auto marker = Create<IMarkerSymbol>(CLSID_MarkerStyleSymbol);
  if (!marker) return nullptr;
  PassOn(marker, &IMarkerStyleSymbol::put_Style, quorMarkerStyle::Square);
  marker->put_Size(size);
  SetColor(marker, kErrorColor);
  return As<ISymbol>(marker);
}

}  // namespace

ComPtr<ISymbol> CreateAreaErrorSymbol() {
  return CreateFillSymbol(kErrorColor, quorFillStyle::Solid, kErrorOutlineColor, kErrorLineWidth);
}

ComPtr<ISymbol> CreateLineErrorSymbol() { return CreateLineSymbol(kErrorLineWidth); }

ComPtr<ISymbol> CreatePointErrorSymbol() { return CreateMarkerSymbol(kErrorMarkerSize); }

ComPtr<ISymbol> CreateDirtyAreaSymbol() {
  // Hatching and outline share one color, and the hatching leaves what lies beneath partly
  // visible.
  return CreateFillSymbol(kDirtyAreaColor, quorFillStyle::Hatched, kDirtyAreaColor, kDirtyAreaLineWidth);
}

}  // namespace quor::plotra::topology
