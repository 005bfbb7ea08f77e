/*
 * Combines the general dataset behaviour with that of a class container: the base classes do the
 * work and reach the workspace through the few overrides here.
 */
#pragma once

#include "host/data/topology_links.h"
#include "host/data/workspace.h"

namespace quor::host::data {

/// A named group of the feature classes of a workspace.
class FeatureDataset final : public Object<FeatureDataset, Dataset, IFeatureDataset, ClassContainer,
                                           IFeatureDatasetOpener, IGeoDataset, DatasetTopologies> {
 public:
  FeatureDataset(Workspace& workspace, const CatalogEntry& entry, ISpatialReference* reference);

  Workspace& Home() override { return *workspace_.Get(); }

  HRESULT OpenDataset(quorDatasetType type, BSTR name, IDataset** dataset) override;
  HRESULT get_SpatialReference(ISpatialReference** reference) override { return Answer(reference, reference_); }
  // Worked out on each call from the extents of the classes inside, which are opened for it.
  HRESULT get_Extent(IEnvelope** extent) override { return AnswerExtent(reference_, extent); }

 private:
  Dataset& TopologyContainer() override { return *this; }
  HRESULT ListMembers(std::vector<CatalogEntry>& members) override;
  HRESULT OpenMember(const CatalogEntry& member, IFeatureClass** feature_class) override;

  // Keeps the workspace alive for as long as the dataset is.
  ComPtr<Workspace> workspace_;
  ComPtr<ISpatialReference> reference_;
};

}  // namespace quor::host::data
