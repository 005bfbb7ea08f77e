/*
 * Rewrites the workspace paths and workspace names inside dataset names, for saving a document and
 * for reading it back. A name may stand for a join, so the work starts by collecting the tables at
 * its ends, and each table is then handled alone. SavedNameForm puts a name into the form to be
 * saved and, through the destructors of its records, returns it to its former state afterwards.
 */
#include "orlan/name_paths.h"

#include "plotra/object.h"
#include "qvcore/file_system_path.h"

namespace quor {
namespace {

void CollectTableNames(IUnknown* name, std::vector<ComPtr<IDatasetName>>& tables) {
  // Each end of a join may itself be a join, so this recurses, origin before destination. A name
  // that is neither a join nor a dataset adds nothing.
  if (const auto relationship = RelationshipNameOf(name)) {
    CollectTableNames(Get(relationship, &IRelationshipClassName::get_OriginName), tables);
    CollectTableNames(Get(relationship, &IRelationshipClassName::get_DestinationName), tables);
  } else if (auto table = As<IDatasetName>(name)) {
    tables.push_back(std::move(table));
  }
}

std::vector<ComPtr<IDatasetName>> TableNamesIn(IUnknown* name) {
  std::vector<ComPtr<IDatasetName>> tables;
  CollectTableNames(name, tables);
  return tables;
}

/// Empty for what is not in the file system.
String LocalPathOf(IWorkspaceName* workspace) {
  // The comparison relies on the order of the enumeration, in which the file-based types come
  // before RemoteDatabase.
  const bool local = Get(workspace, &IWorkspaceName::get_Type) < quorWorkspaceType::RemoteDatabase;
  return local ? Get(workspace, &IWorkspaceName::get_PathName) : String{};
}

FileSystemPath FolderOf(const String& base) {
  std::error_code error;
  // An empty base means the current directory. With the error code, a failure gives an empty path
  // instead of an exception.
  return absolute(ToPath(base.empty() ? L"." : base.View()), error).lexically_normal();
}

}  // namespace

wchar_t DriveLetterOf(std::wstring_view path) {
  // "c:\data" gives C, while a share such as "\\server\data" and a text such as "1:" give 0.
  if (path.size() < 2 || path[1] != L':') return 0;
  const wchar_t letter = ToUpper(path.substr(0, 1)).front();
  return letter >= L'A' && letter <= L'Z' ? letter : wchar_t{};
}

ComPtr<IWorkspaceName> WorkspaceNameOf(IUnknown* name) {
  return Get(As<IDatasetName>(name), &IDatasetName::get_WorkspaceName);
}

ComPtr<IDatasetName> ContainerNameOf(IUnknown* name) {
  if (auto found = Get(As<IFeatureClassName>(name), &IFeatureClassName::get_ContainerName)) return found;
  if (auto found = Get(As<ITopologyName>(name), &ITopologyName::get_FeatureDatasetName)) return found;
  return Get(As<IFeatureDatasetNameHolder>(name), &IFeatureDatasetNameHolder::get_FeatureDatasetName);
}

ComPtr<IDatasetName> NamesakeContainerIn(IWorkspaceName* workspace, IDatasetName* container) {
  const auto namesake = Create<IDatasetName>(CLSID_FeatureDatasetName);
  if (!namesake) return nullptr;
  namesake->putref_WorkspaceName(workspace);
  // The name is built from text alone; nothing here checks that the workspace holds such a
  // dataset.
  namesake->put_Name(BString{Get(container, &IDatasetName::get_Name)});
  return namesake;
}

ComPtr<IRelationshipClassName> RelationshipNameOf(IUnknown* name) {
  const auto joined = As<IJoinedTableName>(name);
  return joined ? Get(joined, &IJoinedTableName::get_RelationshipClassName) : As<IRelationshipClassName>(name);
}

void ConvertToRelativePath(const String& base, IUnknown* dataset_name) {
  const auto workspace = WorkspaceNameOf(dataset_name);
  const FileSystemPath path = ToPath(LocalPathOf(workspace));
  // A path that is relative already stays as it is, so two tables that share a workspace name do
  // not convert it twice.
  if (!path.is_absolute()) return;
  // From base C:/data/maps, C:/data/roads becomes ../roads. The result is empty when the roots
  // differ, as for another drive, and the full path is then kept.
  const FileSystemPath relative = path.lexically_normal().lexically_relative(FolderOf(base));
  // Forward slashes, which every platform reads.
  if (!relative.empty()) workspace->put_PathName(BString{String::FromUtf16(relative.generic_u16string())});
}

void ConvertToFullPath(const String& base, IUnknown* dataset_name) {
  const auto workspace = WorkspaceNameOf(dataset_name);
  const String text = LocalPathOf(workspace);
  // A drive or a share is the root of a path even where the platform has neither.
  if (text.empty() || DriveLetterOf(text) || text.front() == L'\\' || text.front() == L'/') return;
  // With base C:/maps, "../data/roads" becomes C:/data/roads.
  FileSystemPath full = (FolderOf(base) / ToPath(text)).lexically_normal();
  // A trailing separator leaves the last component empty, and taking the parent drops it:
  // C:/maps/data/ becomes C:/maps/data.
  if (!full.has_filename()) full = full.parent_path();
  workspace->put_PathName(BString{PathText(full)});
}

void UpdateRelationshipClassPath(IUnknown* name, const String& base, bool to_relative) {
  for (const auto& table : TableNamesIn(name)) (to_relative ? ConvertToRelativePath : ConvertToFullPath)(base, table);
}

void DowngradeToVersion10QueryLayer(IUnknown* name) {
  for (const auto& table : TableNamesIn(name)) {
    const auto support = Is<IQueryClassName>(table) ? As<IDocumentVersionSupport>(WorkspaceNameOf(table)) : nullptr;
    // A workspace that the older version can read needs no replacement.
    if (!support || Get(support, &IDocumentVersionSupport::IsSupportedAtVersion, quorTelvarVersion4)) continue;
    const auto stand_in = Get(support, &IDocumentVersionSupport::ConvertToSupportedObject, quorTelvarVersion4);
    if (const auto workspace = As<IWorkspaceName>(stand_in)) table->putref_WorkspaceName(workspace);
  }
}

HRESULT UpgradeVersion10QueryLayer(IUnknown* name) {
  for (const auto& table : TableNamesIn(name)) {
    const auto stand_in = Is<IQueryClassName>(table) ? As<IProxyName>(WorkspaceNameOf(table)) : nullptr;
    if (!stand_in) continue;
    const auto workspace = As<IWorkspaceName>(Get(stand_in, &IProxyName::get_TargetName));
    // The first proxy without a usable target ends the loop, and the tables before it keep their
    // upgraded workspaces.
    RETURN_IF_FAILED(workspace ? table->putref_WorkspaceName(workspace) : E_FAIL);
  }
  return S_OK;
}

SavedNameForm::SavedNameForm(IUnknown* name, const String& base, bool downgrade) {
  // All the tables are recorded before anything changes. Two of them may share a workspace name,
  // and the second would otherwise record a path that is already converted.
  for (const auto& table : TableNamesIn(name)) originals_.emplace_back(table);
  // Paths come before the downgrade, so that the workspace being converted already carries the
  // relative path.
  if (!base.empty()) UpdateRelationshipClassPath(name, base, true);
  if (downgrade) DowngradeToVersion10QueryLayer(name);
}

// Workspace and path are each read from the member before, so the members must be declared in the
// order table, workspace, path.
SavedNameForm::Original::Original(IDatasetName* table_name)
    : table(table_name), workspace(WorkspaceNameOf(table)), path(Get(workspace, &IWorkspaceName::get_PathName)) {}

SavedNameForm::Original::~Original() {
  if (!workspace) return;
  // Only what was changed: a name that is given a path may forget how else it connects.
  BString current;
  workspace->get_PathName(current.Put());
  if (current.View() != path.View()) workspace->put_PathName(path);
  // A downgrade may have given the table another workspace name; the recorded one returns with its
  // path already restored.
  if (WorkspaceNameOf(table) != workspace) table->putref_WorkspaceName(workspace);
}

}  // namespace quor
