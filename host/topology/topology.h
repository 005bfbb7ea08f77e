#pragma once

#include "host/data/database_workspace.h"
#include "host/data/topology_links.h"
#include "host/topology/dataset_lock.h"
#include "host/topology/definition.h"

namespace quor::host::topology {

/// A topology in a database. It keeps a definition and never tests it: the host program inserts errors and dirty areas.
/// Their four classes lie inside the topology in the catalog, and so go when it goes.
class Topology final : public Object<Topology, ITopology, data::Dataset, data::ClassContainer, IGeoDataset,
                                     ITopologyNames, ITopologyRules, ITopologyDefinition, ITopologyErrors,
                                     ITopologyDirtyAreas, IDirtyAreaSearch, DatasetLock> {
 public:
  /// Stores a new topology, with its own classes, in the feature dataset called `container`.
  static HRESULT Create(data::DatabaseWorkspace& workspace, const String& container, const String& name,
                        const Definition& definition, ComPtr<data::Dataset>& topology);
  /// Leaves `membership` as it is for a class that belongs to no topology.
  static HRESULT FindMembership(data::Workspace& workspace, const data::CatalogEntry& feature_class,
                                data::Membership& membership);

  Topology(data::DatabaseWorkspace& workspace, const data::CatalogEntry& entry);
  /// Locks and reads the topology. The object is of no use unless this succeeds.
  HRESULT Open();

  data::Workspace& Home() override { return *workspace_.Get(); }

  HRESULT get_ClusterTolerance(double* tolerance) override { return Answer(tolerance, definition_.cluster_tolerance); }
  HRESULT get_FeatureDataset(IDataset** dataset) override;
  HRESULT get_TopologyID(LONG* id) override { return Answer(id, entry_.id); }
  HRESULT get_SecondaryTolerance(double* tolerance) override {
    return Answer(tolerance, definition_.secondary_tolerance);
  }

  HRESULT get_SpatialReference(ISpatialReference** reference) override;
  HRESULT get_Extent(IEnvelope** extent) override;

  HRESULT get_Keyword(BSTR* keyword) override { return Answer(keyword, definition_.keyword); }
  HRESULT get_Rules(IEnumRule** rules) override;
  /// E_INVALIDARG for a class of another feature dataset or topology, and for a rule about a class that is not listed.
  HRESULT SetDefinition(IEnumFeatureClass* classes, IIntegerList* first_integers, IIntegerList* second_integers,
                        IEnumRule* rules, double cluster_tolerance, double secondary_tolerance) override;

  HRESULT get_ErrorClass(quorGeometryType type, IFeatureClass** feature_class) override;
  HRESULT GetErrorKinds(VARIANT_BOOL* points, VARIANT_BOOL* lines, VARIANT_BOOL* areas) override;

  HRESULT get_DirtyAreaClass(IFeatureClass** feature_class) override;
  HRESULT get_DirtyAreaSearch(IDirtyAreaSearch** search) override { return Answer(search, this); }
  HRESULT Search(IEnvelope* envelope, quorSpatialRelation relation, IEnumDirtyArea** areas) override;

 private:
  /// The classes that take part, and then the topology's own.
  class ClassList final : public Facet<ITopologyClassList> {
   public:
    explicit ClassList(Topology& topology) : Facet(topology), topology_(topology) {}

    HRESULT get_Class(LONG index, IFeatureClass** feature_class) override;
    HRESULT get_ClassCount(LONG* count) override;

   private:
    HRESULT List(std::vector<data::CatalogEntry>& classes) const;

    Topology& topology_;
  };

  IUnknown* FindInterface(REFIID iid) override { return FindInterfaceIn(iid, *this, class_list_); }
  HRESULT Reload() override;
  HRESULT ListMembers(std::vector<data::CatalogEntry>& members) override;
  HRESULT OpenMember(const data::CatalogEntry& member, IFeatureClass** feature_class) override {
    return workspace_->OpenAs(member.name, feature_class);
  }

  bool MayTakePart(IFeatureClass* feature_class);
  HRESULT HasErrors(quorGeometryType type, VARIANT_BOOL* has_errors);

  ComPtr<data::DatabaseWorkspace> workspace_;
  Definition definition_;
  ClassList class_list_{*this};
};

}  // namespace quor::host::topology
