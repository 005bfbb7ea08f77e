/*
 * Carries the drawing session, property access and storage that symbols share, and hands the
 * specific work to virtual methods. Draw works between SetupDC, which keeps the device and
 * transformation, and ResetDC, which drops them. QueryBoundary is given its own device and
 * transformation and needs no session.
 */
#include "host/symbols/symbol.h"

#include "host/symbols/drawing_tools.h"
#include "plotra/host/spatial_reference.h"

namespace quor::host {

HRESULT Symbol::SetupDC(OLE_HANDLE hdc, IDisplayTransformation* transformation) try {
  RETURN_IF_NULL(transformation);
  hdc_ = hdc;
  transformation_ = transformation;
  // A zero handle still opens a session, in which Draw succeeds without painting.
  if (hdc_) Prepare({hdc_, transformation_});
  return S_OK;
}
CATCH_RETURN()

HRESULT Symbol::ResetDC() {
  // The tools must leave the device while its handle is still known.
  if (hdc_) DeselectTools(FromOleHandle<HDC>(hdc_));
  hdc_ = 0;
  transformation_.Reset();
  return S_OK;
}

HRESULT Symbol::Draw(IGeometry* shape) try {
  RETURN_IF_NULL(shape);
  if (!transformation_) return E_UNEXPECTED;
  if (!hdc_ || !Suits(Get(shape, &IGeometry::get_GeometryType))) return S_OK;
  return Paint({hdc_, transformation_}, shape);
}
CATCH_RETURN()

HRESULT Symbol::QueryBoundary(OLE_HANDLE hdc, IDisplayTransformation* transformation, IGeometry* shape,
                              IPolygon* boundary) try {
  RETURN_IF_NULL(transformation, shape, boundary);
  // Draw passes over an unsuitable shape quietly, but here the caller awaits a boundary, so it is
  // an error.
  if (!Suits(Get(shape, &IGeometry::get_GeometryType))) return E_INVALIDARG;
  RETURN_IF_FAILED(Measure({hdc, transformation}, shape, boundary));
  return boundary->putref_SpatialReference(Get(shape, &IGeometry::get_SpatialReference));
}
CATCH_RETURN()

HRESULT Symbol::get_Current(IUnknown* sample, IUnknown** current) {
  RETURN_IF_NULL(current);
  *current = nullptr;
  return Is<IColor>(sample) ? Answer(current, Get(this, &Symbol::get_Color)) : E_INVALIDARG;
}

HRESULT Symbol::Apply(IUnknown* property, IUnknown** replaced) {
  // Read before put_Color, or the caller would get the new colour as the replaced one.
  if (replaced) RETURN_IF_FAILED(get_Current(property, replaced));
  const auto color = As<IColor>(property);
  return color ? put_Color(color) : E_INVALIDARG;
}

HRESULT Symbol::Load(IStream* stream) try {
  StreamReader in{stream, kSymbolStreamVersions};
  // The level comes first in the stream, ahead of what the derived class reads; Save keeps the
  // same order.
  Read(in.Long(level_));
  return in.Result();
}
CATCH_RETURN()

HRESULT Symbol::Save(IStream* stream, BOOL clear_dirty) try {
  StreamWriter out{stream, kSymbolStreamVersions, clear_dirty};
  Write(out.Long(level_));
  return out.Result();
}
CATCH_RETURN()

}  // namespace quor::host
