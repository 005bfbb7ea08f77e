/*
 * Answers what lies at a place, either as a list of identify results or as the text of one map
 * tip. An identify first offers the place to the renderer; only when that leaves the search to the
 * layer is a filter built and run, and the features found are wrapped in result objects. A tip
 * searches a small square around the point, measures the distance to each candidate and takes the
 * nearest. Both search through the layer's definition, and both answer S_FALSE before any search
 * when the layer has no class.
 */
#include "corvel/identification.h"

#include "corvel/corvel.h"
#include "orlan/dataset_helpers.h"
#include "orlan/features.h"
#include "qvcore/category.h"

namespace quor::plotra::corvel {
namespace {

/// A tip must come at once, however crowded the place.
constexpr int kMostTipCandidates = 101;
/// In tolerances.
constexpr double kTipReach = 3;

/// The nearest of the first features that is nearer than `reach`, if there is one, and its value at `index`.
HRESULT FindNearest(IFeatureCursor* cursor, IProximityOperator* point, double reach, LONG index,
                    ComPtr<IFeature>& nearest, Variant& value) {
  // Counts each fetched feature, even one without a shape, so the fetch ends after the 101st at
  // the latest. The result is then that of the last fetch, S_OK.
  int seen = 0;
  return ForEachFetched(cursor, [&](IFeature* feature) {
    const auto shape = GetShape(feature);
    double distance = 0;
    // Strictly nearer, so of two features at the same distance the first one fetched stays. With a
    // tolerance of 2 the reach starts at 6; a feature at 1.5 is taken and lowers it to 1.5, and
    // one at 2 is then passed over.
    if (shape && SUCCEEDED(point->ReturnDistance(shape, &distance)) && distance < reach) {
      reach = distance;
      // Read together with each new nearest, so that both belong to the same row. The index may be
      // negative; GetTipText uses the value only when it is not.
      value = Get(feature, &IRow::get_Value, index);
      nearest = feature;
    }
    return ++seen < kMostTipCandidates;
  });
}

}  // namespace

ComPtr<IEnvelope> SquareAround(double x, double y, double tolerance) {
  const auto square = Create<IEnvelope>(CLSID_Envelope);
  // With x = 10, y = 20 and a tolerance of 2 the corners are (8, 18) and (12, 22). The square has
  // no spatial reference yet; SearchNearPoint sets it before the search.
  if (square) square->PutCoords(x - tolerance, y - tolerance, x + tolerance, y + tolerance);
  return square;
}

ComPtr<ITimeValue> QueryTimeOf(IDisplay* display) {
  return Get(As<ISelectionTimeDisplay>(display), &ISelectionTimeDisplay::get_TimeValue);
}

// Searches.

bool Identification::PlaceGeometryField(ISpatialQueryFilter* filter) const {
  IFeatureClass* shown = layer_.binding.ShownClass();
  if (!shown) return false;
  const BString shape_field{Get(shown, &IFeatureClass::get_GeometryFieldName)};
  filter->put_GeometryField(shape_field);
  filter->putref_FieldSpatialReference(shape_field, layer_.georeference.SpatialReference());
  return true;
}

ComPtr<ISpatialQueryFilter> Identification::MakeAreaFilter(REFCLSID filter_class, IGeometry* geometry) const {
  const auto filter = Create<ISpatialQueryFilter>(filter_class);
  // The shown class is checked here, which is why the answer of PlaceGeometryField can be ignored
  // below.
  if (!filter || !layer_.binding.ShownClass()) return nullptr;
  filter->put_SpatialRelation(quorSpatialRelation::Intersects);
  filter->putref_Geometry(geometry);
  PlaceGeometryField(filter);
  return filter;
}

// The time comes before the geometry field here.
ComPtr<ISpatialQueryFilter> Identification::BuildIdentifyFilter(IDisplay* display, IGeometry* geometry) const {
  const auto filter = Create<ISpatialQueryFilter>(CLSID_TimeQueryFilter);
  if (!filter || !layer_.binding.ShownClass()) return nullptr;
  filter->put_SpatialRelation(quorSpatialRelation::Intersects);
  filter->putref_Geometry(geometry);
  // Time narrows the search only when the layer uses it and the display gives one. The value then
  // goes to the filter itself and to the layer's own time settings.
  if (const auto time = layer_.timing.UsesTime() ? QueryTimeOf(display) : nullptr) {
    PassOn(filter, &IQueryFilterTime::putref_TimeValue, time);
    layer_.timing.PrepareTimeFilter(time, filter);
  }
  PlaceGeometryField(filter);
  return filter;
}

void Identification::LetOuterRestrict(IQueryFilter* filter) const {
  // The controlling object may narrow the filter further; one without IInteractiveSearch leaves it
  // as it is. This has to come before the search, as the cursor is opened with the filter.
  if (const auto outer = As<IInteractiveSearch>(layer_.Controlling())) outer->PrepareSearchFilter(filter);
}

HRESULT Identification::Search(IQueryFilter* filter, IFeatureCursor** cursor) const {
  const HRESULT result = layer_.definition.SearchDisplayFeatures(filter, VARIANT_FALSE, cursor);
  // A success without a cursor becomes E_FAIL, so callers may use the cursor after any success.
  // IdentifyFeatures does not come through here, because it takes a missing cursor as nothing
  // found.
  return FAILED(result) || *cursor ? result : E_FAIL;
}

HRESULT Identification::FindFeatureByQuery(IGeometry* geometry, ITimeValue* time, IFeatureCursor** cursor) {
  if (!geometry || !cursor) return E_INVALIDARG;
  const auto filter = MakeAreaFilter(CLSID_SpatialQueryFilter, geometry);
  if (!filter) return E_FAIL;
  LetOuterRestrict(filter);
  if (time) layer_.timing.PrepareTimeFilter(time, filter);
  return Search(filter, cursor);
}

HRESULT Identification::SearchNearPoint(double x, double y, double tolerance, ITimeValue* time,
                                        IFeatureCursor** cursor) const {
  const auto filter = Create<ISpatialQueryFilter>(CLSID_SpatialQueryFilter);
  if (!filter || !layer_.binding.ShownClass()) return E_FAIL;
  filter->put_SpatialRelation(quorSpatialRelation::Intersects);
  const auto square = SquareAround(x, y, tolerance);
  if (!square) return E_FAIL;
  // The point is taken to be in the layer's coordinates, the same in which PlaceGeometryField asks
  // for the shapes.
  square->putref_SpatialReference(layer_.georeference.SpatialReference());
  filter->putref_Geometry(square);
  PlaceGeometryField(filter);
  if (time) layer_.timing.PrepareTimeFilter(time, filter);
  return Search(filter, cursor);
}

// Identify.

HRESULT Identification::ShowIdentifyResults(IDisplay* display, IGeometry* geometry, ITrackCancel* cancel,
                                            IArray** results) try {
  RETURN_IF_NULL(results);
  *results = nullptr;
  if (!layer_.binding.Class()) return S_FALSE;
  // Any value ends the identify here, S_FALSE and failures included. Only an empty answer leads on
  // to the layer's own search.
  if (const auto result = IdentifyByRenderer(display, geometry, cancel, results)) return *result;
  // Choosing walks a whole category of classes, so it is done once and kept. It comes after the
  // renderer, whose results do not need it.
  if (handler_ == CLSID{}) handler_ = ChooseHandler();
  const auto filter = BuildIdentifyFilter(display, geometry);
  return filter ? IdentifyFeatures(filter, cancel, results) : E_FAIL;
}
CATCH_RETURN()

/// Nothing when the renderer leaves the search to the layer.
std::optional<HRESULT> Identification::IdentifyByRenderer(IDisplay* display, IGeometry* geometry, ITrackCancel* cancel,
                                                          IArray** results) const {
  const ComPtr<IFeatureRenderer> renderer = layer_.symbology.Renderer();
  ComPtr<IArray> found;
  HRESULT result = S_FALSE;
  // A renderer that identifies on a display gets the whole filter, the plain kind only the
  // geometry. Without a display only the plain kind is tried.
  if (const auto on_display = display ? As<IRendererIdentify>(renderer) : nullptr) {
    result =
        on_display->Identify(layer_.AsLayer(), BuildIdentifyFilter(display, geometry), display, cancel, found.Put());
  } else if (const auto plain = As<IIdentify>(renderer)) {
    result = plain->Identify(geometry, found.Put());
  } else {
    return std::nullopt;
  }
  // From a partial renderer S_FALSE means that the layer should search too. From any other it is
  // the final answer, and the next line returns it.
  if (result == S_FALSE && Is<IPartialIdentifyRenderer>(renderer)) return std::nullopt;
  if (result != S_OK) return result;

  // Asking is how a result learns its layer.
  for (LONG i = 0, count = Get(found, &IArray::get_Count); i < count; ++i) {
    Get(As<IIdentifyObj>(Get(found, &IArray::get_Element, i)), &IIdentifyObj::CanIdentify, layer_.AsLayer());
  }
  return Answer(results, found);
}

HRESULT Identification::IdentifyFeatures(IQueryFilter* filter, ITrackCancel* cancel, IArray** results) const {
  const auto workspace = cancel ? As<IWorkspaceCancel>(WorkspaceOf(layer_.binding.Class())) : nullptr;
  if (workspace) workspace->putref_TrackCancel(cancel);
  // Covers the early returns below as well, so the workspace does not go on holding the caller's
  // tracker after the call.
  const ScopeExit take_back{[&] {
    if (workspace) workspace->putref_TrackCancel(nullptr);
  }};

  LetOuterRestrict(filter);
  ComPtr<IFeatureCursor> cursor;
  RETURN_IF_FAILED(layer_.definition.SearchDisplayFeatures(filter, VARIANT_FALSE, cursor.Put()));
  if (!cursor) return S_FALSE;
  ComPtr<IArray> found;
  RETURN_IF_FAILED(QvCreateInstance(CLSID_Array, found));
  LONG count = 0;
  const HRESULT fetched = ForEachFetched(cursor, [&](IFeature* feature) {
    const auto result = MakeResult(feature);
    // A feature that gets no result object is passed over, and the search goes on.
    if (!result) return true;
    found->Add(result);
    ++count;
    VARIANT_BOOL go_on = VARIANT_TRUE;
    // Asked after the result was added, so a cancel keeps the feature just found.
    if (cancel) cancel->Continue(&go_on);
    return go_on != VARIANT_FALSE;
  });
  // A workspace may end a cancelled search with a failure. What was found until then still counts.
  if (FAILED(fetched) && !IsCancelled(cancel)) return fetched;
  // A search cancelled after two features answers with those two. With none the caller's pointer
  // stays null, as ShowIdentifyResults set it.
  return count > 0 ? Answer(results, found) : S_FALSE;
}

CLSID Identification::ChooseHandler() const {
  CLSID chosen = CLSID_SimpleIdentifyObject;
  CategoryMgr category{CATID_IdentifyObjects};
  CLSID class_id{};
  while (const auto candidate = category.CreateNext<IIdentifyObj>(&class_id)) {
    // A candidate must accept this layer and also be able to take a feature, since MakeResult
    // hands it one.
    if (!Get(candidate, &IIdentifyObj::CanIdentify, layer_.AsLayer()) || !Is<IFeatureIdentifyObj>(candidate)) continue;
    chosen = class_id;
    // The general class is only held while the walk goes on, and the first other class that fits
    // replaces it and ends the walk. If nothing fits, the simple class remains.
    if (chosen != CLSID_GeneralIdentifyObject) break;
  }
  return chosen;
}

ComPtr<IIdentifyObj> Identification::MakeResult(IFeature* feature) const {
  auto holder = Create<IFeatureIdentifyObj>(handler_);
  // The simple class steps in for this feature only; handler_ keeps its value, and the next
  // feature tries it again.
  if (!Is<IIdentifyObj>(holder)) holder = Create<IFeatureIdentifyObj>(CLSID_SimpleIdentifyObject);
  const auto result = As<IIdentifyObj>(holder);
  // Comes before the feature is put, so that the result knows its layer by then. A refusal gives
  // null, which IdentifyFeatures skips.
  if (!Get(result, &IIdentifyObj::CanIdentify, layer_.AsLayer())) return nullptr;
  holder->putref_Feature(feature);
  return result;
}

// Map tips.

HRESULT Identification::GetTipText(IDisplay* display, double x, double y, double tolerance, BSTR* text) try {
  RETURN_IF_NULL(text);
  *text = nullptr;
  if (!layer_.properties.Settings().show_tips || !layer_.binding.Class() || layer_.drawing.InProgress()) return S_FALSE;
  const auto time = layer_.timing.UsesDisplayTime() ? QueryTimeOf(display) : nullptr;
  ComPtr<IFeatureCursor> cursor;
  RETURN_IF_FAILED(SearchNearPoint(x, y, tolerance, time, cursor.Put()));

  const auto point = Create<IPoint>(CLSID_Point);
  const auto proximity = As<IProximityOperator>(point);
  if (!proximity) return E_FAIL;
  point->PutCoords(x, y);
  // Sought in the shown class, because the rows that the search gives are its rows.
  const LONG index = FindFieldIn(layer_.binding.ShownClass(), layer_.display_text.DisplayField());
  ComPtr<IFeature> nearest;
  Variant value;
  RETURN_IF_FAILED(FindNearest(cursor, proximity, kTipReach * tolerance, index, nearest, value));
  // Nothing near is a success with a null text; S_FALSE is for a layer that did not search at all.
  if (!nearest) return S_OK;
  if (layer_.display_expression) {
    layer_.display_text.FindDisplayString(nearest, text);
  } else if (index >= 0) {  // a display field that the class has lost gives no tip, not an empty one
    layer_.display_text.ValueText(nearest, index, value, text);
  }
  return S_OK;
}
CATCH_RETURN()

}  // namespace quor::plotra::corvel
