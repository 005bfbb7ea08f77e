/*
 * Draws one phase of a layer on a display. Run takes hold of the class and the renderer, sets the
 * reference scale and finds the area, then draws by the direct shapefile path, the renderer or the
 * selection. For the renderer, a filter is built up from area, time, restriction and the
 * renderer's own needs, and a cursor is opened on it, anew for each further symbol level.
 * ApplyDisplayTime has to come before Run, because the filter uses the time it notes.
 */
#include "corvel/draw_pass.h"

#include <optional>

#include "corvel/corvel.h"
#include "corvel/mask_drawing.h"
#include "corvel/selection_drawing.h"
#include "corvel/shapefile_drawing.h"
#include "corvel/sorted_cursor.h"
#include "orlan/export_support.h"
#include "orlan/field_defaults.h"
#include "orlan/regions.h"
#include "orlan/renderer_levels.h"
#include "pravik/pixel_length.h"
#include "qvcore/clone.h"
#include "qvcore/scoped_property.h"
#include "resources/strings.h"

namespace quor::plotra::corvel {
namespace {

/// A timer that is read exactly once, since reading is what frees it.
class QueryTimer {
 public:
  explicit QueryTimer(IUnknown* stopwatch) : timer_(As<IDrawTimer>(stopwatch)) {
    // A timer that did not start has no handle to read, so it is dropped and Read gives 0.
    if (timer_ && FAILED(timer_->StartTimer(&handle_))) timer_.Reset();
  }
  // Two copies would read, and so free, the same handle twice.
  QueryTimer(const QueryTimer&) = delete;
  QueryTimer& operator=(const QueryTimer&) = delete;
  // Frees a timer that was not read. After a call of Read `timer_` is null and this does nothing
  // more.
  ~QueryTimer() { Read(); }

  /// 0 without a timer.
  double Read() { return Get(std::exchange(timer_, nullptr), &IDrawTimer::ReadTimer, handle_); }

 private:
  ComPtr<IDrawTimer> timer_;
  LONG handle_ = 0;
};

/// The layer's extent where `area` holds all of it, so that the source need test nothing; else null.
ComPtr<IEnvelope> ExtentInside(IGeometry* area, IGeoDataset* layer) {
  constexpr double kLeastMargin = 0.5;
  auto extent = Get(layer, &IGeoDataset::get_Extent);
  if (!extent || !Get(As<IGeometryRelation>(area), &IGeometryRelation::Contains, extent)) return nullptr;
  // The extent of a single point, or of an upright or level line, has no area. It is widened in
  // both directions, even if only one is zero.
  if (Get(extent, &IEnvelope::get_Width) == 0 || Get(extent, &IEnvelope::get_Height) == 0) {
    extent->Expand(kLeastMargin, kLeastMargin, VARIANT_FALSE);
  }
  return extent;
}

}  // namespace

// Whether the display only gathers features is asked once, here. The answer decides on the hooks,
// the shapefile path, the query geometry and the resolution.
DrawPass::DrawPass(Corvel& layer, quorDrawPhase phase, IDisplay* display, ITrackCancel* cancel)
    : layer_(layer),
      phase_(phase),
      display_(display),
      cancel_(cancel),
      gathers_features_(Is<IQueryAreaDisplay>(display)) {}

DrawPass::~DrawPass() { GiveLayerTo(generator_, nullptr); }

void DrawPass::ApplyDisplayTime() {
  Timing& timing = layer_.timing;
  const auto clock = timing.UsesDisplayTime() ? As<IDisplayTime>(display_) : nullptr;
  // Without a clock both times stay null and the query is not limited by the display's time.
  if (!clock) return;
  time_relation_ = Get(clock, &IDisplayTime::get_TimeRelation);
  const auto time = Get(clock, &IDisplayTime::get_TimeValue);
  if (timing.HasTimeFields()) {
    display_time_ = time;
    // The original goes to a source that filters by time itself, the copy into the where clause,
    // so that nothing done to it there reaches the display's time.
    time_ = CloneOf(time);
  } else if (timing.HasTimeDimension()) {
    // Read before the source is updated, since it is put back afterwards.
    const ComPtr<ISpatialReference> reference = layer_.georeference.SpatialReference();
    timing.UpdateDatasourceForTimeDimension(CloneOf(time), timing.HasTimeOffset());
    // Whatever the source did to the layer on the way, it keeps its reference.
    if (reference) layer_.AsLayer()->putref_SpatialReference(reference);
  }
}

void DrawPass::CallExtensions(HRESULT (ILayerExtensionDraw::*hook)(ILayer*, quorDrawPhase, IDisplay*,
                                                                   ITrackCancel*)) const {
  if (gathers_features_) return;
  for (const auto& extension : layer_.ExtensionsAs<ILayerExtensionDraw>()) {
    (extension.Get()->*hook)(layer_.AsLayer(), phase_, display_, cancel_);
  }
}

HRESULT DrawPass::Run() {
  queried_class_ = layer_.binding.ShownClass();
  renderer_ = layer_.symbology.Renderer();
  if (!queried_class_) return S_OK;  // An extension has unbound the layer.
  // A layer that scales its symbols leaves the reference scale alone until it is put back.
  std::optional<ScopedProperty<IDisplayTransformation, double>> scaling{
      std::in_place, Get(display_, &IDisplay::get_DisplayTransformation), &IDisplayTransformation::get_ReferenceScale,
      &IDisplayTransformation::put_ReferenceScale,
      layer_.properties.ScalesSymbols() ? std::nullopt : std::optional<double>{0.0}};

  const bool geography = phase_ == quorDrawPhase::Geography;
  const bool renders = geography || phase_ == quorDrawPhase::Annotation;
  const auto area = DrawAreaOf(display_);
  // The symbol of a feature just outside the area can reach into it, so the area grows before
  // `bounds` is taken from it. The selection phase keeps the plain area.
  if (renders) layer_.symbology.ExpandRegionForSymbols(display_, area);
  const auto bounds = Get(area, &IGeometry::get_Envelope);

  // Called for its effect on the renderer as well. When export records are wanted, the renderer
  // has to draw, so the shapefile path is left out.
  const bool exports = AttachExport();
  bool drawn = false;
  if (geography && !exports) RETURN_IF_FAILED(TryShapefile(bounds, drawn));
  if (drawn) {
    // Puts the display's reference scale back now, before the hooks run, and not at the end of the
    // function.
    scaling.reset();
    layer_.properties.SetDrawingPropertiesChanged(false);
    CallExtensions(&ILayerExtensionDraw::AfterDraw);
    return S_OK;
  }

  const bool selects = phase_ == quorDrawPhase::Selection && layer_.selection_set;
  if (renders && renderer_) {
    // Ends the phase before the hooks, and before the mark of changed drawing properties is
    // cleared.
    if (!RendererHasWork()) return S_OK;
    RETURN_IF_FAILED(DrawFeatures(bounds));
  } else if (selects) {
    DrawSelectionIn(area);
  }
  // One level of several does not end the geography.
  if (geography ? layer_.drawing.MapLevel() == kAllDrawLevels : renders || selects) {
    // Annotation gets here even without a renderer, the selection phase only with a selection set.
    CallExtensions(&ILayerExtensionDraw::AfterDraw);
  }
  layer_.properties.SetDrawingPropertiesChanged(false);
  return S_OK;
}

HRESULT DrawPass::TryShapefile(IEnvelope* area, bool& drawn) const {
  constexpr DWORD kSlowMilliseconds = 2000;
  // S_OK with `drawn` still false sends Run on to the renderer. The direct path knows neither
  // levels nor masks.
  if (gathers_features_ || layer_.drawing.UsesSymbolLevels() || layer_.drawing.DrawsAsMask()) return S_OK;
  if (layer_.drawing.MaskingController()) return S_OK;  // The direct path never asks it to mask.
  const DWORD start = GetTickCount();
  RETURN_IF_FAILED(DrawShapefileFast(layer_, area, display_, cancel_, drawn));
  // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x100 it gives
  // 0x200, or 512 milliseconds.
  const DWORD elapsed = GetTickCount() - start;
  Services().WriteDebugText(elapsed < kSlowMilliseconds ? String{}
                                                        : String::Format(L"***TIMING %s@%d\n", L"DrawTime", elapsed));
  return S_OK;
}

// The features.

bool DrawPass::RendererHasWork() const {
  if (!Get(renderer_, &IFeatureRenderer::get_RenderPhase, phase_)) return false;
  const LONG level = layer_.drawing.MapLevel();
  // Levels matter to the geography alone. At map level 3 the renderer must list a level 3, while a
  // negative map level asks for no particular one.
  return phase_ != quorDrawPhase::Geography || level < 0 || LevelsOf(As<ILevelRenderer>(renderer_)).contains(level);
}

template <class Draw>
HRESULT DrawPass::InExportGroup(bool wanted, Draw draw) {
  // The order of the tests matters: the generator is created only once groups are known to be
  // wanted and exported.
  const bool grouped =
      wanted && Get(layer_.drawing.ExportOptions(), &IExportOptions::get_ExportGroups) && AttachExportInfoGenerator();
  if (grouped) generator_->BeginGroup(display_, nullptr);
  // The result is kept rather than returned at once, so that a group is closed after a failed draw
  // too.
  const HRESULT result = draw();
  if (grouped) generator_->EndGroup(display_);
  return result;
}

HRESULT DrawPass::DrawFeatures(IEnvelope* area) {
  const auto filter = CreateTimedFilter();
  if (!filter) return S_OK;
  // Comes before the renderer's PrepareFilter because it sets the whole field list; run later, it
  // would wipe out fields that the renderer had added.
  PrepareDrawFilter(filter, area);
  // Set on each draw, with null for an empty set, so that the renderer does not keep an earlier
  // one.
  renderer_->putref_ExclusionSet(layer_.drawing.ExcludedIds());
  layer_.definition.CombineWhereClause(filter, time_, time_relation_);
  // A renderer that cannot prepare the filter still draws what it can.
  renderer_->PrepareFilter(queried_class_, filter);
  SetFilterResolution(filter);

  ComPtr<IFeatureCursor> cursor;
  RETURN_IF_FAILED(OpenLoggedCursor(filter, layer_.drawing.Stopwatch(), cursor));
  if (phase_ == quorDrawPhase::Geography) return DrawLevels(filter, cursor);
  return InExportGroup(true, [&] { return renderer_->Draw(cursor, phase_, display_, cancel_); });
}

HRESULT DrawPass::DrawLevels(IQueryFilter* filter, ComPtr<IFeatureCursor>& cursor) {
  const Drawing& drawing = layer_.drawing;
  const auto level_renderer = As<ILevelRenderer>(renderer_);
  const bool draws_each_level = level_renderer && drawing.UsesSymbolLevels() && drawing.MapLevel() == kAllDrawLevels;
  // With renderer levels 0, 2 and 5 and all levels to be drawn, the set holds these three, drawn
  // in rising order. With map level 2 it holds only 2. Without symbol levels it holds the map
  // level as it is, so the loop below runs at least once in that case.
  const std::set<LONG> levels = draws_each_level ? LevelsOf(level_renderer) : std::set<LONG>{drawing.MapLevel()};

  display_->putref_Filter(layer_.effects.Transparency().filter);
  // The display outlives the pass, so its filter is removed on each way out, the early returns in
  // the loop included.
  const ScopeExit remove_filter{[&] { display_->putref_Filter(nullptr); }};
  for (const LONG level : levels) {
    // The first level reads the cursor that DrawFeatures opened. That cursor has then been read
    // through, so each further level runs the query again, with a stopwatch of its own.
    if (level != *levels.begin()) {
      RETURN_IF_FAILED(OpenLoggedCursor(filter, Create<IDrawTimer>(CLSID_Stopwatch), cursor));
    }
    if (level_renderer) level_renderer->put_CurrentDrawLevel(level);
    VARIANT_BOOL keep_going = VARIANT_TRUE;
    // A single map level drawn without symbol levels gets no group markers.
    const bool grouped = drawing.UsesSymbolLevels() || level == kAllDrawLevels;
    RETURN_IF_FAILED(InExportGroup(grouped, [&] { return DrawLevel(level, cursor, keep_going); }));
    // Only a masking controller can clear the flag, and it is looked at after the level has been
    // drawn: the level in hand is still finished, the later ones are left out.
    if (!keep_going) break;
  }
  return S_OK;
}

HRESULT DrawPass::DrawLevel(LONG level, IFeatureCursor* cursor, VARIANT_BOOL& keep_going) const {
  // Drawing as a mask takes the place of the renderer, and no masking controller is asked.
  if (layer_.drawing.DrawsAsMask()) return DrawMaskPath(cursor, display_, cancel_, layer_.drawing.ExclusionSet());
  // The masking is brought up to date first, since the features of this level are drawn under it.
  if (const auto controller = layer_.drawing.MaskingController()) {
    controller->UpdateLevelMasking(layer_.AsLayer(), display_, layer_.georeference.SpatialReference(), cancel_,
                                   &keep_going, level);
  }
  return renderer_->Draw(cursor, phase_, display_, cancel_);
}

void DrawPass::DrawSelectionIn(IGeometry* area) const {
  const auto filter = Create<ISpatialQueryFilter>(CLSID_SpatialQueryFilter);
  if (!filter) return;
  PrepareDrawFilter(filter, area);
  SetFilterResolution(filter);
  // A selection that cannot be drawn does not spoil the map.
  DrawSelection(layer_, cancel_, display_, filter, queried_class_);
}

// The query.

ComPtr<ISpatialQueryFilter> DrawPass::CreateTimedFilter() const {
  // `display_time_` is set only for a layer with time fields. If its source does not filter by
  // time itself, a plain spatial filter is used and the time goes into the where clause.
  if (!display_time_ || !layer_.binding.SourceFiltersByTime()) {
    return Create<ISpatialQueryFilter>(CLSID_SpatialQueryFilter);
  }
  auto filter = Create<ISpatialQueryFilter>(CLSID_TimeQueryFilter);
  PassOn(filter, &IQueryFilterTime::putref_TimeValue, display_time_);
  return filter;
}

void DrawPass::PrepareDrawFilter(ISpatialQueryFilter* filter, IGeometry* area) const {
  const BString shape_field{Get(queried_class_, &IFeatureClass::get_GeometryFieldName)};
  String field_list = shape_field;
  AppendClassExtensionFields(field_list);
  filter->putref_FieldSpatialReference(shape_field, layer_.georeference.SpatialReference());
  filter->put_FieldList(BString{field_list});

  // A picture may hold a few features too many; a gathering may not.
  const auto extent = gathers_features_ ? ExtentInside(area, &layer_.georeference) : nullptr;
  // When a gathering's area holds the whole layer, the quick index test is enough, with the
  // layer's extent as geometry. Otherwise the envelopes are compared.
  filter->put_SpatialRelation(gathers_features_ && !extent ? quorSpatialRelation::EnvelopeIntersects
                                                           : quorSpatialRelation::IndexIntersects);
  filter->putref_Geometry(extent ? extent.Get() : area);
  filter->put_GeometryField(shape_field);
  filter->put_SearchOption(layer_.definition.FilterOption());
}

void DrawPass::AppendClassExtensionFields(String& field_list) const {
  for (const auto& field :
       ListFields(Get(layer_.symbology.ClassExtension(), &IClassExtensionDraw::get_RequiredFields))) {
    // Each name follows a comma, as the list already starts with the shape field: "Shape" with
    // fields A and B becomes "Shape,A,B".
    field_list += L"," + Get(field, &IField::get_Name);
  }
}

void DrawPass::SetFilterResolution(IQueryFilter* filter) const {
  // Gathered features are wanted in full detail, so no resolution is set for them.
  const auto detail = gathers_features_ ? nullptr : As<IQueryFilterResolution>(filter);
  if (!detail) return;
  // The length of one pixel, so the source may leave out detail too fine to be seen.
  detail->put_Resolution(GetPixelLength(Get(display_, &IDisplay::get_DisplayTransformation),
                                        layer_.georeference.SpatialReference(),
                                        Get(As<IGeoDataset>(queried_class_), &IGeoDataset::get_SpatialReference), 1));
}

HRESULT DrawPass::OpenLoggedCursor(IQueryFilter* filter, IUnknown* stopwatch, ComPtr<IFeatureCursor>& cursor) const {
  constexpr LONG kQueryCode = 103021;
  const ServerLogger logger;
  const bool logs = logger.WillLog(ServerLogger::kDrawLevel);
  // Without logging the timer gets null and nothing is measured.
  QueryTimer timer{logs ? stopwatch : nullptr};
  const HRESULT result = OpenSortedDrawCursor(layer_, filter, cursor, queried_class_, phase_, cancel_);
  if (logs) {
    // Written before the result is returned, so a failed query is logged too. The time covers
    // opening the cursor, not reading its rows.
    logger.LogMessage(ServerLogger::kDrawLevel, kDrawLogSource, kQueryCode, timer.Read(),
                      Text(StringId::ExecutingQuery));
  }
  return result;
}

// Export information.

bool DrawPass::AttachExport() {
  // Both options are asked, whatever the first answers.
  IExportOptions* options = layer_.drawing.ExportOptions();
  const bool attributes = Get(options, &IExportOptions::get_ExportAttributes);
  const bool hyperlinks = Get(options, &IExportOptions::get_ExportHyperlinks);
  // A renderer without export support gets no generator, and the answer false leaves the shapefile
  // path open.
  const auto support = (attributes || hyperlinks) ? As<IExportSupport>(renderer_) : nullptr;
  if (!support) return false;
  support->putref_ExportInfo(As<IFeatureExportInfoGenerator>(AttachExportInfoGenerator()));
  return true;
}

IExportInfoGenerator* DrawPass::AttachExportInfoGenerator() {
  // One generator serves both the records and the groups of a pass. It gets the layer when it is
  // made, and the destructor takes the layer away again.
  if (!generator_) {
    generator_ = Create<IExportInfoGenerator>(CLSID_ExportInfoGenerator);
    GiveLayerTo(generator_, layer_.Inner());
  }
  return generator_;
}

}  // namespace quor::plotra::corvel
