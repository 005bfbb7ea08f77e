/*
 * Makes a stack of symbols behave as one symbol. Painting goes from the first layer to the last,
 * so the layer added last is the top one and covers the others. Appearance is read from the layers
 * instead of being stored here: size and width come from the largest layer, and colour, angle,
 * offsets and outline from the top one. Setting a size or width scales the whole stack, setting an
 * angle or offset shifts it, and setting a colour or outline reaches the top layer alone.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "host/symbols/symbol.h"

namespace quor::host {

/// A symbol that answers `I` and is a stack of `IKind` symbols.
template <class I, class IKind>
class Layered : public Implements<Symbol, I, ILayerVisible> {
 public:
  // Without layers, the colour of a default Ink is the answer.
  HRESULT get_Color(IColor** color) override { return Top() ? Top()->get_Color(color) : Ink{}.ToColor(color); }
  HRESULT put_Color(IColor* color) override {
    RETURN_IF_NULL(color);
    // An empty stack accepts the colour and drops it; layers added later keep their own.
    return Top() ? Top()->put_Color(color) : S_OK;
  }

  HRESULT get_LayerCount(LONG* count) override { return Answer(count, layers_.size()); }
  HRESULT get_Layer(LONG index, IKind** layer) override {
    return HasIndex(layers_, index) ? Answer(layer, layers_[index].symbol) : E_INVALIDARG;
  }
  HRESULT AddLayer(IKind* layer) override try {
    RETURN_IF_NULL(layer);
    // A stack holding itself would call its own Paint and Measure without end, and its reference
    // to itself would keep it alive.
    if (SameObject(layer, this)) return E_INVALIDARG;
    layers_.push_back({layer});
    return S_OK;
  }
  CATCH_RETURN()

  HRESULT get_LayerVisible(LONG index, VARIANT_BOOL* visible) override {
    return HasIndex(layers_, index) ? Answer(visible, layers_[index].visible) : E_INVALIDARG;
  }
  HRESULT put_LayerVisible(LONG index, VARIANT_BOOL visible) override {
    return HasIndex(layers_, index) ? Store(layers_[index].visible, visible) : E_INVALIDARG;
  }

 protected:
  using Getter = HRESULT (IKind::*)(double*);
  using Setter = HRESULT (IKind::*)(double);

  struct Layer {
    ComPtr<IKind> symbol;
    bool visible = true;
    /// Its size against the largest layer's. Kept, so that the proportions survive a size of 0.
    double share = 1;
  };

  static constexpr LONG kNoLevel = -1;

  // Symbol starts at level 0, so a stack has to set its own start. The base depends on the
  // template parameters, hence `this->`.
  Layered() { this->put_MapLevel(kNoLevel); }

  IKind* Top() const { return layers_.empty() ? nullptr : layers_.back().symbol.Get(); }

  // Hidden layers count too. Starting from 0 makes an empty stack answer 0.
  double Largest(Getter get) const {
    double largest = 0;
    for (const Layer& layer : layers_) largest = std::max(largest, Get(layer.symbol, get));
    return largest;
  }

  /// Gives the largest layer that size, and the others sizes in proportion.
  HRESULT ScaleAll(Getter get, Setter put, double size) {
    const double largest = Largest(get);
    for (Layer& layer : layers_) {
      // Sizes 8 and 4 give shares 1 and 0.5. After a size of 0 the largest is 0, so the division
      // is skipped and the old shares stay; a size of 10 then gives 10 and 5.
      if (largest > 0) layer.share = Get(layer.symbol, get) / largest;
      // A failure stops here, with the layers before this one already resized.
      RETURN_IF_FAILED((layer.symbol.Get()->*put)(size * layer.share));
    }
    return S_OK;
  }

  /// Gives the top layer that value, and keeps the others as far from it as they are.
  HRESULT ShiftAll(Getter get, Setter put, double value) {
    // With angles 10 and 30, the 30 being on top, a value of 50 gives 30 and 50: the lower layer
    // stays 20 behind.
    const double top = Get(Top(), get);
    for (const Layer& layer : layers_) {
      RETURN_IF_FAILED((layer.symbol.Get()->*put)(value + (Get(layer.symbol, get) - top)));
    }
    return S_OK;
  }

  HRESULT Paint(const Canvas& canvas, IGeometry* shape) override {
    for (const Layer& layer : layers_) {
      if (layer.visible) RETURN_IF_FAILED(canvas.Paint(layer.symbol, shape));
    }
    return S_OK;
  }

  HRESULT Measure(const Canvas& canvas, IGeometry* shape, IPolygon* boundary) override {
    // Gathers the bounds of the visible layers, and becomes the boundary only after the last of
    // them.
    WKSEnvelope bounds;
    for (const Layer& layer : layers_) {
      if (layer.visible) RETURN_IF_FAILED(canvas.AddBounds(layer.symbol, shape, boundary, bounds));
    }
    return SetBoundary(boundary, bounds);
  }

  void Read(StreamReader& in) override {
    layers_.clear();
    in.List([&] {
      Layer layer;
      // The other methods call through the symbol without testing it, so a layer read without one
      // fails the whole read.
      in.Bool(layer.visible).Object(layer.symbol).Check(layer.symbol ? S_OK : E_FAIL);
      if (in.Ok()) layers_.push_back(layer);
    });
  }

  // The order, visibility before symbol, has to match Read. The share is not stored: a layer read
  // back starts at 1, and ScaleAll derives it again once some size is above 0.
  void Write(StreamWriter& out) const override {
    out.Count(layers_.size());
    for (const Layer& layer : layers_) out.Bool(layer.visible).Object(layer.symbol);
  }

  std::vector<Layer> layers_;
};

class MultiLayerMarkerSymbol final
    : public Object<MultiLayerMarkerSymbol, Layered<IMultiLayerMarkerSymbol, IMarkerSymbol>> {
 public:
  static constexpr const CLSID& kClassID = CLSID_MultiLayerMarkerSymbol;
  static constexpr const wchar_t* kClassName = L"MultiLayerMarkerSymbol";

  HRESULT get_Size(double* size) override { return Answer(size, Largest(&IMarkerSymbol::get_Size)); }
  HRESULT put_Size(double size) override { return ScaleAll(&IMarkerSymbol::get_Size, &IMarkerSymbol::put_Size, size); }
  HRESULT get_Angle(double* degrees) override { return Answer(degrees, Get(Top(), &IMarkerSymbol::get_Angle)); }
  HRESULT put_Angle(double degrees) override {
    return ShiftAll(&IMarkerSymbol::get_Angle, &IMarkerSymbol::put_Angle, degrees);
  }
  HRESULT get_XOffset(double* offset) override { return Answer(offset, Get(Top(), &IMarkerSymbol::get_XOffset)); }
  HRESULT put_XOffset(double offset) override {
    return ShiftAll(&IMarkerSymbol::get_XOffset, &IMarkerSymbol::put_XOffset, offset);
  }
  HRESULT get_YOffset(double* offset) override { return Answer(offset, Get(Top(), &IMarkerSymbol::get_YOffset)); }
  HRESULT put_YOffset(double offset) override {
    return ShiftAll(&IMarkerSymbol::get_YOffset, &IMarkerSymbol::put_YOffset, offset);
  }

 private:
  bool Suits(quorGeometryType type) const override { return type != quorGeometryType::Bag; }
};

class MultiLayerLineSymbol final : public Object<MultiLayerLineSymbol, Layered<IMultiLayerLineSymbol, ILineSymbol>> {
 public:
  static constexpr const CLSID& kClassID = CLSID_MultiLayerLineSymbol;
  static constexpr const wchar_t* kClassName = L"MultiLayerLineSymbol";

  HRESULT get_Width(double* width) override { return Answer(width, Largest(&ILineSymbol::get_Width)); }
  // Widths 6 and 2 set to 3 become 3 and 1.
  HRESULT put_Width(double width) override { return ScaleAll(&ILineSymbol::get_Width, &ILineSymbol::put_Width, width); }

  HRESULT ResetDC() override;

 private:
  bool Suits(quorGeometryType type) const override { return IsLineOrArea(type); }
  void Prepare(const Canvas& canvas) override;
  HRESULT Paint(const Canvas& canvas, IGeometry* shape) override;

  // Set only by Prepare, when the sole layer is visible. ResetDC empties it and resets that layer
  // before the stack's own clean-up.
  ComPtr<ISymbol> prepared_layer_;
};

class MultiLayerFillSymbol final : public Object<MultiLayerFillSymbol, Layered<IMultiLayerFillSymbol, IFillSymbol>> {
 public:
  static constexpr const CLSID& kClassID = CLSID_MultiLayerFillSymbol;
  static constexpr const wchar_t* kClassName = L"MultiLayerFillSymbol";

  HRESULT get_Outline(ILineSymbol** outline) override { return Answer(outline, Get(Top(), &IFillSymbol::get_Outline)); }
  HRESULT putref_Outline(ILineSymbol* outline) override { return Top() ? Top()->putref_Outline(outline) : S_OK; }

 private:
  bool Suits(quorGeometryType type) const override { return IsArea(type); }
};

}  // namespace quor::host
