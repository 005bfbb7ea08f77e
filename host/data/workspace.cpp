/*
 * Does the work that workspaces share: finding datasets, keeping one live object for each,
 * renaming and deleting them, and the naming rules of SQL. Open asks the catalog through Find,
 * then looks in `open_`, and calls Load only for a dataset that has no object yet; the methods
 * that open by name for COM callers build on it. `open_` holds plain pointers, while `keeper_`
 * ties an open dataset to its workspace. A registry shared by all threads records which workspace
 * is open where.
 */
#include "host/data/workspace.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <thread>

#include "host/data/names.h"
#include "host/data/query_class.h"
#include "host/data/table.h"
#include "qvcore/error_info.h"
#include "qvcore/file_system_path.h"

namespace quor::host::data {
namespace {

/// Each thread has its own objects. The lock is for a workspace that is released on another.
struct OpenWorkspaces {
  std::mutex mutex;
  // The pointers own nothing: the constructor of a workspace enters it and the destructor takes it
  // out.
  std::map<std::pair<std::thread::id, std::filesystem::path>, Workspace*> by_location;
};

OpenWorkspaces& Registry() {
  // Never destroyed, since a static object may hold a workspace to the very end.
  static auto* const registry = new OpenWorkspaces;
  return *registry;
}

/// Hands out the parts of a name with dots in it, the last part through the last of `outs`.
HRESULT AnswerParts(const String& name, std::initializer_list<BSTR*> outs) {
  StringArray parts = Split(name, L".");
  // Filling from the right lets a short name leave the leading outputs empty: for a column,
  // "roads.width" gives the column "width", the table "roads", and an empty owner and database. A
  // null output is skipped, but still uses up its part.
  for (auto out = std::rbegin(outs); out != std::rend(outs); ++out) {
    if (*out) RETURN_IF_FAILED(Answer(*out, parts.empty() ? String{} : parts.back()));
    if (!parts.empty()) parts.pop_back();
  }
  return S_OK;
}

}  // namespace

HRESULT SqlSyntax::QualifyTableName(BSTR /*database*/, BSTR /*owner*/, BSTR table, BSTR* name) {
  return Answer(name, table);
}

HRESULT SqlSyntax::QualifyColumnName(BSTR table, BSTR column, BSTR* name) try {
  // SysStringLen counts a null BSTR as empty, so a column without a table stays unqualified.
  return Answer(name, SysStringLen(table) == 0 ? String{column} : Qualify(table, column));
}
CATCH_RETURN()

HRESULT SqlSyntax::ParseTableName(BSTR name, BSTR* database, BSTR* owner, BSTR* table) try {
  return AnswerParts(name, {database, owner, table});
}
CATCH_RETURN()

HRESULT SqlSyntax::ParseColumnName(BSTR name, BSTR* database, BSTR* owner, BSTR* table, BSTR* column) try {
  return AnswerParts(name, {database, owner, table, column});
}
CATCH_RETURN()

HRESULT SqlSyntax::GetSpecialCharacter(quorSQLSpecialCharacter character, BSTR* text) {
  switch (character) {
    case quorSQLSpecialCharacter::WildcardMany: return Answer(text, L"%");
    case quorSQLSpecialCharacter::WildcardOne: return Answer(text, L"_");
    case quorSQLSpecialCharacter::DelimiterPrefix: return Answer(text, L"[");
    case quorSQLSpecialCharacter::DelimiterSuffix: return Answer(text, L"]");
  }
  return E_INVALIDARG;
}

std::filesystem::path Workspace::Locate(const String& path) {
  // An empty path stands for the current directory. Normalising works on the text alone, so the
  // location need not exist.
  const auto location = std::filesystem::absolute(ToPath(path.empty() ? L"." : path.View())).lexically_normal();
  // A trailing separator leaves an empty file name, and taking the parent drops it, so "C:\data\"
  // and "C:\data" become one key. A root such as "C:\" is its own parent and stays as it is.
  return location.has_filename() ? location : location.parent_path();
}

ComPtr<Workspace> Workspace::FindOpen(const std::filesystem::path& location) {
  const std::lock_guard lock{Registry().mutex};
  const auto found = Registry().by_location.find({std::this_thread::get_id(), location});
  return found == Registry().by_location.end() ? nullptr : found->second;
}

Workspace::Workspace(std::filesystem::path location, REFCLSID factory, const String& source_name)
    : location_(std::move(location)), factory_(factory) {
  // A workspace is a dataset too. Its name is its path, which get_Path and the error messages hand
  // out.
  entry_ = {.name = PathText(location_), .type = quorDatasetType::Workspace};
  source_name_ = source_name;
  AddConnectionPoint(IID_IWorkspaceEvents);
  const std::lock_guard lock{Registry().mutex};
  Registry().by_location[{std::this_thread::get_id(), location_}] = this;
}

Workspace::~Workspace() {
  const std::lock_guard lock{Registry().mutex};
  // Searches by pointer, because the key holds the thread that opened the workspace and the last
  // release may come on another.
  std::erase_if(Registry().by_location, [this](const auto& entry) { return entry.second == this; });
}

HRESULT Workspace::ListInside(const String& container, std::vector<CatalogEntry>& members) {
  RETURN_IF_FAILED(ListMembers(members));
  std::erase_if(members, [&](const CatalogEntry& member) { return !EqualsNoCase(member.container, container); });
  return S_OK;
}

HRESULT Workspace::Find(const String& name, CatalogEntry& entry) {
  std::vector<CatalogEntry> entries;
  RETURN_IF_FAILED(ListMembers(entries));
  const auto found = std::ranges::find_if(entries, [&](const auto& other) { return EqualsNoCase(other.name, name); });
  return found == entries.end() ? NotFound(name) : Store(entry, *found);
}

HRESULT Workspace::Open(const String& name, ComPtr<Dataset>& dataset) {
  CatalogEntry entry;
  RETURN_IF_FAILED(Find(name, entry));
  // Uses the spelling of the catalog, not the caller's: "ROADS" and "roads" find the same entry
  // and therefore share one object. A dataset that the catalog no longer lists is not answered
  // from this map, since Find has failed by then.
  if (const auto found = open_.find(entry.name); found != open_.end()) return Store(dataset, found->second);
  RETURN_IF_FAILED(Load(entry, dataset));
  dataset->keeper_ = this;
  open_[entry.name] = dataset;
  return S_OK;
}

HRESULT Workspace::Load(const CatalogEntry& entry, ComPtr<Dataset>& dataset) {
  std::shared_ptr<RowStore> store;
  RETURN_IF_FAILED(OpenStore(entry, store));
  dataset = Make<Table>(*this, entry, std::move(store));
  return S_OK;
}

void Workspace::Forget(const Dataset& dataset) {
  // Compares objects rather than names, so it works whatever the entry says at the time, and does
  // nothing for a dataset that is not in the map.
  std::erase_if(open_, [&](const auto& entry) { return entry.second == &dataset; });
}

HRESULT Workspace::NameOf(const CatalogEntry& entry, ComPtr<IName>& name) {
  const auto own_name = Make<WorkspaceName>(factory_, entry_.name);
  // The address tells the workspace's own entry from those of its datasets, so a copy of `entry_`
  // would be taken for a dataset.
  name = &entry == &entry_ ? ComPtr<IName>{own_name} : MakeDatasetName(own_name, entry);
  return name ? S_OK : E_UNEXPECTED;
}

HRESULT Workspace::RequireFreeName(const String& name) {
  if (name.empty()) return E_INVALIDARG;
  std::vector<CatalogEntry> entries;
  RETURN_IF_FAILED(ListMembers(entries));
  if (std::ranges::none_of(entries, [&](const auto& entry) { return EqualsNoCase(entry.name, name); })) return S_OK;
  return FailWith(kDataErrorNameInUse, String::Format(L"%s already has a dataset called %s.", entry_.name, name));
}

HRESULT Workspace::NotFound(const String& name) const {
  return FailWith(kDataErrorNotFound, String::Format(L"%s has no such dataset as %s.", entry_.name, name));
}

HRESULT Workspace::RenameDataset(Dataset& dataset, const String& name) {
  // A copy, since the entry is overwritten before the event needs the old name.
  const String old_name = dataset.entry_.name;
  if (name == old_name) return S_OK;
  RETURN_IF_FAILED(RequireFreeName(name));
  // Cursors that went on reading the moved files would keep them from being deleted later.
  dataset.LetGo();
  if (const HRESULT moved = Move(dataset.entry_, name); FAILED(moved)) {
    // The dataset goes on under its old name. The caller gets the error of the move, whatever the
    // reload answers.
    dataset.Reload();
    return moved;
  }
  Forget(dataset);
  for (const auto& [key, member] : open_) {
    // Open members refer to their feature dataset by name, and would otherwise go on naming one
    // that no longer exists.
    if (EqualsNoCase(member->entry_.container, old_name)) member->entry_.container = name;
  }
  dataset.entry_.name = name;
  open_[name] = &dataset;
  RETURN_IF_FAILED(dataset.Reload());
  // Fired last, when the entry, the map and the reloaded dataset agree, because a handler may call
  // straight back.
  Fire(&IWorkspaceEvents::OnDatasetRenamed, &dataset, BString{old_name}, BString{name});
  return S_OK;
}

HRESULT Workspace::DeleteDataset(Dataset& dataset) {
  std::vector<CatalogEntry> members;
  // Members go before their container, each through its own object. The first one that cannot be
  // deleted ends the work, with the container still in place.
  RETURN_IF_FAILED(ListInside(dataset.entry_.name, members));
  for (const CatalogEntry& entry : members) {
    ComPtr<Dataset> member;
    const HRESULT opened = Open(entry.name, member);
    // A member can go with an earlier one.
    if (opened != kDataErrorNotFound) RETURN_IF_FAILED(FAILED(opened) ? opened : member->Delete());
  }
  dataset.LetGo();
  if (const HRESULT dropped = Drop(dataset.entry_); FAILED(dropped)) {
    // What is left of it can still be read.
    dataset.Reload();
    return dropped;
  }
  Forget(dataset);
  // The dataset may hold the last reference to this workspace. `kept` takes it over, so that the
  // workspace lives until the event is fired and the method returns.
  const ComPtr<Workspace> kept = std::exchange(dataset.keeper_, nullptr);
  Fire(&IWorkspaceEvents::OnDatasetDeleted, &dataset);
  return S_OK;
}

HRESULT Workspace::get_ConnectionProperties(IPropertySet** properties) try {
  return Make<WorkspaceName>(factory_, entry_.name)->get_ConnectionProperties(properties);
}
CATCH_RETURN()

HRESULT Workspace::get_WorkspaceFactory(IWorkspaceFactory** factory) {
  return AnswerAs(factory, Create<IWorkspaceFactory>(factory_));
}

HRESULT Workspace::OpenMember(const CatalogEntry& member, IFeatureClass** feature_class) {
  return OpenAs(member.name, feature_class);
}

HRESULT Workspace::OpenTable(BSTR name, ITable** table) try { return OpenAs(name, table); }
CATCH_RETURN()

HRESULT Workspace::OpenFeatureClass(BSTR name, IFeatureClass** feature_class) try {
  return OpenAs(name, feature_class);
}
CATCH_RETURN()

HRESULT Workspace::OpenFeatureDataset(BSTR name, IDataset** dataset) try {
  RETURN_IF_FAILED(Answer(dataset, nullptr));
  // Asks for IFeatureDataset although the output is an IDataset, so that the name of another kind
  // of dataset is reported as not found.
  ComPtr<IFeatureDataset> found;
  RETURN_IF_FAILED(OpenAs(name, found.Put()));
  return AnswerAs(dataset, found);
}
CATCH_RETURN()

HRESULT Workspace::CreateQueryDefinition(IQueryDefinition** query) try { return Answer(query, MakeQueryDefinition()); }
CATCH_RETURN()

HRESULT Workspace::OpenQueryContainer(BSTR name, IQueryDefinition* query, IUnknown** container) try {
  RETURN_IF_NULL(query, container);
  *container = nullptr;
  ComPtr<Table> table;
  // The table list and the where clause are all that is taken from the query.
  const ClassQuery definition{Get(query, &IQueryDefinition::get_TableList),
                              Get(query, &IQueryDefinition::get_WhereClause)};
  RETURN_IF_FAILED(OpenQueryClass(*this, name, definition, table));
  return Answer(container, MakeQueryContainer(*table.Get()));
}
CATCH_RETURN()

HRESULT NoWorkspace(const std::filesystem::path& location) {
  return FailWith(kDataErrorNotFound, L"There is no workspace at " + PathText(location) + L".");
}

}  // namespace quor::host::data
