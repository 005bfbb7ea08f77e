#pragma once

#include "host/symbols/canvas.h"
#include "host/symbols/color.h"
#include "plotra/host/symbol.h"

namespace quor::host {

/// What all symbols do alike. A class adds how it paints, measures and stores itself.
class Symbol : public Implements<ISymbol, IMapLevel, IPropertySupport, QVClone> {
 public:
  HRESULT SetupDC(OLE_HANDLE hdc, IDisplayTransformation* transformation) final;
  HRESULT ResetDC() override;
  HRESULT Draw(IGeometry* shape) final;
  HRESULT QueryBoundary(OLE_HANDLE hdc, IDisplayTransformation* transformation, IGeometry* shape,
                        IPolygon* boundary) final;

  HRESULT get_MapLevel(LONG* level) final { return Answer(level, level_); }
  HRESULT put_MapLevel(LONG level) final { return Store(level_, level); }

  HRESULT Applies(IUnknown* property, VARIANT_BOOL* applies) final { return Answer(applies, Is<IColor>(property)); }
  HRESULT CanApply(IUnknown* property, VARIANT_BOOL* can_apply) final { return Applies(property, can_apply); }
  HRESULT get_Current(IUnknown* sample, IUnknown** current) final;
  HRESULT Apply(IUnknown* property, IUnknown** replaced) final;

  HRESULT Load(IStream* stream) final;
  HRESULT Save(IStream* stream, BOOL clear_dirty) final;

  /// The interface of every kind of symbol has these two.
  virtual HRESULT get_Color(IColor** color) = 0;
  virtual HRESULT put_Color(IColor* color) = 0;

 protected:
  virtual bool Suits(quorGeometryType type) const = 0;
  /// Selects what callers may paint with themselves.
  virtual void Prepare(const Canvas& /*canvas*/) {}
  /// These two are given only shapes that suit.
  virtual HRESULT Paint(const Canvas& canvas, IGeometry* shape) = 0;
  virtual HRESULT Measure(const Canvas& canvas, IGeometry* shape, IPolygon* boundary) = 0;
  virtual void Read(StreamReader& in) = 0;
  virtual void Write(StreamWriter& out) const = 0;

 private:
  OLE_HANDLE hdc_ = 0;
  ComPtr<IDisplayTransformation> transformation_;
  LONG level_ = 0;
};

}  // namespace quor::host
