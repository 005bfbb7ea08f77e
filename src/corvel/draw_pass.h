#pragma once

#include "corvel/facet.h"
#include "plotra/export_info.h"
#include "plotra/host/geometry.h"
#include "plotra/host/system.h"
#include "plotra/host/table.h"
#include "plotra/layer_plugins.h"
#include "plotra/layer_time.h"
#include "plotra/renderer.h"

namespace quor::plotra::corvel {

/// The drawing of one phase. It holds what it draws from, since the host may change the layer from its callbacks.
class DrawPass {
 public:
  /// `cancel` may be null.
  DrawPass(Corvel& layer, quorDrawPhase phase, IDisplay* display, ITrackCancel* cancel);
  DrawPass(const DrawPass&) = delete;
  DrawPass& operator=(const DrawPass&) = delete;
  /// Takes the layer away from the export generator, which the renderer goes on holding.
  ~DrawPass();

  /// Notes the display's time for the query, or hands it to a source that has time as a dimension.
  void ApplyDisplayTime();
  /// A display that only gathers features gets no hooks.
  void CallExtensions(HRESULT (ILayerExtensionDraw::*hook)(ILayer*, quorDrawPhase, IDisplay*, ITrackCancel*)) const;
  HRESULT Run();

 private:
  HRESULT TryShapefile(IEnvelope* area, bool& drawn) const;
  bool RendererHasWork() const;
  HRESULT DrawFeatures(IEnvelope* area);
  HRESULT DrawLevels(IQueryFilter* filter, ComPtr<IFeatureCursor>& cursor);
  HRESULT DrawLevel(LONG level, IFeatureCursor* cursor, VARIANT_BOOL& keep_going) const;
  void DrawSelectionIn(IGeometry* area) const;

  ComPtr<ISpatialQueryFilter> CreateTimedFilter() const;
  void PrepareDrawFilter(ISpatialQueryFilter* filter, IGeometry* area) const;
  void AppendClassExtensionFields(String& field_list) const;
  void SetFilterResolution(IQueryFilter* filter) const;
  HRESULT OpenLoggedCursor(IQueryFilter* filter, IUnknown* stopwatch, ComPtr<IFeatureCursor>& cursor) const;

  /// True when the renderer is to write export records.
  bool AttachExport();
  IExportInfoGenerator* AttachExportInfoGenerator();
  /// Runs `draw` between group markers, if they are `wanted` and groups are exported.
  template <class Draw>
  HRESULT InExportGroup(bool wanted, Draw draw);

  Corvel& layer_;
  const quorDrawPhase phase_;
  IDisplay* const display_;
  ITrackCancel* const cancel_;
  const bool gathers_features_;

  /// The display's own time, and the copy that the query is built from.
  ComPtr<ITimeValue> display_time_;
  ComPtr<ITimeValue> time_;
  LONG time_relation_ = kTimeOverlaps;

  ComPtr<IFeatureClass> queried_class_;
  ComPtr<IFeatureRenderer> renderer_;
  ComPtr<IExportInfoGenerator> generator_;
};

}  // namespace quor::plotra::corvel
