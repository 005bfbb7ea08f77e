// The names of files, workspaces and the datasets stored in them.
#pragma once

#include "host/data/dataset.h"
#include "plotra/host/system.h"
#include "qvcore/clone.h"

namespace quor::host::data {

inline constexpr SHORT kNameVersions[] = {1};

/// Opens a shapefile. Other files are only named.
class FileName final : public Object<FileName, IName, IFileName, QVClone> {
 public:
  static constexpr const CLSID& kClassID = CLSID_FileName;

  HRESULT get_NameString(BSTR* text) override { return get_Path(text); }
  HRESULT Open(IUnknown** object) override;
  HRESULT put_Path(BSTR path) override { return Store(path_, path); }
  HRESULT get_Path(BSTR* path) override { return Answer(path, path_); }
  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, BOOL clear_dirty) override;

 private:
  String path_;
};

class WorkspaceName final : public Object<WorkspaceName, IName, IWorkspaceName, QVClone> {
 public:
  static constexpr const CLSID& kClassID = CLSID_WorkspaceName;

  WorkspaceName() = default;
  WorkspaceName(REFCLSID factory, String path) : factory_(factory), path_(std::move(path)) {}

  HRESULT get_NameString(BSTR* text) override { return get_PathName(text); }
  HRESULT Open(IUnknown** object) override;
  HRESULT get_PathName(BSTR* path) override { return Answer(path, path_); }
  HRESULT put_PathName(BSTR path) override { return Store(path_, path); }
  HRESULT put_WorkspaceFactoryID(REFCLSID factory) override { return Store(factory_, factory); }
  HRESULT get_WorkspaceFactory(IWorkspaceFactory** factory) override;
  HRESULT putref_ConnectionProperties(IPropertySet* properties) override { return Store(properties_, properties); }
  HRESULT get_ConnectionProperties(IPropertySet** properties) override;
  HRESULT get_Type(quorWorkspaceType* type) override;
  HRESULT Load(IStream* stream) override;
  /// Leaves the password out.
  HRESULT Save(IStream* stream, BOOL clear_dirty) override;

 private:
  CLSID factory_ = CLSID_DatabaseWorkspaceFactory;
  String path_;
  ComPtr<IPropertySet> properties_;
};

/// What the names of all datasets share. As it stands, it opens the dataset of its name and type in its workspace.
class DatasetName : public Implements<IName, IDatasetName, QVClone> {
 public:
  void Describe(IWorkspaceName* workspace, const CatalogEntry& entry);

  HRESULT get_NameString(BSTR* text) override { return get_Name(text); }
  HRESULT Open(IUnknown** object) override;
  HRESULT get_Name(BSTR* name) override { return Answer(name, entry_.name); }
  HRESULT put_Name(BSTR name) override { return Store(entry_.name, name); }
  HRESULT get_Type(quorDatasetType* type) override { return Answer(type, entry_.type); }
  HRESULT get_Category(BSTR* category) override;
  HRESULT get_WorkspaceName(IWorkspaceName** workspace) override { return Answer(workspace, workspace_); }
  HRESULT putref_WorkspaceName(IWorkspaceName* workspace) override { return Store(workspace_, workspace); }
  HRESULT get_SubsetNames(IEnumName** names) override;
  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, BOOL clear_dirty) override;

 protected:
  virtual HRESULT OpenTarget(ComPtr<IUnknown>& object);
  /// What a subclass adds to the stream.
  virtual void ReadMore(StreamReader& /*in*/) {}
  virtual void WriteMore(StreamWriter& /*out*/) const {}

  HRESULT OpenWorkspace(ComPtr<Workspace>& workspace) const;
  /// The container is kept as a text, so it always lies in the name's own workspace. A name without a workspace takes
  /// the container's.
  HRESULT AnswerContainer(IDatasetName** container) const noexcept;
  HRESULT SetContainer(IDatasetName* container) noexcept;

  CatalogEntry entry_;
  ComPtr<IWorkspaceName> workspace_;
};

class TableName final : public Object<TableName, DatasetName> {
 public:
  static constexpr const CLSID& kClassID = CLSID_TableName;
};

/// What IQueryDefinition holds.
struct ClassQuery {
  String tables;
  String where;
};

class FeatureClassName final : public Object<FeatureClassName, DatasetName, IFeatureClassName, INumberedName> {
 public:
  static constexpr const CLSID& kClassID = CLSID_FeatureClassName;

  FeatureClassName() { entry_.type = quorDatasetType::FeatureClass; }

  /// Makes this the name of a query's result.
  void SetQuery(const ClassQuery& query) { query_ = query; }

  HRESULT get_ContainerName(IDatasetName** container) override { return AnswerContainer(container); }
  HRESULT putref_ContainerName(IDatasetName* container) override { return SetContainer(container); }
  HRESULT get_FeatureKind(quorFeatureKind* kind) override { return Answer(kind, entry_.kind); }
  HRESULT get_Number(LONG* number) override { return Answer(number, entry_.id); }

 private:
  HRESULT OpenTarget(ComPtr<IUnknown>& object) override;
  void ReadMore(StreamReader& in) override {
    in.Long(entry_.kind).Long(entry_.id).Text(query_.tables).Text(query_.where);
  }
  void WriteMore(StreamWriter& out) const override {
    out.Long(entry_.kind).Long(entry_.id).Text(query_.tables).Text(query_.where);
  }

  ClassQuery query_;
};

class FeatureDatasetName final : public Object<FeatureDatasetName, DatasetName, IFeatureDatasetName> {
 public:
  static constexpr const CLSID& kClassID = CLSID_FeatureDatasetName;

  FeatureDatasetName() { entry_.type = quorDatasetType::FeatureDataset; }

  HRESULT get_MemberNames(IEnumName** names) override;
};

/// Null, and what is no IName, name nothing.
HRESULT OpenName(IUnknown* name, ComPtr<IUnknown>& object);

/// The name of a stored dataset; null for a type that has no class of names.
ComPtr<IName> MakeDatasetName(IWorkspaceName* workspace, const CatalogEntry& entry);

}  // namespace quor::host::data
