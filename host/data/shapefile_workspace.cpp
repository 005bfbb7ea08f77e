/*
 * Treats a folder as a workspace whose members are shapefiles and lone .dbf tables, each a group
 * of files that share a base name. Listing and finding look at the files on disk, while renaming
 * and deleting go through the group file by file. OpenShapefile leads from a file path to a
 * feature class by way of the workspace of its folder.
 */
#include "host/data/shapefile_workspace.h"

#include <map>

#include "host/data/shapefile_store.h"
#include "qvcore/error_info.h"
#include "qvcore/file_system_path.h"
#include "tamrel/shp_file.h"

namespace quor::host {
namespace data {
namespace {

constexpr std::string_view kExtensions[] = {".shp", ".shx", ".dbf", ".prj", ".cpg", ".sbn", ".sbx"};

HRESULT CannotChange(const std::filesystem::path& file, const std::error_code& error) {
  return FailWith(kDataErrorStorage, PathText(file) + L": " + String::FromUtf8(error.message()));
}

}  // namespace

HRESULT ShapefileWorkspace::OpenAt(const std::filesystem::path& location, ComPtr<Workspace>& workspace) {
  if (std::error_code ignored; !is_directory(location, ignored)) return NoWorkspace(location);
  workspace = FindOpen(location);
  // The workspace already open at this place may be of another type, and is then not reused.
  if (!workspace || workspace->Type() != kType) workspace = Make<ShapefileWorkspace>(location);
  return S_OK;
}

std::filesystem::path ShapefileWorkspace::FileOf(const String& name, std::string_view extension) const {
  // The extension is added first so that a name with a dot of its own, such as "roads.v2", reaches
  // SiblingFile as "roads.v2.shp".
  return SiblingFile(Location() / ToPath(name + String::FromUtf8(extension)), extension);
}

HRESULT ShapefileWorkspace::ListMembers(std::vector<CatalogEntry>& members) {
  std::map<String, bool> has_shapes;
  std::error_code error;
  for (const auto& file : std::filesystem::directory_iterator{Location(), error}) {
    const String extension = ToLower(PathText(file.path().extension()));
    if (extension != L".shp" && extension != L".dbf") continue;
    // Beside a .shx file, a .dbf file belongs to a shapefile even if the .shp file has been lost.
    std::error_code ignored;
    // With |=, "roads.shp" and "roads.dbf" make one feature class in whichever order they are met.
    has_shapes[PathText(file.path().stem())] |=
        extension == L".shp" || exists(SiblingFile(file.path(), ".shx"), ignored);
  }
  for (const auto& [name, shapes] : has_shapes) {
    members.push_back({.name = name, .type = shapes ? quorDatasetType::FeatureClass : quorDatasetType::Table});
  }
  return error ? NoWorkspace(Location()) : S_OK;
}

HRESULT ShapefileWorkspace::Find(const String& name, CatalogEntry& entry) {
  // The usual case needs no look through the folder, and tells apart names that differ only in case.
  if (std::error_code ignored; name.find(L'/') == String::npos && exists(FileOf(name, ".shp"), ignored)) {
    return Store(entry, CatalogEntry{.name = name, .type = quorDatasetType::FeatureClass});
  }
  // Tables without shapes are found here, as the test above looks for a .shp file.
  if (SUCCEEDED(Workspace::Find(name, entry))) return S_OK;
  return FailWith(kDataErrorNotFound, PathText(FileOf(name, ".shp")) + L" is missing.");
}

HRESULT ShapefileWorkspace::OpenStore(const CatalogEntry& entry, std::shared_ptr<RowStore>& store) {
  // The path names a .shp file for a table as well; OpenShapefileStore derives the .dbf path from
  // it.
  return OpenShapefileStore(FileOf(entry.name, ".shp"), entry.name, entry.type == quorDatasetType::FeatureClass, store);
}

HRESULT ShapefileWorkspace::Move(const CatalogEntry& entry, const String& name) {
  // A separator would send the files to another folder.
  if (name.find_first_of(L"/\\") != String::npos) return E_INVALIDARG;
  for (const std::string_view extension : kExtensions) {
    const auto file = FileOf(entry.name, extension);
    std::error_code error;
    // Companions are optional, so a missing one is passed over. If a rename fails, the files
    // already renamed keep their new names.
    if (exists(file, error)) rename(file, FileOf(name, extension), error);
    if (error) return CannotChange(file, error);
  }
  return S_OK;
}

HRESULT ShapefileWorkspace::Drop(const CatalogEntry& entry) {
  for (const std::string_view extension : kExtensions) {
    const auto file = FileOf(entry.name, extension);
    std::error_code error;
    // A missing file is no error to remove, so a second call after a failure can finish the rest.
    remove(file, error);
    if (error) return CannotChange(file, error);
  }
  return S_OK;
}

}  // namespace data

HRESULT OpenShapefile(const String& path, IFeatureClass** feature_class) try {
  // Clears the result first, so that a failure below leaves null.
  RETURN_IF_FAILED(Answer(feature_class, nullptr));
  const auto file = data::Workspace::Locate(path);
  ComPtr<data::Workspace> folder;
  RETURN_IF_FAILED(data::ShapefileWorkspace::OpenAt(file.parent_path(), folder));
  return folder->OpenAs(PathText(file.stem()), feature_class);
}
CATCH_RETURN()

}  // namespace quor::host
