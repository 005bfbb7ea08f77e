/*
 * Declares the pen-drawn line symbols. A shared base keeps ink and width and makes the plain pen;
 * one class adds a fixed choice of styles, the other a dash template, a sideways offset and
 * markers. The pen is made anew for each drawing from the current fields and the canvas, so
 * property changes need no further step.
 */
#pragma once

#include "host/symbols/drawing_tools.h"
#include "host/symbols/symbol.h"

namespace quor::host {

/// A line that is one stroke of a pen. `I` is ILineSymbol or derives from it.
template <class I>
class StrokedLine : public Implements<Symbol, I> {
 public:
  HRESULT get_Color(IColor** color) override { return ink_.ToColor(color); }
  HRESULT put_Color(IColor* color) override { return ink_.FromColor(color); }
  HRESULT get_Width(double* width) override { return Answer(width, width_); }
  HRESULT put_Width(double width) override { return Store(width_, width); }

 protected:
  // Areas are accepted too, which lets a fill use a line symbol for its outline.
  bool Suits(quorGeometryType type) const override { return IsLineOrArea(type); }
  // The common start for both classes, which then add their dashes. The width becomes whole pixels
  // here, so dashes computed from the pen's width follow the rounded value.
  Pen SolidPen(const Canvas& canvas) const {
    return {ink_.rgb, static_cast<DWORD>(WholePixels(canvas.ToPixels(width_)))};
  }

  Ink ink_;
  double width_ = 1;
};

// A line in one of a few styles, with dash lengths that grow with its width. Its stroke runs on
// the path itself, as it has no offset.
class LineStyleSymbol final : public Object<LineStyleSymbol, StrokedLine<ILineStyleSymbol>> {
 public:
  static constexpr const CLSID& kClassID = CLSID_LineStyleSymbol;
  static constexpr const wchar_t* kClassName = L"LineStyleSymbol";

  HRESULT get_Style(quorLineStyle* style) override { return Answer(style, style_); }
  HRESULT put_Style(quorLineStyle style) override { return Store(style_, style); }

 private:
  // Selects the pen without drawing, for a caller that strokes the shape itself.
  // DecoratedLineSymbol has no such override, since a pen alone could not give its offset or
  // markers.
  void Prepare(const Canvas& canvas) override;
  HRESULT Paint(const Canvas& canvas, IGeometry* shape) override;
  HRESULT Measure(const Canvas& canvas, IGeometry* shape, IPolygon* boundary) override;
  void Read(StreamReader& in) override;
  void Write(StreamWriter& out) const override;

  // An empty ink hides the line whatever its style. Prepare and Paint both ask here, so they
  // cannot disagree.
  bool IsInvisible() const { return ink_.empty || style_ == quorLineStyle::Invisible; }

  quorLineStyle style_ = quorLineStyle::Solid;
};

// A stroke and a set of markers, each of which can be absent: an empty ink leaves only the
// markers, a null decoration only the stroke.
class DecoratedLineSymbol final
    : public Object<DecoratedLineSymbol, StrokedLine<ILineSymbol>, IDecoratedLineSymbol, ITemplateLineSymbol> {
 public:
  static constexpr const CLSID& kClassID = CLSID_DecoratedLineSymbol;
  static constexpr const wchar_t* kClassName = L"DecoratedLineSymbol";

  HRESULT get_Template(ILineTemplate** dashes) override { return Answer(dashes, dashes_); }
  HRESULT putref_Template(ILineTemplate* dashes) override { return Store(dashes_, dashes); }
  HRESULT get_Decoration(ILineDecoration** decoration) override { return Answer(decoration, decoration_); }
  HRESULT putref_Decoration(ILineDecoration* decoration) override { return Store(decoration_, decoration); }
  HRESULT get_Offset(double* offset) override { return Answer(offset, offset_); }
  HRESULT put_Offset(double offset) override { return Store(offset_, offset); }

 private:
  HRESULT Paint(const Canvas& canvas, IGeometry* shape) override;
  HRESULT Measure(const Canvas& canvas, IGeometry* shape, IPolygon* boundary) override;
  void Read(StreamReader& in) override;
  void Write(StreamWriter& out) const override;

  Pen DashedPen(const Canvas& canvas) const;

  ComPtr<ILineTemplate> dashes_;
  ComPtr<ILineDecoration> decoration_;
  // In the same unit as width_, and turned into map units for each drawing. Positive values lie to
  // the left of the path. Stroke and markers are shifted alike.
  double offset_ = 0;
};

}  // namespace quor::host
