// The pop-ups of the features at a place.
#include "corvel/corvel.h"
#include "orlan/features.h"
#include "orlan/html_popup_info_helper.h"
#include "qvcore/clone.h"

namespace quor::plotra::corvel {
namespace {

using HTMLPopupInfoHelper::HTMLIdentifyProperties;

/// A scale of 0 is unknown, and a limit of 0 is none.
bool ShowsAtScale(const LayerSettings& layer, double scale) {
  if (scale == 0) return true;
  // The larger number is the smaller scale. With a maximum of 1000 and a minimum of 50000, a scale
  // of 25000 shows while 500 and 60000 do not; with a minimum of 0, 60000 shows too.
  return scale >= layer.maximum_scale && (layer.minimum_scale == 0 || scale <= layer.minimum_scale);
}

}  // namespace

// Hands out the array only when the whole walk succeeds. An empty array means that nothing
// matched. The result can also be a success with no array, when the query gives no cursor, so
// callers must test both.
HRESULT Popup::FindPopupFeatures(IGeometry* geometry, LONG max_count, ITimeValue* time,
                                 ComPtr<IArray>& features) const {
  features.Reset();
  // Project changes a geometry in place, so the work is done on a copy and the caller's shape
  // keeps its coordinates.
  const auto area = CloneOf(geometry);
  if (!area) return E_FAIL;
  area->Project(layer_.georeference.SpatialReference());
  ComPtr<IFeatureCursor> cursor;
  const HRESULT found = layer_.identification.FindFeatureByQuery(area, time, cursor.Put());
  if (FAILED(found) || !cursor) return found;
  ComPtr<IArray> made;
  RETURN_IF_FAILED(QvCreateInstance(CLSID_Array, made));
  // Every feature is taken as the cursor gives it, and the count is looked at only once one is in hand. A row that
  // cannot be read ends the walk like any other failure, and fails it.
  LONG count = 0;
  for (ComPtr<IFeature> feature;;) {
    const HRESULT fetched = cursor->NextFeature(feature.Put());
    if (FAILED(fetched)) return fetched;
    // With a limit of 2, the third feature is fetched, the count of 2 meets the limit, and the
    // loop ends without adding it. Unless kNoLimit is given, the array therefore never exceeds the
    // limit.
    if (fetched != S_OK || !feature || (max_count != HTMLIdentifyProperties::kNoLimit && count >= max_count)) break;
    RETURN_IF_FAILED(made->Add(feature));
    ++count;
  }
  features = made;
  return S_OK;
}

/// The first feature that the search gives, which need not be the nearest.
ComPtr<IFeature> Popup::FindPopupFeatureAtPoint(IPoint* point, double tolerance) const {
  const auto copy = CloneOf(point);
  if (!copy) return nullptr;
  double x = 0;
  double y = 0;
  copy->QueryCoords(&x, &y);
  // The tolerance is applied to the point's coordinates as they were given, before any projection,
  // so it is in their units.
  const auto square = SquareAround(x, y, tolerance);
  PassOn(square, &IGeometry::Project, layer_.georeference.SpatialReference());
  ComPtr<IArray> features;
  // One feature is enough here, and no time is given to the query. A failure becomes null, so its
  // code is lost to the callers.
  if (FAILED(FindPopupFeatures(As<IGeometry>(square), 1, nullptr, features)) || !features) return nullptr;
  return Get(features, &IArray::get_Count) > 0 ? As<IFeature>(Get(features, &IArray::get_Element, 0)) : nullptr;
}

HRESULT Popup::GetPopupTextAtPoint(IPoint* point, double tolerance, BSTR* text) try {
  RETURN_IF_NULL(point, text);
  *text = nullptr;
  // Disabled and nothing found look alike to the caller: a null text and S_FALSE. When disabled,
  // the search is not run at all.
  const auto feature = enabled_ ? FindPopupFeatureAtPoint(point, tolerance) : nullptr;
  return feature ? GetPopupText(feature, text) : S_FALSE;
}
CATCH_RETURN()

HRESULT Popup::GetPopupCaptionAtPoint(IPoint* point, double tolerance, BSTR* text) try {
  RETURN_IF_NULL(point, text);
  // A disabled pop-up or a null display value leaves the caller's text as it was.
  if (!enabled_) return S_OK;
  const auto feature = FindPopupFeatureAtPoint(point, tolerance);
  if (!feature) {
    *text = nullptr;
    // No feature is a failure here, whereas GetPopupTextAtPoint answers S_FALSE for the same case.
    return E_FAIL;
  }
  // In the Link style the caption is the link itself, so caption and text are the same for one
  // feature.
  if (style_ == quorPopupStyle::Link) return GetPopupText(feature, text);
  return layer_.display_text.DisplayFieldText(feature, text);
}
CATCH_RETURN()

HRESULT Popup::GetPopupTexts(IDisplay* display, IGeometry* geometry, IPropertySet* options, IStringArray** captions,
                             IStringArray** texts) try {
  RETURN_IF_NULL(geometry, captions, texts);
  *captions = nullptr;
  *texts = nullptr;
  // A disabled pop-up and a display without a transformation both end in S_FALSE with the two
  // arrays null. The scale check below needs the transformation, so it comes first.
  const auto transformation = enabled_ ? Get(display, &IDisplay::get_DisplayTransformation) : nullptr;
  if (!transformation) return S_FALSE;
  const double scale = Get(transformation, &IDisplayTransformation::get_MapScale);
  if (!ShowsAtScale(layer_.properties.Settings(), scale)) return S_FALSE;

  ComPtr<IArray> features;
  const LONG max_count = HTMLIdentifyProperties{options}.GetMaxCount();
  const HRESULT found = FindPopupFeatures(geometry, max_count, QueryTimeOf(display), features);
  // Passes on a success without an array as well; the caller then sees that code with both results
  // still null.
  if (FAILED(found) || !features) return found;
  return CollectPopupTexts(features, options, captions, texts);
}
CATCH_RETURN()

HRESULT Popup::CollectPopupTexts(IArray* features, IPropertySet* options, IStringArray** captions,
                                 IStringArray** texts) {
  // Both arrays are built locally and handed over only at the end, so a failure on the way leaves
  // the caller's pointers null and the arrays are released.
  ComPtr<IStringArray> all_captions;
  ComPtr<IStringArray> all_texts;
  RETURN_IF_FAILED(QvCreateInstance(CLSID_StringArray, all_captions));
  RETURN_IF_FAILED(QvCreateInstance(CLSID_StringArray, all_texts));
  for (LONG i = 0, count = Get(features, &IArray::get_Count); i < count; ++i) {
    const auto feature = As<IFeature>(Get(features, &IArray::get_Element, i));
    if (!feature) continue;
    BString caption;
    BString text;
    // A feature that fails on its caption or its text is skipped, and nothing is added until both
    // are in hand, which keeps the arrays in step. If the second of three features fails, both
    // arrays hold two entries and index 1 is the third feature. Positions therefore need not match
    // those in the features array.
    if (FAILED(layer_.display_text.DisplayFieldText(feature, caption.Put()))) continue;
    if (FAILED(GetPopupTextWithOptions(feature, options, text.Put()))) continue;
    RETURN_IF_FAILED(all_captions->Add(caption));
    RETURN_IF_FAILED(all_texts->Add(text));
  }
  *captions = all_captions.Detach();
  *texts = all_texts.Detach();
  return S_OK;
}

}  // namespace quor::plotra::corvel
