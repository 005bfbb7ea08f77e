#pragma once

#include "orlan/legend.h"
#include "plotra/layer_drawing.h"
#include "qvcore/object.h"

namespace quor {

/// The mix-in of a layer that counts the visible features of its legend classes. It puts the layer's renderers into
/// counting mode, and draws the layer.
class DynamicLegendLayer : public Implements<IDynamicLegendLayer> {
 public:
  HRESULT get_UpdatePending(VARIANT_BOOL* pending) override { return Answer(pending, update_pending_); }
  HRESULT SetUpdatePending() override { return Store(update_pending_, true); }
  HRESULT UpdateCounts(LONG mode, IDisplay* display, IGeometry* area, ITrackCancel* cancel) override;

  /// The count that is running, for a layer that can draw without its renderer.
  const LegendCounter& Counter() const { return counter_; }

 protected:
  /// The layer makes the object that the counts are made with, in its place among the objects that it makes.
  void SetCountingObject(ComPtr<IPolygon> object) { counter_ = LegendCounter{std::move(object)}; }

 private:
  /// The layer's non-delegating unknown: an object that aggregates it may hide what a count needs.
  virtual IUnknown* CountedLayer() = 0;

  bool update_pending_ = true;
  LegendCounter counter_{nullptr};
};

}  // namespace quor
