#pragma once

#include "orlan/layer_base.h"
#include "plotra/class_ids.h"
#include "qvcore/clone.h"
#include "topology/categories.h"
#include "topology/data_source.h"
#include "topology/effects.h"
#include "topology/error_selection.h"
#include "topology/georeference.h"
#include "topology/legend.h"
#include "topology/publishing.h"

namespace quor::plotra::topology {

/// Shows the errors, exceptions and dirty areas of a topology, through one Corvel for each category. It fires no
/// events.
class TopologyLayer final
    : public Object<TopologyLayer, LayerBase<ILayer>, DrawingProperties, ILayerPosition, ILayerInfo, AlwaysDirty> {
 public:
  static constexpr const CLSID& kClassID = CLSID_TopologyLayer;
  static constexpr const wchar_t* kClassName = L"TopologyLayer";

  Categories categories{*this};
  DataSource data_source{*this};
  Georeference georeference{*this};
  Effects effects{*this};
  Legend legend{*this};
  ErrorSelection error_selection{*this};
  Publishing publishing{*this};

  // ILayer
  HRESULT get_Valid(VARIANT_BOOL* valid) override { return Answer(valid, categories.IsBound()); }
  HRESULT get_AreaOfInterest(IEnvelope** area) override { return georeference.get_Extent(area); }
  HRESULT put_MinimumScale(double scale) override { return StoreAndInvalidate(settings_.minimum_scale, scale); }
  HRESULT put_MaximumScale(double scale) override { return StoreAndInvalidate(settings_.maximum_scale, scale); }
  HRESULT put_Visible(VARIANT_BOOL visible) override { return StoreAndInvalidate(settings_.visible, visible); }
  HRESULT get_TipText(double /*x*/, double /*y*/, double /*tolerance*/, BSTR* /*text*/) override { return E_NOTIMPL; }
  HRESULT get_SupportedDrawPhases(LONG* phases) override;
  HRESULT putref_SpatialReference(ISpatialReference* reference) override;
  HRESULT Draw(quorDrawPhase phase, IDisplay* display, ITrackCancel* cancel) override;

  // ILayerPosition. The weight is fixed.
  HRESULT get_LayerWeight(double* weight) override { return Answer(weight, kWeight); }
  HRESULT put_LayerWeight(double /*weight*/) override { return S_OK; }

  // ILayerInfo. Each call makes a new image, which is the caller's.
  HRESULT get_SmallImage(OLE_HANDLE* image) override;
  HRESULT get_SmallImage2(OLE_HANDLE* image) override { return get_SmallImage(image); }
  HRESULT get_LargeImage(OLE_HANDLE* image) override;
  HRESULT get_LargeImage2(OLE_HANDLE* image) override { return get_LargeImage(image); }

  // IPersistStream
  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, BOOL clear_dirty) override;
  HRESULT GetSizeMax(ULARGE_INTEGER* size) override { return size ? E_NOTIMPL : E_POINTER; }

 private:
  static constexpr double kWeight = 90.0;

  IUnknown* FindInterface(REFIID iid) override {
    return FindInterfaceIn(iid, *this, categories, data_source, georeference, effects, legend, error_selection,
                           publishing);
  }

  template <class T>
  HRESULT StoreAndInvalidate(T& setting, T value) {
    SetDrawingPropertiesChanged();
    return Store(setting, value);
  }

  void DrawDirtyAreas(IDisplay* display, ITrackCancel* cancel);
  HRESULT SaveDataSourceName(const StreamWriter& out) const;
  void LoadTopology(StreamReader& in);
  void LoadRenderers(StreamReader& in);

  /// Only carried from one stream to the next.
  VARIANT_BOOL stream_flag_ = VARIANT_TRUE;
};

}  // namespace quor::plotra::topology
