/*
 * Draws the annotation that meets the display's area, in the one phase chosen for it, and leaves
 * the selection to the inner layer. Each feature found goes through the painter, and its shape may
 * be drawn after its text. For output other than the screen, export information is gathered around
 * each feature. The display's filter and the export generator are set for one pass only and taken
 * away however it ends.
 */
#include "covanno/drawing.h"

#include "covanno/annotation_painter.h"
#include "orlan/features.h"
#include "orlan/regions.h"
#include "plotra/host/color.h"
#include "plotra/layer_drawing.h"
#include "resources/draw_log.h"

namespace quor::plotra::covanno {
namespace {

// Serves only the symbols made here by default; a symbol set from outside is kept as it is.
constexpr COLORREF kGeometryColor = RGB(200, 100, 100);
constexpr double kGeometryMarkerSize = 4;

/// A new colour, taken as the RGB colour that it is.
ComPtr<IColor> MakeGeometryColor() {
  const auto color = Create<IRgbColor>(CLSID_RgbColor);
  if (color) color->put_RGB(kGeometryColor);
  return color;
}

/// The shape of a text at a point may also be a line of two equal points, which then stands for that point.
ComPtr<IGeometry> PlaceOfText(const ComPtr<IGeometry>& shape) {
  const auto points = As<IPointCollection>(shape);
  // A line from (5, 5) to (5, 5) becomes the point (5, 5) and so gets the marker symbol; one from
  // (5, 5) to (9, 5) stays a line.
  if (Get(points, &IPointCollection::get_PointCount) != 2) return shape;
  WKSPoint ends[2]{};
  for (LONG index = 0; index < std::ssize(ends); ++index) {
    const auto end = Create<IPoint>(CLSID_Point);
    if (!end) return shape;
    points->QueryPoint(index, end);
    end->QueryCoords(&ends[index].x, &ends[index].y);
  }
  if (ends[0] != ends[1]) return shape;
  const auto point = Create<IPoint>(CLSID_Point);
  if (!point) return shape;
  point->PutCoords(ends[0].x, ends[0].y);
  return As<IGeometry>(point);
}

}  // namespace

// Selection may not become the layer's own phase, because Draw hands that phase to the inner layer
// before it compares. A refused phase leaves the old one in place.
HRESULT Drawing::put_DrawingPhase(quorDrawPhase phase) {
  return phase == quorDrawPhase::Geography || phase == quorDrawPhase::Annotation ? Store(phase_, phase) : E_INVALIDARG;
}

// The default symbol is made on the first request and then kept, so later callers get the same
// object.
HRESULT Drawing::get_LineSymbol(ILineSymbol** symbol) {
  if (!line_symbol_ && SUCCEEDED(QvCreateInstance(CLSID_LineStyleSymbol, line_symbol_))) {
    line_symbol_->put_Color(MakeGeometryColor());
  }
  return Answer(symbol, line_symbol_);
}

HRESULT Drawing::get_MarkerSymbol(IMarkerSymbol** symbol) {
  if (!marker_symbol_ && SUCCEEDED(QvCreateInstance(CLSID_MarkerStyleSymbol, marker_symbol_))) {
    marker_symbol_->put_Color(MakeGeometryColor());
    marker_symbol_->put_Size(kGeometryMarkerSize);
  }
  return Answer(symbol, marker_symbol_);
}

HRESULT Drawing::Draw(quorDrawPhase phase, IDisplay* display, ITrackCancel* cancel) try {
  RETURN_IF_NULL(display);
  // A hidden layer or one without a class has nothing to draw in any phase, which counts as
  // success. S_FALSE below tells that the phase is not this layer's.
  if (!Get(layer_.inner.corvel, &ILayer::get_Visible) || !layer_.inner.Class()) return S_OK;
  if (phase == quorDrawPhase::Selection) return layer_.inner.corvel->Draw(phase, display, cancel);
  return phase == phase_ ? DrawOwnPhase(display, cancel) : S_FALSE;
}
CATCH_RETURN()

HRESULT Drawing::DrawOwnPhase(IDisplay* display, ITrackCancel* cancel) {
  layer_.space.MeasureOn(display);
  const auto area = DrawAreaOf(display);
  const auto filter = layer_.binding.FilterFor(area, /*all_fields=*/false, Binding::FilterUse::Drawing);
  // Tested before the display is changed, so this return has nothing to undo.
  if (!filter || !layer_.workbench.IsReady()) return E_FAIL;

  const auto filters = As<IDisplayFilterManager>(layer_.inner.unknown);
  display->putref_Filter(As<IDisplayFilter>(Get(filters, &IDisplayFilterManager::get_DisplayFilter)));
  // Set up before the generator is made, so that it also covers a failed search or an exception.
  // Otherwise whatever is drawn next would still pass through this layer's filter.
  const ScopeExit finish{[&] {
    display->putref_Filter(nullptr);
    export_support_.putref_ExportInfo(nullptr);  // The generator keeps the layer alive.
  }};
  // Has to come before the search, which works with the fields that the filter names by then.
  if (PrepareExportInfo(display)) export_support_.AddExportFields(layer_.inner.Class(), filter);

  const auto cursor = Get(layer_.inner.corvel, &ICorvel::Search, filter, VARIANT_TRUE);
  if (!cursor) return E_FAIL;
  LONG count = 0;
  for (ComPtr<IFeature> feature; cursor->NextFeature(feature.Put()) == S_OK;) {
    export_support_.BeginFeature(feature, display);
    const bool drawn = DrawAnnotation(layer_, feature, display);
    export_support_.GenerateExportInfo(feature, display);
    export_support_.EndFeature(display);
    ++count;
    // Comes after the feature's export has ended, and only for a feature whose text was drawn.
    if (drawn && draw_geometry_) DrawGeometryOf(feature, display);
    // Asked after each feature, so a cancelled pass has still completed its current one, and it
    // also ends with S_OK.
    if (IsCancelled(cancel)) break;
  }
  LogFeatureCount(CoverageAnnotationLayer::kClassName, count);
  return S_OK;
}

// The place only decides the symbol; the feature draws itself. The symbols are fetched through
// their getters, which make the defaults if none is set. A shape that is neither point nor
// polyline goes without a symbol.
void Drawing::DrawGeometryOf(IFeature* feature, IDisplay* display) {
  const auto shape = PlaceOfText(GetShape(feature));
  ComPtr<ISymbol> symbol;
  if (Is<IPoint>(shape)) symbol = As<ISymbol>(Get(this, &IDrawAnnotationGeometry::get_MarkerSymbol));
  if (Is<IPolyline>(shape)) symbol = As<ISymbol>(Get(this, &IDrawAnnotationGeometry::get_LineSymbol));
  PassOn(feature, &IFeatureDraw::Draw, phase_, display, symbol, VARIANT_FALSE, nullptr, quorDrawStyle::Normal);
}

// True when a generator was set, and the filter then needs the export fields too.
bool Drawing::PrepareExportInfo(IDisplay* display) {
  if (Is<IOnScreenDisplay>(display) || !ExportsFeatureInfo(Create<IExportOptions>(CLSID_ExportOptions))) return false;
  export_support_.putref_ExportInfo(As<IFeatureExportInfoGenerator>(CreateExportInfoGenerator()));
  return true;
}

ComPtr<IExportInfoGenerator> Drawing::CreateExportInfoGenerator() {
  const auto generator = Create<IExportInfoGenerator>(CLSID_ExportInfoGenerator);
  GiveLayerTo(generator, layer_.Controlling());
  return generator;
}

}  // namespace quor::plotra::covanno
