#include "host/classes.h"

#include "host/data/names.h"
#include "host/topology/topology.h"

namespace quor::host {
namespace {

using topology::Topology;

class TopologyName final : public Object<TopologyName, data::DatasetName, ITopologyName> {
 public:
  static constexpr const CLSID& kClassID = CLSID_TopologyName;

  TopologyName() { entry_.type = quorDatasetType::Topology; }

  HRESULT get_FeatureDatasetName(IDatasetName** dataset) override { return AnswerContainer(dataset); }
  HRESULT putref_FeatureDatasetName(IDatasetName* dataset) override { return SetContainer(dataset); }
};

/// Only databases hold topologies.
class TopologyEngine final : public Object<TopologyEngine, data::ITopologyEngine> {
 public:
  static constexpr const CLSID& kClassID = data::CLSID_TopologyEngine;

  HRESULT Load(data::Workspace& workspace, const data::CatalogEntry& entry, ComPtr<data::Dataset>& topology) override
      try {
    const auto loaded = Make<Topology>(dynamic_cast<data::DatabaseWorkspace&>(workspace), entry);
    RETURN_IF_FAILED(loaded->Open());
    return Store(topology, loaded);
  }
  CATCH_RETURN()

  HRESULT Create(data::Dataset& container, BSTR name, double cluster_tolerance, double secondary_tolerance,
                 BSTR keyword, ITopology** topology) override try {
    auto* database = dynamic_cast<data::DatabaseWorkspace*>(&container.Home());
    if (!database) return kDataErrorReadOnly;
    ComPtr<data::Dataset> created;
    RETURN_IF_FAILED(Topology::Create(*database, container.Entry().name, name,
                                      {cluster_tolerance, secondary_tolerance, keyword}, created));
    return AnswerAs(topology, created);
  }
  CATCH_RETURN()

  HRESULT FindMembership(data::Dataset& feature_class, data::Membership& membership) override try {
    return Topology::FindMembership(feature_class.Home(), feature_class.Entry(), membership);
  }
  CATCH_RETURN()
};

}  // namespace

ClassList TopologyClasses() {
  return {
      ObjectMapEntry::For<TopologyEngine>(),
      ObjectMapEntry::For<TopologyName>(),
      ObjectMapEntry::For<topology::Rule>(),
  };
}

}  // namespace quor::host
