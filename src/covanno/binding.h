#pragma once

#include <vector>

#include "covanno/facet.h"
#include "plotra/host/field_info.h"
#include "plotra/host/table.h"
#include "plotra/layer_query.h"

namespace quor::plotra::covanno {

/// What the layer learns from its feature class.
class Binding : public AnnotationFacet<IInteractiveSearch> {
 public:
  using LayerFacet::LayerFacet;

  HRESULT Bind(IFeatureClass* feature_class);
  /// Takes the code page and the spatial reference of the bound class, if there is one.
  void SetUp();
  void ReleaseFieldInfos() { field_infos_.clear(); }

  /// Drawing and the elements set up their filters in orders of their own.
  enum class FilterUse { Drawing, Elements };

  /// A filter for the features that meet `area`, with their shapes in the coordinates of the map. Null when the host
  /// has no filters.
  ComPtr<ISpatialQueryFilter> FilterFor(IGeometry* area, bool all_fields, FilterUse use) const;

  // IInteractiveSearch
  HRESULT PrepareSearchFilter(IQueryFilter* filter) override;

 private:
  friend class Persistence;

  HRESULT ScanAnnotation(IFeatureClass* feature_class);
  void CreateFieldInfos(IFeatureClass* feature_class);

  /// By field index. They are only persisted: what the layer shows of its fields is the inner layer's business.
  std::vector<ComPtr<IFieldInfo>> field_infos_;
  /// Not persisted, so a loaded layer hides no level from searches until it is bound again.
  bool has_level_field_ = false;
};

}  // namespace quor::plotra::covanno
