#pragma once

#include "corvel/facet.h"
#include "orlan/layer_base.h"
#include "plotra/class_ids.h"
#include "plotra/feature_id_set.h"

namespace quor::plotra::corvel {

/// Draws the layer, one phase at a time.
class Drawing final : public CorvelFacet<SymbolLevelFlags> {
 public:
  using CorvelFacet::CorvelFacet;

  bool InProgress() const { return in_progress_; }

  // The layer's main interfaces hand these on.
  HRESULT Draw(quorDrawPhase, IDisplay*, ITrackCancel*) { return S_OK; }  // PENDING corvel-draw
  HRESULT put_CurrentMapLevel(LONG level) { return Store(map_level_, level); }
  HRESULT get_ExclusionSet(IFeatureIDSet** ids) { return Answer(ids, exclusion_set_); }
  HRESULT putref_ExclusionSet(IFeatureIDSet* ids) { return Store(exclusion_set_, ids); }

 private:
  friend Persistence;

  bool in_progress_ = false;
  LONG map_level_ = kAllDrawLevels;
  ComPtr<IFeatureIDSet> exclusion_set_ = Create<IFeatureIDSet>(CLSID_FeatureIDSet);
};

}  // namespace quor::plotra::corvel
