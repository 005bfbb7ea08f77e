#pragma once

#include "host/display/filter_stack.h"
#include "host/display/transformation.h"
#include "plotra/host/symbol.h"
#include "plotra/host/system.h"

namespace quor::host {

/// A display on a device context, or on none: it then paints nothing, but answers as any other.
class Display : public Object<Display, IDisplay, IDisplayDrawArea, IDisplayFilterStack, IScalableDisplay, IDisplayTime,
                              ISelectionTimeDisplay> {
 public:
  static constexpr const wchar_t* kClassName = L"Display";

  /// The caller keeps `dc` alive. Without its pixels at hand, a display cannot make anything transparent.
  explicit Display(const View& view = {}, HDC dc = nullptr);

  IDisplayTransformation* Transformation() const { return transformation_; }
  HDC Dc() const { return dc_; }

  HRESULT get_DisplayTransformation(IDisplayTransformation** transformation) override {
    return Answer(transformation, Transformation());
  }
  HRESULT get_DrawEnvelope(IEnvelope** envelope) override { return transformation_->get_VisibleBounds(envelope); }
  HRESULT putref_Filter(IDisplayFilter* filter) override;
  HRESULT get_hDC(OLE_HANDLE* hdc) override;
  HRESULT ReportPointsDrawn(LONG count) override;
  HRESULT DrawPoint(IGeometry* point) override { return DrawShape(point); }
  HRESULT DrawMultipoint(IGeometry* multipoint) override { return DrawShape(multipoint); }
  HRESULT DrawPolyline(IGeometry* polyline) override { return DrawShape(polyline); }
  HRESULT DrawPolygon(IGeometry* polygon) override { return DrawShape(polygon); }
  HRESULT DrawText(IGeometry* place, BSTR text) override;
  HRESULT SetSymbol(ISymbol* symbol) override;

  HRESULT DrawMultipatch(IGeometry* multipatch) override { return DrawShape(multipatch); }
  HRESULT get_DrawArea(IGeometry** area) override;

  HRESULT PushFilter(IDisplayFilter* filter) override;
  HRESULT PopFilter() override { return filters_.Pop() ? S_OK : E_FAIL; }

  HRESULT get_TimeValue(ITimeValue** value) override { return Answer(value, time_); }
  HRESULT putref_TimeValue(ITimeValue* value) override { return Store(time_, value); }
  HRESULT get_TimeRelation(LONG* relation) override { return Answer(relation, time_relation_); }
  HRESULT put_TimeRelation(LONG relation) override { return Store(time_relation_, relation); }

 protected:
  ~Display() override { Attach(nullptr); }

  /// Clears the symbol and the filters, and goes on with another device context.
  void Attach(HDC dc, const Surface& surface = {});
  ISymbol* CurrentSymbol() const { return symbol_; }
  virtual HRESULT DrawShape(IGeometry* shape);

  /// A filter of a kind that the display does not know changes nothing.
  static std::uint8_t AlphaOf(IDisplayFilter* filter);

 private:
  void AnnouncePainting(IGeometry* shape);

  ComPtr<DisplayTransformation> transformation_;
  HDC dc_;
  FilterStack filters_{Surface{}};
  ComPtr<ISymbol> symbol_;
  ComPtr<IPolygon> boundary_;
  ComPtr<ITimeValue> time_;
  LONG time_relation_ = 0;
};

}  // namespace quor::host
