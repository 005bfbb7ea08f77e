#pragma once

#include <memory>
#include <vector>

#include "plotra/group_layer.h"
#include "plotra/layer_drawing.h"
#include "qvcore/object.h"

namespace quor {

/// The mix-in of a layer that masks its children: it cuts the masks out of the display's clip region while a masked
/// child draws.
class LayerMasking : public Implements<ILayerMasking, ILevelMasking, ILevelMaskingController, ILayerMaskingAdmin> {
 public:
  // ILayerMasking
  HRESULT put_UseMasking(VARIANT_BOOL use) override { return Store(use_masking_, use); }
  HRESULT get_UseMasking(VARIANT_BOOL* use) override { return Answer(use, use_masking_); }
  HRESULT put_MaskingLayers(ILayer* layer, IArray* masks) override;
  HRESULT get_MaskingLayers(ILayer* layer, IArray** masks) override;
  HRESULT ClearMasking(ILayer* layer) override;
  HRESULT get_MaskedLayers(IArray** layers) override;

  // ILevelMasking
  HRESULT put_LevelMasking(ILayer* layer, ILayer* mask, VARIANT levels) override;
  HRESULT get_LevelMasking(ILayer* layer, ILayer* mask, VARIANT* levels) override;

  // ILevelMaskingController
  HRESULT UpdateLevelMasking(ILayer* layer, IDisplay* display, ISpatialReference* reference, ITrackCancel* cancel,
                             VARIANT_BOOL* keep_going, LONG level) override;

  // ILayerMaskingAdmin
  HRESULT IsLayerMasked(ILayer* layer, VARIANT_BOOL* masked) override;

  /// Prepares the display for drawing `layer`. When it answers true, CleanupMasking must follow the draw. A cancel
  /// clears `keep_going`.
  bool MaskLayer(ILayer* layer, IDisplay* display, ISpatialReference* reference, ITrackCancel* cancel,
                 VARIANT_BOOL& keep_going);
  void CleanupMasking(ILayer* layer);

  /// Takes `mask` off every layer.
  void RemoveMaskingLayer(ILayer* mask);
  void ClearMaskingLayers() { pairs_.clear(); }

 protected:
  LayerMasking();
  ~LayerMasking();

 private:
  class SavedClip;

  struct Pair {
    ComPtr<ILayer> layer;
    ComPtr<ILayer> mask;
    std::vector<LONG> levels;  // empty: all
  };

  std::vector<Pair> PairsOf(ILayer* layer) const;
  Pair* FindPair(ILayer* layer, ILayer* mask);

  VARIANT_BOOL use_masking_ = VARIANT_FALSE;
  std::vector<Pair> pairs_;
  std::unique_ptr<SavedClip> unmasked_clip_;  // between MaskLayer and CleanupMasking
};

}  // namespace quor
