/*
 * Builds a plain marker, line or fill symbol to suit a geometry type. CreateRandomSymbol picks the
 * builder, which creates the host object, colours it through CreateColored and hands it out only
 * after every step has succeeded. Without a given colour, the next one comes from a counter shared
 * by all threads and symbol kinds, so the colours follow a fixed sequence.
 */
#include "pravik/random_symbol.h"

#include <atomic>
#include <cmath>
#include <numbers>

#include "plotra/host/color.h"
#include "plotra/host/symbol.h"
#include "qvcore/property.h"

namespace quor {
namespace {

constexpr double kMarkerSize = 4;
constexpr double kOutlineWidth = 0.4;
constexpr COLORREF kOutlineColor = RGB(110, 110, 110);

/// The middle of each of a colour's three parts, and how far they swing from it.
struct Tone {
  double middle;
  double swing;
};
// The parts range over 30 to 200 here and 180 to 250 below, so the cast to BYTE cannot overflow.
constexpr Tone kStrong{115, 85};
constexpr Tone kPale{215, 35};

/// Steps round the colour wheel by the golden angle, which keeps every hue far from the last few.
COLORREF NextColor(const Tone& tone) {
  static std::atomic<unsigned> made;
  // Only the fraction matters to the cosine: each step turns the wheel by about 0.618, or 222.5
  // degrees.
  const double hue = ++made * std::numbers::phi;
  const auto part = [&](double third) {
    // The three parts lie a third of a turn apart, so their sum stays near three times the middle.
    // The first strong colour is RGB(52, 196, 96).
    return static_cast<BYTE>(tone.middle + tone.swing * std::cos(2 * std::numbers::pi * (hue + third / 3)));
  };
  return RGB(part(0), part(1), part(2));
}

template <class I>
HRESULT SetColor(I* symbol, COLORREF rgb) {
  ComPtr<IColor> color;
  RETURN_IF_FAILED(QvCreateInstance(CLSID_RgbColor, color));
  RETURN_IF_FAILED(color->put_RGB(rgb));
  return symbol->put_Color(color);
}

template <class I>
HRESULT CreateColored(REFCLSID class_id, IColor* color, const Tone& tone, ComPtr<I>& symbol) {
  RETURN_IF_FAILED(QvCreateInstance(class_id, symbol));
  // A given colour does not advance the counter.
  return color ? symbol->put_Color(color) : SetColor(symbol.Get(), NextColor(tone));
}

HRESULT CreateMarker(IColor* color, ISymbol** symbol) {
  ComPtr<IMarkerSymbol> marker;
  RETURN_IF_FAILED(CreateColored(CLSID_MarkerStyleSymbol, color, kStrong, marker));
  RETURN_IF_FAILED(marker->put_Size(kMarkerSize));
  return AnswerAs(symbol, marker);
}

HRESULT CreateLine(IColor* color, ISymbol** symbol) {
  ComPtr<ILineSymbol> line;
  RETURN_IF_FAILED(CreateColored(CLSID_LineStyleSymbol, color, kStrong, line));
  return AnswerAs(symbol, line);
}

HRESULT CreateFill(IColor* color, ISymbol** symbol) {
  ComPtr<ILineSymbol> outline;
  RETURN_IF_FAILED(QvCreateInstance(CLSID_LineStyleSymbol, outline));
  // The outline is the same grey for every fill, even when the caller gives a colour.
  RETURN_IF_FAILED(SetColor(outline.Get(), kOutlineColor));
  RETURN_IF_FAILED(outline->put_Width(kOutlineWidth));
  ComPtr<IFillSymbol> fill;
  RETURN_IF_FAILED(CreateColored(CLSID_FillStyleSymbol, color, kPale, fill));
  RETURN_IF_FAILED(fill->putref_Outline(outline));
  return AnswerAs(symbol, fill);
}

}  // namespace

HRESULT CreateRandomSymbol(quorGeometryType type, ISymbol** symbol, IColor* color) {
  RETURN_IF_NULL(symbol);
  *symbol = nullptr;
  switch (type) {
    case quorGeometryType::Point:
    case quorGeometryType::Multipoint: return CreateMarker(color, symbol);
    case quorGeometryType::Polyline: return CreateLine(color, symbol);
    case quorGeometryType::Polygon:
    case quorGeometryType::Multipatch: return CreateFill(color, symbol);
    default: return E_INVALIDARG;
  }
}

}  // namespace quor
