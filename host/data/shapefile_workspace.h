/*
 * Binds the general Workspace to a folder on disk: the constructor hands the base its location,
 * factory ID and title, and the overrides look up, list, open, move and drop members.
 */
#pragma once

#include "host/data/workspace.h"

namespace quor::host::data {

/// A folder. Each .shp file in it is a feature class, and each other .dbf file a table.
class ShapefileWorkspace final : public Workspace {
 public:
  static constexpr quorWorkspaceType kType = quorWorkspaceType::FileSystem;
  static constexpr const CLSID& kFactoryID = CLSID_ShapefileWorkspaceFactory;

  static HRESULT OpenAt(const std::filesystem::path& location, ComPtr<Workspace>& workspace);

  explicit ShapefileWorkspace(const std::filesystem::path& location)
      : Workspace(location, kFactoryID, L"Shapefile Data") {}

  quorWorkspaceType Type() const override { return kType; }
  HRESULT Find(const String& name, CatalogEntry& entry) override;
  HRESULT OpenStore(const CatalogEntry& entry, std::shared_ptr<RowStore>& store) override;

 private:
  // Private, like Move and Drop below, so callers holding a ShapefileWorkspace reach these three
  // only through the base class, which decides when they run.
  HRESULT ListMembers(std::vector<CatalogEntry>& members) override;
  HRESULT Move(const CatalogEntry& entry, const String& name) override;
  HRESULT Drop(const CatalogEntry& entry) override;

  std::filesystem::path FileOf(const String& name, std::string_view extension) const;
};

}  // namespace quor::host::data
