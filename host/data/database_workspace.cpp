/*
 * Presents a database, in a file or in memory, as a workspace: a catalog table lists the datasets,
 * and each table or feature class has an SQL table of its own. Creating, renaming and dropping
 * change the catalog and the tables as one group, so that they stay in step. Opening goes from a
 * catalog entry through its decoded and checked definition to a store or dataset, on one shared
 * connection. The functions at the end wrap this for callers, and those that take a workspace
 * accept only this kind.
 */
#include "host/data/database_workspace.h"

#include <atomic>

#include "host/data/feature_dataset.h"
#include "qvcore/error_info.h"
#include "qvcore/file_system_path.h"

namespace quor::host {
namespace data {
namespace {

/// The folder in which databases in memory seem to lie. With a path of this form, their names can be made relative
/// and absolute again like any other.
constexpr std::string_view kMemoryFolder = "/:memory:";

/// Whether a location lies in that folder, which is absolute on Windows only once it has a drive.
bool InMemory(const std::filesystem::path& location) {
  // Accepts "/:memory:/1" and, with a drive, "C:/:memory:/1", but not "/data/:memory:/1", whose
  // folder isn't directly below the root.
  const auto folder = location.parent_path();
  return folder.filename() == kMemoryFolder.substr(1) && folder.parent_path() == folder.root_path();
}

/// A database that is a folder lies in a file inside it.
std::filesystem::path FileOf(const std::filesystem::path& location) {
  // A location that can't be examined counts as a file instead of throwing.
  std::error_code ignored;
  return is_directory(location, ignored) ? location / "datasets.db" : location;
}

bool HasRows(const CatalogEntry& entry) {
  return entry.type == quorDatasetType::Table || entry.type == quorDatasetType::FeatureClass;
}

/// Gives each default the type of its field, and refuses what the table could not hold.
HRESULT CheckDefinition(TableSpec& spec) {
  for (FieldSpec& field : spec.fields) {
    if (IsNullOrEmpty(field.default_value)) continue;
    Value value;
    RETURN_IF_FAILED(FromVariant(field.default_value, field, value));
    field.default_value = ToVariant(value, field.type);
  }
  const Schema schema{spec};
  // The ID has to come first and a shape directly after it. A shape field without a shape type, or
  // the reverse, is refused too.
  const bool system_fields_first = schema.IdIndex() == 0 && schema.ShapeIndex() <= 1;
  if (!system_fields_first || schema.HasShapes() != (spec.shape_type != quorGeometryType::Null)) return E_INVALIDARG;
  return spec.subtypes.empty() || schema.SubtypeIndex() != kNoField ? S_OK : UnknownField(spec.subtype_field);
}

}  // namespace

HRESULT DatabaseWorkspace::OpenAt(const std::filesystem::path& location, ComPtr<Workspace>& workspace) {
  const bool in_memory = InMemory(location);
  // Tested before the search for an open workspace, so that a file removed in the meantime isn't
  // found through one.
  if (std::error_code ignored; !in_memory && !is_regular_file(FileOf(location), ignored)) return NoWorkspace(location);
  // An open workspace is reused together with its connection, and a database in memory can be
  // reached in no other way. A workspace of another type at the same location doesn't count.
  workspace = FindOpen(location);
  if (workspace && workspace->Type() == kType) return S_OK;
  if (in_memory) return NoWorkspace(location);

  auto connection = std::make_shared<Connection>();
  RETURN_IF_FAILED(connection->database.Open(ToUtf8(PathText(FileOf(location))), false));
  // SQLite may open a file without reading it, so this query is what shows that there is a catalog
  // inside.
  RETURN_IF_FAILED(connection->database.Run("SELECT count(*) FROM plotra_datasets"));
  workspace = Make<DatabaseWorkspace>(location, std::move(connection));
  return S_OK;
}

HRESULT DatabaseWorkspace::CreateAt(const String& path, ComPtr<Workspace>& workspace) {
  static std::atomic<int> databases_in_memory;
  // Each database in memory gets a number, the first "/:memory:/1", so that it has a location of
  // its own. The counter is atomic because databases may be created on several threads.
  const auto location = Locate(
      path.empty() ? String::FromUtf8(std::string{kMemoryFolder} + "/" + std::to_string(++databases_in_memory)) : path);
  // For an existing folder this looks for the file inside, so a folder without one can become a
  // database.
  if (!path.empty() && exists(FileOf(location)))
    return FailWith(kDataErrorNameInUse, String::Format(L"%s exists already.", path));
  auto connection = std::make_shared<Connection>();
  RETURN_IF_FAILED(connection->database.Open(path.empty() ? "" : ToUtf8(PathText(FileOf(location))), true));
  RETURN_IF_FAILED(connection->database.Atomically([&] { return connection->Initialize(); }));
  workspace = Make<DatabaseWorkspace>(location, std::move(connection));
  return S_OK;
}

HRESULT DatabaseWorkspace::ListMembers(std::vector<CatalogEntry>& members) {
  Database::Rows rows;
  RETURN_IF_FAILED(
      connection_->database.Run("SELECT name, type, kind, container, id FROM plotra_datasets ORDER BY id", {}, &rows));
  for (const std::vector<Value>& row : rows) {
    members.push_back({row[0].WideText(), static_cast<quorDatasetType>(row[1].integer),
                       static_cast<quorFeatureKind>(row[2].integer), row[3].WideText(),
                       static_cast<LONG>(row[4].integer)});
  }
  return S_OK;
}

HRESULT DatabaseWorkspace::ReadSpec(const CatalogEntry& entry, TableSpec& spec) {
  std::vector<BYTE> definition;
  RETURN_IF_FAILED(connection_->ReadDefinition(entry.id, definition));
  // Name and container come from the catalog, because `Move` updates them there and leaves the
  // definition unchanged. A feature dataset has no fields and would fail the check for system
  // fields, so it is just decoded.
  spec = {.name = entry.name, .feature_dataset = entry.container};
  if (SUCCEEDED(DecodeSpec(definition, spec)) && (!HasRows(entry) || SUCCEEDED(CheckDefinition(spec)))) return S_OK;
  return FailWith(kDataErrorStorage,
                  String::Format(L"The definition of %s in %s is damaged.", entry.name, entry_.name));
}

HRESULT DatabaseWorkspace::OpenStore(const CatalogEntry& entry, std::shared_ptr<RowStore>& store) {
  TableSpec spec;
  RETURN_IF_FAILED(HasRows(entry) ? ReadSpec(entry, spec) : NotFound(entry.name));
  store = std::make_shared<DatabaseStore>(connection_, entry.id, std::move(spec));
  return S_OK;
}

HRESULT DatabaseWorkspace::Load(const CatalogEntry& entry, ComPtr<Dataset>& dataset) {
  if (entry.type == quorDatasetType::Topology) return LoadTopology(*this, entry, dataset);
  if (entry.type != quorDatasetType::FeatureDataset) return Workspace::Load(entry, dataset);
  TableSpec spec;
  RETURN_IF_FAILED(ReadSpec(entry, spec));
  dataset = Make<FeatureDataset>(*this, entry, spec.spatial_reference);
  return S_OK;
}

// `make` gets the entry with its new number, which the store needs to name its tree, and a failure
// in it fails the whole group. Without `make` the catalog row is all there is, as for a feature
// dataset.
HRESULT DatabaseWorkspace::AddDataset(CatalogEntry entry, std::span<const BYTE> definition, ComPtr<Dataset>& dataset,
                                      const std::function<HRESULT(const CatalogEntry&)>& make) {
  RETURN_IF_FAILED(RequireFreeName(entry.name));
  Database& database = connection_->database;
  RETURN_IF_FAILED(database.Atomically([&] {
    RETURN_IF_FAILED(database.Run(
        "INSERT INTO plotra_datasets VALUES (NULL, ?, ?, ?, ?, ?)",
        {Value::Text(entry.name), Value::Integer(static_cast<LONG>(entry.type)),
         Value::Integer(static_cast<LONG>(entry.kind)), Value::Text(entry.container), Value::Blob(definition)}));
    entry.id = static_cast<LONG>(database.LastId());
    return make ? make(entry) : S_OK;
  }));
  // Opened only after the group has succeeded, so that listeners hear of a dataset that is
  // complete.
  RETURN_IF_FAILED(Open(entry.name, dataset));
  Fire(&IWorkspaceEvents::OnDatasetCreated, dataset.Get());
  return S_OK;
}

HRESULT DatabaseWorkspace::AddTable(TableSpec spec, ComPtr<Dataset>& table) {
  if (!spec.feature_dataset.empty()) {
    ComPtr<IFeatureClassContainer> container;
    // Fails when the name belongs to something that can't contain classes.
    RETURN_IF_FAILED(OpenAs(spec.feature_dataset, container.Put()));
    if (!spec.spatial_reference) {
      spec.spatial_reference = Get(As<IGeoDataset>(container), &IGeoDataset::get_SpatialReference);
    }
  }
  // The order matters: the check demands the system fields, and it gives the defaults the types
  // that are then encoded.
  AddSystemFields(spec, L"OBJECTID");
  RETURN_IF_FAILED(CheckDefinition(spec));
  std::vector<BYTE> definition;
  RETURN_IF_FAILED(EncodeSpec(spec, definition));
  const auto type = spec.shape_type == quorGeometryType::Null ? quorDatasetType::Table : quorDatasetType::FeatureClass;
  return AddDataset({spec.name, type, spec.kind, spec.feature_dataset}, definition, table, [&](const auto& entry) {
    return DatabaseStore{connection_, entry.id, spec}.Create();
  });
}

HRESULT DatabaseWorkspace::Move(const CatalogEntry& entry, const String& name) {
  Database& database = connection_->database;
  return database.Atomically([&] {
    if (HasRows(entry))
      RETURN_IF_FAILED(database.Run("ALTER TABLE " + Quoted(entry.name) + " RENAME TO " + Quoted(name)));
    // New name first, then the old one, for both updates. The second takes the members of a
    // renamed feature dataset along; it asks for NOCASE because `container`, unlike `name`, isn't
    // declared with it.
    const std::vector<Value> names{Value::Text(name), Value::Text(entry.name)};
    RETURN_IF_FAILED(database.Run("UPDATE plotra_datasets SET name = ? WHERE name = ?", names));
    return database.Run("UPDATE plotra_datasets SET container = ? WHERE container = ? COLLATE NOCASE", names);
  });
}

HRESULT DatabaseWorkspace::Drop(const CatalogEntry& entry) {
  Database& database = connection_->database;
  return database.Atomically([&] {
    // A store with just a name will do, since dropping uses nothing but the table's name and the
    // dataset number.
    if (HasRows(entry)) RETURN_IF_FAILED(DatabaseStore(connection_, entry.id, {.name = entry.name}).Drop());
    return database.Run("DELETE FROM plotra_datasets WHERE id = ?", {Value::Integer(entry.id)});
  });
}

}  // namespace data

HRESULT CreateDatabase(const String& path, IWorkspace** workspace) try {
  // Comes first, so that a failure here leaves no new database behind.
  RETURN_IF_FAILED(Answer(workspace, nullptr));
  ComPtr<data::Workspace> created;
  RETURN_IF_FAILED(data::DatabaseWorkspace::CreateAt(path, created));
  return Answer(workspace, created);
}
CATCH_RETURN()

HRESULT CreateFeatureDataset(IWorkspace* database, const String& name, ISpatialReference* reference,
                             IDataset** dataset) try {
  RETURN_IF_FAILED(Answer(dataset, nullptr));
  // Null and workspaces of other classes both end as E_INVALIDARG.
  auto* workspace = dynamic_cast<data::DatabaseWorkspace*>(database);
  if (!workspace) return E_INVALIDARG;
  std::vector<BYTE> definition;
  RETURN_IF_FAILED(data::EncodeSpec({.spatial_reference = reference}, definition));
  ComPtr<data::Dataset> created;
  RETURN_IF_FAILED(workspace->AddDataset({name, quorDatasetType::FeatureDataset}, definition, created));
  return Answer(dataset, created);
}
CATCH_RETURN()

HRESULT CreateTable(IWorkspace* database, TableSpec spec, ITable** table) try {
  RETURN_IF_FAILED(Answer(table, nullptr));
  auto* workspace = dynamic_cast<data::DatabaseWorkspace*>(database);
  if (!workspace) return E_INVALIDARG;
  ComPtr<data::Dataset> created;
  RETURN_IF_FAILED(workspace->AddTable(std::move(spec), created));
  return AnswerAs(table, created);
}
CATCH_RETURN()

}  // namespace quor::host
