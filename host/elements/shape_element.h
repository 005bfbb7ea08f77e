/*
 * Declares an element that draws one geometry with one symbol, whose kind decides how the distance
 * to a point is measured.
 */
#pragma once

#include "host/elements/element.h"

namespace quor::host {

class ShapeElement final : public Object<ShapeElement, SymbolElement, IShapeElement> {
 public:
  static constexpr CLSID kClassID = CLSID_ShapeElement;

  HRESULT get_Symbol(ISymbol** symbol) override { return Answer(symbol, symbol_); }
  HRESULT putref_Symbol(ISymbol* symbol) override { return Store(symbol_, symbol); }

 private:
  // ReadContent must take the geometry and the symbol in the order in which they are written here.
  void WriteContent(StreamWriter& out) const override { out.Object(geometry_).Object(symbol_); }
  void ReadContent(StreamReader& in) override { in.Object(geometry_).Object(symbol_); }
  ComPtr<ISymbol> DrawingSymbol() const override { return symbol_; }
  HRESULT Paint(IDisplay* display) const override;
  HRESULT MeasureDistance(IProximityOperator* point, double& distance) override;

  ComPtr<ISymbol> symbol_;
};

}  // namespace quor::host
