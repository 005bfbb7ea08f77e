/*
 * Turns annotation features into text elements, either gathered in one call or handed out one at a
 * time from a held cursor. Both ways begin with Prepare, which sets the display and mode and makes
 * the filter, and go on through Next, which skips features that give no element. Barriers are the
 * outlines of a gathered set.
 */
#include "covanno/generation.h"

#include "covanno/element_builder.h"
#include "orlan/barriers.h"
#include "orlan/features.h"
#include "plotra/layer_selection.h"
#include "qvcore/enumerator.h"

namespace quor::plotra::covanno {

// The remembered display and the layer's measurements change together, so that elements are sized
// for the display that CurrentDisplay returns.
void Generation::UseDisplay(IDisplay* display) {
  display_ = display;
  layer_.space.MeasureOn(display);
}

HRESULT Generation::CollectTextElements(IGeometry* extent, IDisplay* display, ITrackCancel* cancel,
                                        VARIANT_BOOL element_properties, IEnumElement** elements) try {
  RETURN_IF_FAILED(Answer(elements, nullptr));
  ComPtr<IQueryFilter> filter;
  // No held cursor is passed, so runs begun by the Start methods keep their place, though the
  // display and mode change under them.
  RETURN_IF_FAILED(Prepare(extent, display, VARIANT_FALSE, element_properties, nullptr, filter));
  auto cursor = Get(layer_.inner.corvel, &ICorvel::Search, filter, VARIANT_TRUE);
  if (!cursor) return E_FAIL;
  if (IsCancelled(cancel)) return S_OK;

  std::vector<ComPtr<IElement>> collected;
  ComPtr<IFeature> feature;
  ComPtr<IElement> element;
  do {
    // The end of the cursor is no failure: it leaves `element` null, which stops the loop. A
    // cancel midway still answers with what was collected.
    RETURN_IF_FAILED(Next(cursor, feature.Put(), element.Put()));
    if (element) collected.push_back(element);
  } while (element && !IsCancelled(cancel));
  return AnswerEnumerator(elements, collected);
}
CATCH_RETURN()

HRESULT Generation::StartElements(IGeometry* extent, IDisplay* display, VARIANT_BOOL all_fields,
                                  VARIANT_BOOL element_properties) try {
  ComPtr<IQueryFilter> filter;
  RETURN_IF_FAILED(Prepare(extent, display, all_fields, element_properties, &element_cursor_, filter));
  return layer_.inner.corvel->Search(filter, VARIANT_TRUE, element_cursor_.Put());
}
CATCH_RETURN()

HRESULT Generation::StartSelectedElements(IDisplay* display, VARIANT_BOOL all_fields,
                                          VARIANT_BOOL element_properties) try {
  ComPtr<IQueryFilter> filter;
  RETURN_IF_FAILED(Prepare(nullptr, display, all_fields, element_properties, &selection_cursor_, filter));
  const auto selection = Get(As<IFeatureSelection>(layer_.inner.unknown), &IFeatureSelection::get_SelectionSet);
  if (!selection) return E_FAIL;
  ComPtr<ICursor> rows;
  const HRESULT result = selection->Search(filter, VARIANT_TRUE, rows.Put());
  // The selection hands out plain rows, so the feature interface is asked for separately. After a
  // failed search the result is still returned.
  selection_cursor_ = As<IFeatureCursor>(rows);
  return result;
}
CATCH_RETURN()

HRESULT Generation::GetBarriers(IDisplay* display, IGeometryCollection* barriers, IGeometry* extent,
                                ITrackCancel* cancel) try {
  RETURN_IF_NULL(barriers);
  ComPtr<IEnumElement> elements;
  // An unbound layer makes this call fail in Prepare, so the result is kept until the class has
  // been checked.
  const HRESULT collected = CollectTextElements(extent, display, cancel, VARIANT_FALSE, elements.Put());
  // A layer without annotation stands in no label's way; a search that fails is another matter.
  if (!layer_.inner.Class()) return S_OK;
  RETURN_IF_FAILED(collected);
  for (const auto& element : Drain(elements)) {
    element->Activate(display);
    ComPtr<IPolygon> outline;
    RETURN_IF_FAILED(QvCreateInstance(CLSID_Polygon, outline));
    element->QueryOutline(display, outline);
    AddBarrier(barriers, outline);
    if (IsCancelled(cancel)) break;
  }
  return S_OK;
}
CATCH_RETURN()

HRESULT Generation::Prepare(IGeometry* extent, IDisplay* display, VARIANT_BOOL all_fields,
                            VARIANT_BOOL element_properties, ComPtr<IFeatureCursor>* held_cursor,
                            ComPtr<IQueryFilter>& filter) {
  const auto feature_class = layer_.inner.Class();
  if (!feature_class || !layer_.workbench.IsReady()) return E_FAIL;
  // The old run ends before the display is checked, so a start with a null display still drops it.
  // An unbound or unready layer leaves it alone.
  if (held_cursor) held_cursor->Reset();
  RETURN_IF_NULL(display);
  element_properties_ = element_properties != VARIANT_FALSE;
  UseDisplay(display);
  ComPtr<IGeometry> area = extent;
  if (!area) area = Get(As<IGeoDataset>(feature_class), &IGeoDataset::get_Extent);
  filter = layer_.binding.FilterFor(area, all_fields != VARIANT_FALSE, Binding::FilterUse::Elements);
  return filter ? S_OK : E_FAIL;
}

HRESULT Generation::Next(ComPtr<IFeatureCursor>& cursor, IFeature** feature, IElement** element) try {
  RETURN_IF_NULL(feature, element);
  *feature = nullptr;
  *element = nullptr;
  for (ComPtr<IFeature> fetched; cursor;) {
    // The end or error is reported once; with the cursor gone, later calls give S_FALSE.
    if (const HRESULT result = cursor->NextFeature(fetched.Put()); result != S_OK) {
      cursor.Reset();
      return result;
    }
    *element = BuildTextElement(layer_, fetched).Detach();
    // If the first two features give no element and the third does, one call returns the third.
    if (*element) return Answer(feature, fetched);
  }
  return S_FALSE;
}
CATCH_RETURN()

}  // namespace quor::plotra::covanno
