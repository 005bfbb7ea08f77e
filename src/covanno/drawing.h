/*
 * Declares the facet that draws the annotation. Its phase, switch and symbols last from one pass
 * to the next, while its export support holds a generator only during a pass.
 */
#pragma once

#include "covanno/facet.h"
#include "orlan/export_support.h"
#include "plotra/coverage_annotation.h"
#include "plotra/host/display.h"
#include "plotra/host/symbol.h"

namespace quor::plotra::covanno {

/// Draws the annotation in the layer's own phase, and on request the shapes on which it lies.
class Drawing : public AnnotationFacet<ILayerDrawingPhase, IDrawAnnotationGeometry> {
 public:
  using LayerFacet::LayerFacet;

  quorDrawPhase Phase() const { return phase_; }
  HRESULT Draw(quorDrawPhase phase, IDisplay* display, ITrackCancel* cancel);

  // ILayerDrawingPhase
  HRESULT get_DrawingPhase(quorDrawPhase* phase) override { return Answer(phase, phase_); }
  HRESULT put_DrawingPhase(quorDrawPhase phase) override;

  // IDrawAnnotationGeometry
  HRESULT get_DrawGeometry(VARIANT_BOOL* draw) override { return Answer(draw, draw_geometry_); }
  // Only stored here; the next pass reads it.
  HRESULT put_DrawGeometry(VARIANT_BOOL draw) override { return Store(draw_geometry_, draw); }
  HRESULT get_LineSymbol(ILineSymbol** symbol) override;
  // After null is set, the next request makes the default symbol again.
  HRESULT putref_LineSymbol(ILineSymbol* symbol) override { return Store(line_symbol_, symbol); }
  HRESULT get_MarkerSymbol(IMarkerSymbol** symbol) override;
  HRESULT putref_MarkerSymbol(IMarkerSymbol* symbol) override { return Store(marker_symbol_, symbol); }

 private:
  // Gives access to the private fields below, so a change to them may concern that class too.
  friend class Persistence;

  HRESULT DrawOwnPhase(IDisplay* display, ITrackCancel* cancel);
  void DrawGeometryOf(IFeature* feature, IDisplay* display);
  bool PrepareExportInfo(IDisplay* display);
  ComPtr<IExportInfoGenerator> CreateExportInfoGenerator();

  // The setter admits only Geography and Annotation, and Draw compares each requested phase with
  // this one.
  quorDrawPhase phase_ = quorDrawPhase::Geography;
  VARIANT_BOOL draw_geometry_ = VARIANT_FALSE;
  // Null until a symbol is set or first asked for.
  ComPtr<ILineSymbol> line_symbol_;
  ComPtr<IMarkerSymbol> marker_symbol_;
  /// The layer does not answer its interface.
  AnnotationFacet<ExportSupport> export_support_{layer_};
};

}  // namespace quor::plotra::covanno
