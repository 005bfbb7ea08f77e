#pragma once

#include "covanno/facet.h"
#include "plotra/coverage_annotation.h"
#include "plotra/host/display.h"
#include "plotra/host/table.h"
#include "plotra/renderer.h"

namespace quor::plotra::covanno {

/// The annotation as text elements, and their outlines as barriers for labels.
class Generation : public AnnotationFacet<ICoverageAnnotationSel, IBarrierProperties, IBarrierProperties2> {
 public:
  using LayerFacet::LayerFacet;

  // The last start decides these two, for runs that are under way and for writing as well.
  IDisplay* CurrentDisplay() const { return display_; }
  bool ElementPropertiesMode() const { return element_properties_; }
  void UseDisplay(IDisplay* display);

  /// S_OK and null when `cancel`, which may be null, says to stop before the first element.
  HRESULT CollectTextElements(IGeometry* extent, IDisplay* display, ITrackCancel* cancel,
                              VARIANT_BOOL element_properties, IEnumElement** elements);
  HRESULT StartElements(IGeometry* extent, IDisplay* display, VARIANT_BOOL all_fields, VARIANT_BOOL element_properties);
  HRESULT NextFeatureElement(IFeature** feature, IElement** element) { return Next(element_cursor_, feature, element); }

  // ICoverageAnnotationSel
  HRESULT StartSelectedElements(IDisplay* display, VARIANT_BOOL all_fields, VARIANT_BOOL element_properties) override;
  HRESULT NextSelectedElement(IFeature** feature, IElement** element) override {
    return Next(selection_cursor_, feature, element);
  }

  // IBarrierProperties and IBarrierProperties2
  HRESULT get_BarrierProperty(LONG* weight) override { return Answer(weight, barrier_weight_); }
  HRESULT put_BarrierProperty(LONG weight) override { return Store(barrier_weight_, weight); }
  HRESULT GetBarriers(IDisplay* display, IGeometryCollection* barriers, IGeometry* extent) override {
    return GetBarriers(display, barriers, extent, nullptr);
  }
  HRESULT GetBarriers(IDisplay* display, IGeometryCollection* barriers, IGeometry* extent,
                      ITrackCancel* cancel) override;

 private:
  friend class Persistence;

  static constexpr LONG kDefaultBarrierWeight = 3;

  /// Lets go of `held_cursor`, if given, takes over the display and the mode, and makes the filter for `extent`, or for
  /// the whole class when that is null.
  HRESULT Prepare(IGeometry* extent, IDisplay* display, VARIANT_BOOL all_fields, VARIANT_BOOL element_properties,
                  ComPtr<IFeatureCursor>* held_cursor, ComPtr<IQueryFilter>& filter);
  /// Goes on to the next feature that gives an element. Lets go of a cursor that ends or fails.
  HRESULT Next(ComPtr<IFeatureCursor>& cursor, IFeature** feature, IElement** element);

  ComPtr<IDisplay> display_;
  bool element_properties_ = false;
  ComPtr<IFeatureCursor> element_cursor_;
  ComPtr<IFeatureCursor> selection_cursor_;
  LONG barrier_weight_ = kDefaultBarrierWeight;
};

}  // namespace quor::plotra::covanno
