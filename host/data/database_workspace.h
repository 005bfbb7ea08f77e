#pragma once

#include <functional>

#include "host/data/database_store.h"
#include "host/data/workspace.h"

namespace quor::host::data {

/// An SQLite database. Its catalog gives each dataset a number and keeps its definition, in whatever form the
/// dataset's own type gives that.
class DatabaseWorkspace final : public Workspace {
 public:
  static constexpr quorWorkspaceType kType = quorWorkspaceType::LocalDatabase;
  static constexpr const CLSID& kFactoryID = CLSID_DatabaseWorkspaceFactory;

  static HRESULT OpenAt(const std::filesystem::path& location, ComPtr<Workspace>& workspace);
  /// With an empty path, in memory.
  static HRESULT CreateAt(const String& path, ComPtr<Workspace>& workspace);

  DatabaseWorkspace(const std::filesystem::path& location, std::shared_ptr<Connection> connection)
      : Workspace(location, kFactoryID, L"Database Data"), connection_(std::move(connection)) {}

  quorWorkspaceType Type() const override { return kType; }
  HRESULT OpenStore(const CatalogEntry& entry, std::shared_ptr<RowStore>& store) override;

  Connection& GetConnection() const { return *connection_; }
  /// Enters a new dataset in the catalog, lets `make` do the rest in the same transaction, and opens and announces it.
  HRESULT AddDataset(CatalogEntry entry, std::span<const BYTE> definition, ComPtr<Dataset>& dataset,
                     const std::function<HRESULT(const CatalogEntry&)>& make = nullptr);
  HRESULT AddTable(TableSpec spec, ComPtr<Dataset>& table);

 private:
  HRESULT ListMembers(std::vector<CatalogEntry>& members) override;
  HRESULT Load(const CatalogEntry& entry, ComPtr<Dataset>& dataset) override;
  HRESULT Move(const CatalogEntry& entry, const String& name) override;
  HRESULT Drop(const CatalogEntry& entry) override;

  HRESULT ReadSpec(const CatalogEntry& entry, TableSpec& spec);

  std::shared_ptr<Connection> connection_;
};

}  // namespace quor::host::data
