/*
 * Builds a layer that contains layers out of four parts: one for the children and one each for
 * extent, queries and effects. A call arrives at the group itself or, by way of FindInterface, at
 * the part that implements the interface. The parts look at the same children, and queries and
 * effects also at the same settings, so a change made through the group is seen by them at once.
 * Drawing and the stream are handled by the group, which reads the parts for them.
 */
#pragma once

#include "grouplayers/group/children.h"
#include "grouplayers/group/effects.h"
#include "grouplayers/group/extent.h"
#include "grouplayers/group/queries.h"
#include "orlan/layer_base.h"
#include "orlan/layer_extensions.h"
#include "orlan/layer_masking.h"
#include "plotra/class_ids.h"
#include "plotra/host/spatial_reference.h"
#include "plotra/host/symbol.h"
#include "plotra/host/system.h"
#include "qvcore/clone.h"
#include "qvcore/connection_point.h"
#include "resources/layer_images.h"

namespace quor::plotra {

/// Presents an ordered list of layers of any kind as one layer.
class GroupLayer final : public Object<GroupLayer, DescribedLayer<IGroupLayer2, ILayer2>, AlwaysDirty,
                                       SharedImages<ImageId::GroupSmall, ImageId::GroupLarge>, LayerExtensions,
                                       ILayerPosition, IMapLevel, SymbolLevelFlags, LayerMasking,
                                       SupportedFrom<IDocumentVersionSupportGEN>, ConnectionPointContainer> {
 public:
  static constexpr CLSID kClassID = CLSID_GroupLayer;
  static constexpr const wchar_t* kClassName = L"GroupLayer";

  GroupLayer();
  ~GroupLayer() override;

  // ILayer and ILayer2
  HRESULT get_Valid(VARIANT_BOOL* valid) override { return Answer(valid, true); }
  HRESULT get_AreaOfInterest(IEnvelope** area) override { return extent_.GetAreaOfInterest(area); }
  HRESULT put_AreaOfInterest(IEnvelope* area) override { return extent_.SetAreaOfInterest(area); }
  HRESULT get_ScaleRangeReadOnly(VARIANT_BOOL* read_only) override { return Answer(read_only, false); }
  HRESULT put_Visible(VARIANT_BOOL visible) override;
  HRESULT get_TipText(double x, double y, double tolerance, BSTR* text) override {
    return queries_.GetTipText(nullptr, x, y, tolerance, text);
  }
  // Claims all phases whatever the children support; GroupDraw::Run tests each child against the
  // phase being drawn.
  HRESULT get_SupportedDrawPhases(LONG* phases) override { return Answer(phases, kAllDrawPhases); }
  HRESULT putref_SpatialReference(ISpatialReference* reference) override;
  HRESULT Draw(quorDrawPhase phase, IDisplay* display, ITrackCancel* cancel) override;

  // IGroupLayer2
  HRESULT Add(ILayer* layer) override { return children_.Insert(layer, kAtTheEnd); }
  HRESULT Delete(ILayer* layer) override { return children_.Delete(layer, *this); }
  // Drops the masking layers too, before the children, and so is more than a call to children_.
  HRESULT Clear() override;
  HRESULT get_Expanded(VARIANT_BOOL* expanded) override { return Answer(expanded, expanded_); }
  HRESULT put_Expanded(VARIANT_BOOL expanded) override { return Store(expanded_, expanded); }
  HRESULT Insert(ILayer* layer, LONG index) override { return children_.Insert(layer, index); }
  HRESULT MoveLayer(ILayer* layer, LONG index) override { return children_.Move(layer, index); }

  // ILayerPosition
  HRESULT get_LayerWeight(double* weight) override;
  // Storing kNoLayerWeight makes the next get_LayerWeight work the weight out from the children
  // again.
  HRESULT put_LayerWeight(double weight) override { return Store(weight_, weight); }

  // IMapLevel. The stored level is not reported.
  HRESULT get_MapLevel(LONG* level) override { return Answer(level, kAllDrawLevels); }
  HRESULT put_MapLevel(LONG level) override;

  // ISymbolLevels
  HRESULT put_UseSymbolLevels(VARIANT_BOOL use) override;

  // IPersistStream
  HRESULT Load(IStream* stream) override;
  // Has to write the fields in the order in which Load reads them; a new field needs the same
  // version test on both sides.
  HRESULT Save(IStream* stream, BOOL clear_dirty) override;

 private:
  static constexpr LONG kAtTheEnd = -1;

  // The parts are separate objects, so a query for IGeoDataset, for instance, finds extent_ only
  // because it is listed here. A new part has to be added to the list.
  IUnknown* FindInterface(REFIID iid) override {
    return FindInterfaceIn(iid, *this, children_, extent_, queries_, effects_);
  }

  // Load calls these three in the order of the stream: children, settings, effects. The later two
  // run only while the reader is still good.
  void LoadChildren(StreamReader& in);
  void LoadSettings(StreamReader& in);
  void LoadEffects(StreamReader& in);
  // For streams older than the group's own filter. A group at 40 percent sets 40 on each child
  // that has effects and itself to 0, so that the value does not count twice; without children it
  // keeps the 40.
  void MoveTransparencyToChildren();
  // For those older versions a clone is written, with both transparencies combined: child 50 and
  // group 50 make 75. The child itself is not changed.
  HRESULT SaveChild(ILayer* child, const StreamWriter& out) const;

  // Must stay ahead of the other parts, which take a reference to it: members are built in this
  // order and destroyed in reverse.
  GroupChildren children_{*this};
  GroupExtent extent_{*this, children_};
  GroupQueries queries_{*this, settings_, children_};
  GroupEffects effects_{*this, settings_, children_};

  VARIANT_BOOL expanded_ = VARIANT_TRUE;
  // The starting value means "not worked out yet" and is replaced at the first get_LayerWeight.
  double weight_ = kNoLayerWeight;
  // While it holds this value, the group may sort its children by symbol level; another value
  // limits the geography phase to that level.
  LONG map_level_ = kAllDrawLevels;
  ComPtr<ISpatialReference> spatial_reference_;
  ComPtr<IDrawTimer> timer_ = As<IDrawTimer>(Create<IStopwatch>(CLSID_Stopwatch));
};

}  // namespace quor::plotra
