// What all graphic elements do alike.
#pragma once

#include "plotra/host/display.h"
#include "plotra/host/element.h"
#include "plotra/host/geometry.h"
#include "plotra/host/spatial_reference.h"
#include "plotra/host/symbol.h"
#include "qvcore/clone.h"
#include "qvcore/scoped_property.h"

namespace quor::host {

/// The mix-in of an element: its tip, its spatial reference, its reference scale and the display it is active on.
class Element
    : public Implements<IElement, IElementSpatialReference, IElementReferenceScale, IElementDeleteNotice, QVClone> {
 public:
  HRESULT Activate(IDisplay* display) override { return Store(display_, display); }
  HRESULT Deactivate() override { return Activate(nullptr); }
  HRESULT Notify() override { return Deactivate(); }

  HRESULT get_SpatialReference(ISpatialReference** reference) override { return Answer(reference, reference_); }
  HRESULT putref_SpatialReference(ISpatialReference* reference) override;

  HRESULT get_ReferenceScale(double* scale) override { return Answer(scale, reference_scale_); }
  HRESULT put_ReferenceScale(double scale) override { return Store(reference_scale_, scale); }

  HRESULT Save(IStream* stream, BOOL clear_dirty) final;
  HRESULT Load(IStream* stream) final;

  IUnknown* FindOwnInterface(REFIID iid) {
    return iid == IID_IElementTipText ? &tip_ : Implements::FindOwnInterface(iid);
  }

 protected:
  virtual HRESULT Project(ISpatialReference* reference) = 0;
  virtual void WriteContent(StreamWriter& out) const = 0;
  virtual void ReadContent(StreamReader& in) = 0;

  ComPtr<IDisplay> display_;
  ComPtr<ISpatialReference> reference_;
  double reference_scale_ = 0;

 private:
  /// An object of its own, since a text element has another get_Text.
  struct Tip final : IElementTipText {
    explicit Tip(IElement& element) : owner(element) {}
    HRESULT QueryInterface(REFIID iid, void** out) override { return owner.QueryInterface(iid, out); }
    ULONG AddRef() override { return owner.AddRef(); }
    ULONG Release() override { return owner.Release(); }

    HRESULT get_Text(BSTR* out) override { return Answer(out, text); }
    HRESULT put_Text(BSTR value) override { return Store(text, value); }

    IElement& owner;
    String text;
  };

  Tip tip_{*this};
};

/// The mix-in of an element that is one geometry drawn with one symbol.
class SymbolElement : public Element {
 public:
  HRESULT get_Geometry(IGeometry** geometry) override { return CloneAsInterface(geometry_, geometry); }
  HRESULT putref_Geometry(IGeometry* geometry) override;
  HRESULT QueryBounds(IDisplay* display, IEnvelope* bounds) override;
  HRESULT QueryOutline(IDisplay* display, IPolygon* outline) override;
  HRESULT HitTest(double x, double y, double tolerance, VARIANT_BOOL* hit) override;
  HRESULT Draw(IDisplay* display, ITrackCancel* cancel) override;

 protected:
  HRESULT Project(ISpatialReference* reference) override;

  /// The symbol to draw and measure with, or null.
  virtual ComPtr<ISymbol> DrawingSymbol() const = 0;
  /// Draws the geometry with the symbol that is set on `display`.
  virtual HRESULT Paint(IDisplay* display) const = 0;
  /// The map scale at which the symbol has its stated size; 0 leaves that to the display.
  virtual double SymbolScale() const { return reference_scale_; }
  /// From `point` to the nearest painted place; at most 0 on it.
  virtual HRESULT MeasureDistance(IProximityOperator* point, double& distance);

  ComPtr<IGeometry> geometry_;
};

/// While it lives, the display sizes symbols for `scale`, unless that is 0. `display` may be null.
class ScopedSymbolScale {
 public:
  ScopedSymbolScale(IDisplay* display, double scale);

  IDisplayTransformation* Transformation() const { return transformation_; }

 private:
  ComPtr<IDisplayTransformation> transformation_;
  ScopedProperty<IDisplayTransformation, double> scale_;
};

}  // namespace quor::host
