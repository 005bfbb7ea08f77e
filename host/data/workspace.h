#pragma once

#include <filesystem>
#include <unordered_map>

#include "host/data/dataset.h"
#include "host/data/row_store.h"
#include "qvcore/connection_point.h"

namespace quor::host::data {

/// ISQLSyntax for SQLite, which has neither owners nor databases in its names.
class SqlSyntax : public Implements<ISQLSyntax> {
 public:
  HRESULT QualifyTableName(BSTR database, BSTR owner, BSTR table, BSTR* name) override;
  HRESULT QualifyColumnName(BSTR table, BSTR column, BSTR* name) override;
  HRESULT ParseTableName(BSTR name, BSTR* database, BSTR* owner, BSTR* table) override;
  HRESULT ParseColumnName(BSTR name, BSTR* database, BSTR* owner, BSTR* table, BSTR* column) override;
  HRESULT GetSpecialCharacter(quorSQLSpecialCharacter character, BSTR* text) override;
};

/// What all workspaces do alike. A subclass lists, loads, moves and drops the datasets.
class Workspace : public Object<Workspace, IWorkspace, IFeatureWorkspace, Dataset, ClassContainer, SqlSyntax,
                                ConnectionPointContainer> {
 public:
  /// `path` made absolute, in the form under which open workspaces are known.
  static std::filesystem::path Locate(const String& path);
  /// The workspace that this thread has open at `location`, or null.
  static ComPtr<Workspace> FindOpen(const std::filesystem::path& location);

  virtual quorWorkspaceType Type() const = 0;
  Workspace& Home() override { return *this; }
  const std::filesystem::path& Location() const { return location_; }

  /// The datasets of one feature dataset; with an empty name, those that stand alone.
  HRESULT ListInside(const String& container, std::vector<CatalogEntry>& members);
  virtual HRESULT Find(const String& name, CatalogEntry& entry);
  /// Looks the dataset up and answers its one open object.
  HRESULT Open(const String& name, ComPtr<Dataset>& dataset);
  /// The same, for a dataset that must answer `I`.
  template <class I>
  HRESULT OpenAs(const String& name, I** out) {
    RETURN_IF_FAILED(Answer(out, nullptr));
    ComPtr<Dataset> dataset;
    RETURN_IF_FAILED(Open(name, dataset));
    return SUCCEEDED(AnswerAs(out, dataset)) ? S_OK : NotFound(name);
  }
  /// A new store over the rows of a table or feature class.
  virtual HRESULT OpenStore(const CatalogEntry& entry, std::shared_ptr<RowStore>& store) = 0;
  HRESULT NameOf(const CatalogEntry& entry, ComPtr<IName>& name);

  HRESULT RenameDataset(Dataset& dataset, const String& name);
  HRESULT DeleteDataset(Dataset& dataset);
  void Forget(const Dataset& dataset);

  HRESULT get_ConnectionProperties(IPropertySet** properties) override;
  HRESULT get_WorkspaceFactory(IWorkspaceFactory** factory) override;
  HRESULT get_Path(BSTR* path) override { return Answer(path, entry_.name); }
  using Dataset::get_Type;
  HRESULT get_Type(quorWorkspaceType* type) override { return Answer(type, Type()); }

  HRESULT OpenTable(BSTR name, ITable** table) override;
  HRESULT OpenFeatureClass(BSTR name, IFeatureClass** feature_class) override;
  HRESULT OpenFeatureDataset(BSTR name, IDataset** dataset) override;
  HRESULT CreateQueryDefinition(IQueryDefinition** query) override;
  HRESULT OpenQueryContainer(BSTR name, IQueryDefinition* query, IUnknown** container) override;

 protected:
  Workspace(std::filesystem::path location, REFCLSID factory, const String& source_name);
  ~Workspace() override;

  /// A new object for the dataset. This one knows tables and feature classes.
  virtual HRESULT Load(const CatalogEntry& entry, ComPtr<Dataset>& dataset);
  virtual HRESULT Move(const CatalogEntry& entry, const String& name) = 0;
  virtual HRESULT Drop(const CatalogEntry& entry) = 0;
  HRESULT OpenMember(const CatalogEntry& member, IFeatureClass** feature_class) override;

  /// Fails when `name` is empty or that of a dataset.
  HRESULT RequireFreeName(const String& name);
  HRESULT NotFound(const String& name) const;

 private:
  std::filesystem::path location_;
  CLSID factory_;
  /// By the name in the catalog. A dataset takes itself out when it goes.
  std::unordered_map<String, Dataset*> open_;
};

/// IWorkspaceFactory for a subclass of Workspace that has `kType`, `kFactoryID` and a static `OpenAt`.
template <class Kind>
class WorkspaceFactory final : public Object<WorkspaceFactory<Kind>, IWorkspaceFactory> {
 public:
  static constexpr const CLSID& kClassID = Kind::kFactoryID;

  HRESULT OpenFromFile(BSTR path, OLE_HANDLE /*window*/, IWorkspace** workspace) override try {
    RETURN_IF_FAILED(Answer(workspace, nullptr));
    ComPtr<Workspace> opened;
    RETURN_IF_FAILED(Kind::OpenAt(Workspace::Locate(path), opened));
    return Answer(workspace, opened);
  }
  CATCH_RETURN()

  HRESULT get_WorkspaceType(quorWorkspaceType* type) override { return Answer(type, Kind::kType); }
  HRESULT GetClassIDObject(IUID** id) override { return AnswerUid(id, kClassID); }
};

/// Says that there is no workspace at `location`.
HRESULT NoWorkspace(const std::filesystem::path& location);

}  // namespace quor::host::data
