/*
 * Holds the size, colour, angle, offsets and style of a marker drawn as one figure. The figure
 * starts as four unit corners from UnitFigure, and IsRound tells whether those corners are the
 * figure itself or the square around it. Figure then gives the corners their place on the page.
 * The style marker takes both hooks as they are, while the arrowhead replaces both and withholds
 * the style interface.
 */
#pragma once

#include <array>

#include "host/symbols/symbol.h"

namespace quor::host {

/// A marker that is one filled figure.
class FigureMarker : public Implements<Symbol, IMarkerStyleSymbol> {
 public:
  HRESULT get_Size(double* size) override { return Answer(size, size_); }
  HRESULT put_Size(double size) override { return Store(size_, size); }
  HRESULT get_Color(IColor** color) override { return ink_.ToColor(color); }
  HRESULT put_Color(IColor* color) override { return ink_.FromColor(color); }
  HRESULT get_Angle(double* degrees) override { return Answer(degrees, angle_); }
  HRESULT put_Angle(double degrees) override { return Store(angle_, degrees); }
  HRESULT get_XOffset(double* offset) override { return Answer(offset, offset_.x); }
  HRESULT put_XOffset(double offset) override { return Store(offset_.x, offset); }
  HRESULT get_YOffset(double* offset) override { return Answer(offset, offset_.y); }
  HRESULT put_YOffset(double offset) override { return Store(offset_.y, offset); }
  HRESULT get_Style(quorMarkerStyle* style) override { return Answer(style, style_); }
  HRESULT put_Style(quorMarkerStyle style) override { return Store(style_, style); }

 protected:
  using Corners = std::array<WKSPoint, 4>;

  /// The figure at size 1 and angle 0; for a round one, the square around it.
  virtual Corners UnitFigure() const;
  // Square is the only style whose corners are the figure; a style added to the enumeration counts
  // as round unless this test changes too.
  virtual bool IsRound() const { return style_ != quorMarkerStyle::Square; }

  // A bag is refused, so Draw returns S_OK without painting it, and QueryBoundary returns
  // E_INVALIDARG.
  bool Suits(quorGeometryType type) const override { return type != quorGeometryType::Bag; }
  HRESULT Paint(const Canvas& canvas, IGeometry* shape) override;
  HRESULT Measure(const Canvas& canvas, IGeometry* shape, IPolygon* boundary) override;
  void Read(StreamReader& in) override;
  void Write(StreamWriter& out) const override;

 private:
  /// The figure as it stands on the page around its point, `size` units large, where a point has `scale` units.
  Corners Figure(double size, double scale) const;

  Ink ink_;
  double size_ = 8;
  double angle_ = 0;
  WKSPoint offset_{};
  quorMarkerStyle style_ = quorMarkerStyle::Circle;
};

class MarkerStyleSymbol final : public Object<MarkerStyleSymbol, FigureMarker> {
 public:
  static constexpr const CLSID& kClassID = CLSID_MarkerStyleSymbol;
  static constexpr const wchar_t* kClassName = L"MarkerStyleSymbol";
};

class ArrowheadSymbol final : public Object<ArrowheadSymbol, FigureMarker> {
 public:
  static constexpr const CLSID& kClassID = CLSID_ArrowheadSymbol;
  static constexpr const wchar_t* kClassName = L"ArrowheadSymbol";

 private:
  // The style accessors are inherited, but the null answer for their interface keeps it out of
  // what an arrowhead offers.
  IUnknown* FindInterface(REFIID iid) override {
    return iid == IID_IMarkerStyleSymbol ? nullptr : FindOwnInterface(iid);
  }
  Corners UnitFigure() const override;
  // The inherited style starts as Circle, which the base test would take for round.
  bool IsRound() const override { return false; }
};

}  // namespace quor::host
