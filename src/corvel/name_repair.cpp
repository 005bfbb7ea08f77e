/*
 * Opens a dataset name and, when that fails, edits the name until it opens somewhere near a
 * context dataset. OpenDatasetWithRepair tries the name as it stands, then sends joins and
 * relationships to OpenBothSides, which repairs each side through the same entry, and other names
 * to TableSearch. The edits are made in the caller's own name object and stay there after a
 * failure, so a caller that goes on using the name needs a copy, as RepairStoredName makes.
 */
#include "corvel/name_repair.h"

#include "corvel/facet.h"
#include "orlan/dataset_helpers.h"
#include "orlan/name_paths.h"
#include "plotra/host/system.h"

namespace quor::plotra::corvel {
namespace {

/// Null when the name does not open, or opens something else.
ComPtr<IUnknown> OpenAsTable(IUnknown* name) {
  const auto object = Get(As<IName>(name), &IName::Open);
  return Is<ITable>(object) ? object : nullptr;
}

/// The places to look for one table, from the nearest to the farthest. Each attempt builds on the one before.
class TableSearch {
 public:
  TableSearch(IDatasetName* name, IDatasetName* context)
      : name_(name),
        context_(context),
        own_workspace_(WorkspaceNameOf(name)),
        context_workspace_(WorkspaceNameOf(context)) {}

  ComPtr<IUnknown> Run() const {
    if (!name_ || !context_workspace_) return nullptr;
    for (const auto attempt : {&TableSearch::OnOtherDrive, &TableSearch::InOtherWorkspace,
                               &TableSearch::InOtherContainer, &TableSearch::UnderOtherOwner}) {
      // The first table found ends the search, and the name keeps the edits that led to it.
      if (auto table = (this->*attempt)()) return table;
    }
    return nullptr;
  }

 private:
  ComPtr<IUnknown> OnOtherDrive() const {
    String path = Get(own_workspace_, &IWorkspaceName::get_PathName);
    const wchar_t drive = DriveLetterOf(ContextPath());
    if (!drive || !DriveLetterOf(path) || drive == DriveLetterOf(path)) return nullptr;
    // Only the drive changes: with the context on D:, the path C:\data\roads becomes
    // D:\data\roads. A path without a drive letter, or on the same drive, has been left to the
    // later attempts.
    path.front() = ContextPath().front();
    UseOwnWorkspaceAt(path);
    return OpenAsTable(name_);
  }

  ComPtr<IUnknown> InOtherWorkspace() const {
    name_->putref_WorkspaceName(context_workspace_);
    const auto container = Is<IFeatureClassName>(name_)
                               ? Get(As<IFeatureClassName>(name_), &IFeatureClassName::get_ContainerName)
                               : Get(As<IRelateName>(name_), &IRelateName::get_ContainerName);
    // A container belongs to its workspace, so the name needs the namesake from the new one. Where
    // there is none, the old container stays until the next attempt replaces or removes it.
    if (container) PutInto(container);
    return OpenAsTable(name_);
  }

  ComPtr<IUnknown> InOtherContainer() const {
    if (const auto container = ContainerNameOf(context_)) {
      PutInto(container);
      // This has to be tried before the container is taken away below, where the table is looked
      // for directly in the workspace.
      if (auto table = OpenAsTable(name_)) return table;
    }
    SetContainer(nullptr);
    return OpenAsTable(name_);
  }

  ComPtr<IUnknown> UnderOtherOwner() const {
    const auto syntax = As<ISQLSyntax>(Get(As<IName>(context_workspace_), &IName::Open));
    const auto properties = Get(context_workspace_, &IWorkspaceName::get_ConnectionProperties);
    if (!syntax || !properties) return nullptr;
    const BString user{PropertyText(properties, L"USER")};
    // At most one of the two is filled: a connection with a user qualifies the table by that user
    // alone, and the database counts only when no user is named.
    const BString database{user.empty() ? PropertyText(properties, L"DATABASE") : String{}};

    BString old_database;
    BString old_owner;
    const String table = Get(syntax, &ISQLSyntax::ParseTableName, BString{Get(name_, &IDatasetName::get_Name)},
                             old_database.Put(), old_owner.Put());
    // InOtherWorkspace has put the context's workspace into the name. The name's own workspace
    // comes back here, now with the context's path.
    UseOwnWorkspaceAt(ContextPath());
    name_->put_Name(BString{Get(syntax, &ISQLSyntax::QualifyTableName, database, user, BString{table})});
    return OpenAsTable(name_);
  }

  String ContextPath() const { return Get(context_workspace_, &IWorkspaceName::get_PathName); }

  void UseOwnWorkspaceAt(const String& path) const {
    if (!own_workspace_) return;
    own_workspace_->put_PathName(BString{path});
    name_->putref_WorkspaceName(own_workspace_);
  }

  /// Into the container of that name in the context's workspace.
  void PutInto(IDatasetName* namesake) const {
    if (const auto container = NamesakeContainerIn(context_workspace_, namesake)) SetContainer(container);
  }

  void SetContainer(IDatasetName* container) const {
    if (FAILED(PassOn(name_, &IFeatureClassName::putref_ContainerName, container))) {
      PassOn(name_, &IRelateName::putref_ContainerName, container);
    }
  }

  IDatasetName* const name_;
  IDatasetName* const context_;
  const ComPtr<IWorkspaceName> own_workspace_;
  const ComPtr<IWorkspaceName> context_workspace_;
};

ComPtr<IUnknown> OpenBothSides(IName* name, IName* context) {
  const auto relationship = RelationshipNameOf(name);
  ComPtr<IUnknown> origin;
  ComPtr<IUnknown> destination;
  // A side that is itself a join comes through here again, down to plain tables. The whole name is
  // opened only after both sides could be.
  if (FAILED(OpenDatasetWithRepair(Get(relationship, &IRelationshipClassName::get_OriginName), context, origin)) ||
      FAILED(OpenDatasetWithRepair(Get(relationship, &IRelationshipClassName::get_DestinationName), context,
                                   destination))) {
    return nullptr;
  }
  return Get(name, &IName::Open);
}

}  // namespace

HRESULT OpenDatasetWithRepair(IName* name, IName* context, ComPtr<IUnknown>& object) {
  object = OpenAsTable(name);
  if (!object && context) {
    object = Is<IJoinedTableName>(name) || Is<IRelationshipClassName>(name)
                 ? OpenBothSides(name, context)
                 : TableSearch{As<IDatasetName>(name), As<IDatasetName>(context)}.Run();
  }
  return object ? S_OK : E_FAIL;
}

}  // namespace quor::plotra::corvel
