/*
 * Declares an area symbol made of an ink, a fill style and a separate line symbol for the edge.
 * The property methods only change these fields; Paint and Measure read them afresh on each call.
 * Two switches decide whether the edge is drawn and whether the shape is merely traced.
 */
#pragma once

#include "host/symbols/line_symbol.h"

namespace quor::host {

class FillStyleSymbol final : public Object<FillStyleSymbol, Symbol, IFillStyleSymbol, IMaskFillSymbol> {
 public:
  static constexpr const CLSID& kClassID = CLSID_FillStyleSymbol;
  static constexpr const wchar_t* kClassName = L"FillStyleSymbol";

  HRESULT get_Color(IColor** color) override { return ink_.ToColor(color); }
  HRESULT put_Color(IColor* color) override { return ink_.FromColor(color); }
  HRESULT get_Outline(ILineSymbol** outline) override { return Answer(outline, outline_); }
  HRESULT putref_Outline(ILineSymbol* outline) override { return Store(outline_, outline); }
  HRESULT get_Style(quorFillStyle* style) override { return Answer(style, style_); }
  HRESULT put_Style(quorFillStyle style) override { return Store(style_, style); }

  HRESULT put_DrawsOutline(VARIANT_BOOL draws) override { return Store(draws_outline_, draws); }
  HRESULT put_TracesPath(VARIANT_BOOL traces) override { return Store(traces_path_, traces); }

 private:
  // Areas alone are accepted, because Fill treats every part as a closed ring.
  bool Suits(quorGeometryType type) const override { return IsArea(type); }
  HRESULT Paint(const Canvas& canvas, IGeometry* shape) override;
  HRESULT Measure(const Canvas& canvas, IGeometry* shape, IPolygon* boundary) override;
  void Read(StreamReader& in) override;
  void Write(StreamWriter& out) const override;

  void Fill(const Canvas& canvas, IGeometry* shape) const;
  // Null stands for no outline. Tracing wins over draws_outline_: with both set, the result is
  // still null.
  ILineSymbol* DrawnOutline() const { return draws_outline_ && !traces_path_ ? outline_.Get() : nullptr; }

  Ink ink_;
  quorFillStyle style_ = quorFillStyle::Solid;
  // A new fill starts with a default line as its edge; putref_Outline replaces it.
  ComPtr<ILineSymbol> outline_ = Make<LineStyleSymbol>();
  bool draws_outline_ = true;
  // When set, Fill uses an empty brush and the outline is left out.
  bool traces_path_ = false;
};

}  // namespace quor::host
