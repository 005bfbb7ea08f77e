/*
 * Keeps the rows of a table in SQLite, with shapes as blobs, their bounds in an R*Tree, and
 * attachments in a table that the whole database shares. A read turns a query into one SELECT,
 * whose column order the reader relies on. A window is matched roughly through the tree and then
 * exactly by each shape's own bounds. Writes turn a record into SQL parameters first, then change
 * the row and its bounds as one group. The store caches the extent of its shapes, which inserts
 * widen and other shape changes discard.
 */
#include "host/data/database_store.h"

#include <utility>

#include "host/data/clause.h"
#include "qvcore/clone.h"
#include "qvcore/error_info.h"
#include "tamrel/shape_record.h"

namespace quor::host::data {
namespace {

/// Reads a statement whose columns are the ID, `attributes` and, when it is needed, the shape.
class DatabaseReader final : public RowReader {
 public:
  DatabaseReader(std::shared_ptr<Connection> connection, SharedSchema schema, Query query, std::vector<LONG> attributes,
                 Statement statement)
      : connection_(std::move(connection)),
        schema_(std::move(schema)),
        query_(std::move(query)),
        attributes_(std::move(attributes)),
        statement_(std::move(statement)),
        fetches_shape_(query_.Fetches(schema_->ShapeIndex())) {}

  HRESULT Next(Record& record) override {
    // The ID is column 0 and the attributes follow, so with two attributes the shape is column 3.
    // It is selected for a window as well as for a fetch; with neither, both uses below are
    // skipped.
    const int shape_column = static_cast<int>(attributes_.size()) + 1;
    do {
      if (const HRESULT result = Advance(); result != S_OK) return result;
      // The tree rounds bounds outwards, so it finds a little too much.
    } while (query_.window && !ShapeRecord{statement_.Blob(shape_column)}.Bounds().Intersects(*query_.window));

    record.SetStored(*schema_, statement_.Integer(0));
    int column = 0;
    for (const LONG index : attributes_) {
      Value& value = record[index];
      statement_.Read(++column, value);
      if (value.kind == Value::Kind::Text && schema_->Field(index).type == quorFieldType::Date) {
        value.SetDate(value.bytes);
      }
    }
    if (!fetches_shape_ || SUCCEEDED(record.ImportShape(*schema_, statement_.Blob(shape_column)))) return S_OK;
    return FailWith(kDataErrorGeometryFirst,
                    String::Format(L"The shape of row %lld of %s is damaged.", record.Id(), schema_->Spec().name));
  }

 private:
  // Remembers the end or a failure, because stepping a finished SQLite statement again can start
  // it over. After either, further calls answer S_FALSE.
  HRESULT Advance() {
    if (finished_) return S_FALSE;
    const HRESULT result = query_.ids ? StepToNextId() : statement_.Step();
    finished_ = result != S_OK;
    return result;
  }

  // Runs the statement once for each listed ID, in the order of the list. An ID without a matching
  // row is passed over: for 4, 9, 2 and no row 9, rows 4 and 2 come out.
  HRESULT StepToNextId() {
    while (position_ < query_.ids->size()) {
      const Value id = Value::Integer((*query_.ids)[position_++]);
      RETURN_IF_FAILED(statement_.Start({&id, 1}));
      if (const HRESULT result = statement_.Step(); result != S_FALSE) return result;
    }
    // A statement that stays on a row keeps its table from being dropped.
    statement_ = {};
    return S_FALSE;
  }

  std::shared_ptr<Connection> connection_;
  SharedSchema schema_;
  Query query_;
  std::vector<LONG> attributes_;
  Statement statement_;
  bool fetches_shape_;
  size_t position_ = 0;
  bool finished_ = false;
};

std::string ColumnDefinition(const FieldSpec& field) {
  const bool is_key = field.type == quorFieldType::ObjectId;
  return Quoted(field.name) + ' ' + ColumnType(field.type) + (is_key ? " PRIMARY KEY AUTOINCREMENT" : "");
}

/// The shape record of `shape` in the coordinates of `reference`.
HRESULT Export(ComPtr<IGeometry> shape, ISpatialReference* reference, Value& record) {
  const auto own = Get(shape, &IGeometry::get_SpatialReference);
  // References are compared as objects. A shape with another reference is projected as a copy, so
  // that the caller's geometry keeps its coordinates; one without a reference is taken as it is.
  if (reference && own && own != reference) {
    shape = CloneOf(shape);
    RETURN_IF_FAILED(shape ? shape->Project(reference) : E_FAIL);
  }
  const auto source = As<IShapeImport>(shape);
  if (!source) return E_NOINTERFACE;
  LONG size = Get(source, &IShapeImport::get_ShapeSize);
  record.kind = Value::Kind::Blob;
  record.bytes.resize(static_cast<size_t>(size));
  return source->ExportShape(&size, reinterpret_cast<BYTE*>(record.bytes.data()));
}

}  // namespace

HRESULT Connection::Initialize() {
  RETURN_IF_FAILED(
      database.Run("CREATE TABLE plotra_datasets(id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT UNIQUE COLLATE NOCASE,"
                   " type INTEGER, kind INTEGER, container TEXT, definition BLOB)"));
  RETURN_IF_FAILED(
      database.Run("CREATE TABLE plotra_attachments(id INTEGER PRIMARY KEY, dataset INTEGER, owner INTEGER, name TEXT,"
                   " content_type TEXT, data BLOB)"));
  return database.Run("CREATE INDEX plotra_attachment_owners ON plotra_attachments(dataset, owner)");
}

std::shared_ptr<void> Connection::BeginBatch(const std::shared_ptr<Connection>& connection) {
  if (auto open = connection->batch.lock()) return open;
  // Nobody hears of a failed commit, so the lock is taken now. Without it, each change stands or fails by itself.
  if (FAILED(connection->database.Run("BEGIN EXCLUSIVE"))) return nullptr;
  // The deleter's own reference keeps the connection open until the commit. If it were not given
  // up there, the connection would own, through its weak pointer, the block that owns the
  // connection, and neither would be freed.
  std::shared_ptr<void> batch{connection.get(), [held = connection](Connection*) mutable {
                                // The deleter itself lives as long as the connection's weak pointer.
                                std::exchange(held, nullptr)->database.Run("COMMIT");
                              }};
  connection->batch = batch;
  return batch;
}

HRESULT Connection::ReadDefinition(LONG dataset, std::vector<BYTE>& definition) {
  Database::Rows rows;
  RETURN_IF_FAILED(
      database.Run("SELECT definition FROM plotra_datasets WHERE id = ?", {Value::Integer(dataset)}, &rows));
  if (rows.empty()) return kDataErrorNotFound;
  const auto bytes = rows.front().front().Data();
  definition.assign(bytes.begin(), bytes.end());
  return S_OK;
}

HRESULT Connection::WriteDefinition(LONG dataset, std::span<const BYTE> definition) {
  return database.Run("UPDATE plotra_datasets SET definition = ? WHERE id = ?",
                      {Value::Blob(definition), Value::Integer(dataset)});
}

// The tree is named by the dataset number, as in plotra_bounds_3, so renaming the table doesn't
// affect it.
DatabaseStore::DatabaseStore(std::shared_ptr<Connection> connection, LONG dataset, TableSpec spec)
    : RowStore(std::move(spec)),
      connection_(std::move(connection)),
      dataset_(dataset),
      table_(Quoted(GetSchema()->Spec().name)),
      tree_("plotra_bounds_" + std::to_string(dataset)) {}

HRESULT DatabaseStore::Create() {
  std::string columns;
  for (const FieldSpec& field : GetSchema()->Spec().fields) {
    columns += (columns.empty() ? "" : ", ") + ColumnDefinition(field);
  }
  RETURN_IF_FAILED(Sql().Run("CREATE TABLE " + table_ + '(' + columns + ')'));
  if (!GetSchema()->HasShapes()) return S_OK;
  return Sql().Run("CREATE VIRTUAL TABLE " + tree_ + " USING rtree(id, xmin, xmax, ymin, ymax)");
}

HRESULT DatabaseStore::Drop() {
  RETURN_IF_FAILED(Sql().Run("DROP TABLE " + table_));
  // The workspace drops through a store that knows only a name, so the schema can't tell whether
  // there is a tree.
  RETURN_IF_FAILED(Sql().Run("DROP TABLE IF EXISTS " + tree_));
  return Sql().Run("DELETE FROM plotra_attachments WHERE dataset = ?", {Value::Integer(dataset_)});
}

HRESULT DatabaseStore::Read(const Query& query, std::unique_ptr<RowReader>& reader) {
  const Schema& schema = *GetSchema();
  // The reader counts on this order: ID, attributes, shape. Fields OBJECTID, Shape and NAME, all
  // fetched, are selected as OBJECTID, NAME, Shape.
  std::string columns = IdColumn();
  std::vector<LONG> attributes;
  for (LONG index = 0; index < schema.FieldCount(); ++index) {
    if (!query.Fetches(index) || index == schema.IdIndex() || index == schema.ShapeIndex()) continue;
    attributes.push_back(index);
    columns += ", " + Column(index);
  }
  if (query.window || query.Fetches(schema.ShapeIndex())) columns += ", " + Column(schema.ShapeIndex());

  std::string condition;
  std::vector<Value> parameters;
  RETURN_IF_FAILED(Condition(query, condition, parameters));
  Statement statement;
  RETURN_IF_FAILED(statement.Prepare(Sql().Handle(),
                                     "SELECT " + columns + " FROM " + table_ + " WHERE " + condition + " ORDER BY 1",
                                     query.where.empty() ? kDataErrorStorage : kDataErrorInvalidClause));
  RETURN_IF_FAILED(statement.Start(parameters));
  reader =
      std::make_unique<DatabaseReader>(connection_, GetSchema(), query, std::move(attributes), std::move(statement));
  return S_OK;
}

HRESULT DatabaseStore::Condition(const Query& query, std::string& sql, std::vector<Value>& parameters) const {
  sql = "1";
  if (!Trim(query.where).empty()) {
    const auto spell = [this](LONG index, bool qualified) { return (qualified ? table_ + '.' : "") + Column(index); };
    RETURN_IF_FAILED(TranslateClause(query.where, *GetSchema(), spell, sql));
  }
  // The one parameter stays unbound here, as the reader binds each ID in turn. A window given
  // along with IDs is left to the reader's test.
  if (query.ids) {
    sql += " AND " + IdColumn() + " = ?";
  } else if (query.window && !(extent_ && query.window->Contains(*extent_))) {
    // Boxes meet when each begins before the other ends. For a window from 0 to 10, a shape from 8
    // to 12 passes, as 12 >= 0 and 8 <= 10, while one from 11 to 12 fails. A window around the
    // whole known extent would exclude nothing, so it skips the tree.
    const WKSEnvelope& window = *query.window;
    sql += " AND " + IdColumn() + " IN (SELECT id FROM " + tree_ +
           " WHERE xmax >= ? AND xmin <= ? AND ymax >= ? AND ymin <= ?)";
    parameters = {Value::Real(window.xmin), Value::Real(window.xmax), Value::Real(window.ymin),
                  Value::Real(window.ymax)};
  }
  return S_OK;
}

// Scans the shapes themselves, because the tree's rounded bounds could give too large an extent.
// The result is kept only after a complete scan.
HRESULT DatabaseStore::QueryExtent(WKSEnvelope& extent) {
  if (!extent_) {
    Statement shapes;
    RETURN_IF_FAILED(shapes.Prepare(Sql().Handle(), "SELECT " + Column(GetSchema()->ShapeIndex()) + " FROM " + table_));
    WKSEnvelope found;
    HRESULT result = S_OK;
    while ((result = shapes.Step()) == S_OK) found.Union(ShapeRecord{shapes.Blob(0)}.Bounds());
    RETURN_IF_FAILED(result);
    extent_ = found;
  }
  extent = *extent_;
  return S_OK;
}

// Puts the ID first, which the `?1` in `Update` depends on. Absent values are left out, so an
// update keeps what those columns hold. The shape is exported into the copied value, not into the
// record. A null shape still sets the bounds, so that the tree is brought up to date too.
HRESULT DatabaseStore::Prepare(const Record& record, Written& written) const {
  const Schema& schema = *GetSchema();
  written.fields = {schema.IdIndex()};
  written.values = {record[schema.IdIndex()]};
  for (LONG index = 0; index < schema.FieldCount(); ++index) {
    if (index == schema.IdIndex() || record[index].kind == Value::Kind::Absent) continue;
    written.fields.push_back(index);
    Value& value = written.values.emplace_back(record[index]);
    if (index != schema.ShapeIndex()) continue;
    if (value.HasContent()) RETURN_IF_FAILED(Export(record.Shape(schema), schema.Spec().spatial_reference, value));
    written.bounds = ShapeRecord{value.Data()}.Bounds();
  }
  return S_OK;
}

// An entry with the same ID is replaced, so one statement serves new and changed shapes. An empty
// envelope has no entry in the tree.
HRESULT DatabaseStore::WriteBounds(ObjectID id, const WKSEnvelope& bounds) {
  if (bounds.IsEmpty()) return Sql().Run("DELETE FROM " + tree_ + " WHERE id = ?", {Value::Integer(id)});
  return Sql().Run("INSERT OR REPLACE INTO " + tree_ + " VALUES (?, ?, ?, ?, ?)",
                   {Value::Integer(id), Value::Real(bounds.xmin), Value::Real(bounds.xmax), Value::Real(bounds.ymin),
                    Value::Real(bounds.ymax)});
}

// SQL counts an update or deletion that matches nothing as a success. The count is that of the
// latest change, so this has to follow the statement directly.
HRESULT DatabaseStore::RequireChangedRow(ObjectID id) const {
  if (Sql().ChangedRows()) return S_OK;
  return FailWith(kDataErrorNotFound, String::Format(L"%s has no row %lld.", GetSchema()->Spec().name, id));
}

// A null ID lets SQLite choose one. The record receives its ID only once the row and its bounds
// are written.
HRESULT DatabaseStore::Insert(Record& record) {
  Written written;
  RETURN_IF_FAILED(Prepare(record, written));
  std::string columns;
  std::string marks;
  for (const LONG index : written.fields) {
    columns += (columns.empty() ? "" : ", ") + Column(index);
    marks += marks.empty() ? "?" : ", ?";
  }
  ObjectID id = 0;
  RETURN_IF_FAILED(Sql().Atomically([&] {
    RETURN_IF_FAILED(Sql().Run("INSERT INTO " + table_ + '(' + columns + ") VALUES (" + marks + ')', written.values));
    // Taken before `WriteBounds` inserts into the tree, which may change SQLite's last ID.
    id = Sql().LastId();
    return written.bounds ? WriteBounds(id, *written.bounds) : S_OK;
  }));
  if (extent_ && written.bounds) extent_->Union(*written.bounds);
  record.SetStored(*GetSchema(), id);
  MarkChanged();
  return S_OK;
}

HRESULT DatabaseStore::Update(const Record& record) {
  Written written;
  RETURN_IF_FAILED(Prepare(record, written));
  std::string assignments;
  for (const LONG index : written.fields) assignments += (assignments.empty() ? "" : ", ") + Column(index) + " = ?";
  // The old shape may have defined an edge of the extent, and a union can't shrink it. Dropping
  // the extent before the write costs at most another scan.
  if (written.bounds) extent_.reset();
  MarkChanged();
  return Sql().Atomically([&] {
    // The first `?` is parameter 1, the ID, and `?1` uses it again: with the values 7 and "Elm",
    // the statement sets OBJECTID to 7 and NAME to "Elm" where OBJECTID is 7.
    RETURN_IF_FAILED(
        Sql().Run("UPDATE " + table_ + " SET " + assignments + " WHERE " + IdColumn() + " = ?1", written.values));
    RETURN_IF_FAILED(RequireChangedRow(record.Id()));
    return written.bounds ? WriteBounds(record.Id(), *written.bounds) : S_OK;
  });
}

// An unknown ID fails before the tree and the attachments are touched.
HRESULT DatabaseStore::Remove(ObjectID id) {
  extent_.reset();
  MarkChanged();
  return Sql().Atomically([&] {
    RETURN_IF_FAILED(Sql().Run("DELETE FROM " + table_ + " WHERE " + IdColumn() + " = ?", {Value::Integer(id)}));
    RETURN_IF_FAILED(RequireChangedRow(id));
    if (GetSchema()->HasShapes()) RETURN_IF_FAILED(WriteBounds(id, {}));
    return Sql().Run("DELETE FROM plotra_attachments WHERE dataset = ? AND owner = ?",
                     {Value::Integer(dataset_), Value::Integer(id)});
  });
}

// Changes the table and the stored definition as one group, and the schema in memory only after
// both have succeeded, so that the three agree.
HRESULT DatabaseStore::Alter(const std::string& change, TableSpec spec) {
  std::vector<BYTE> definition;
  RETURN_IF_FAILED(EncodeSpec(spec, definition));
  RETURN_IF_FAILED(Sql().Atomically([&] {
    RETURN_IF_FAILED(Sql().Run("ALTER TABLE " + table_ + ' ' + change));
    return connection_->WriteDefinition(dataset_, definition);
  }));
  Redefine(std::move(spec));
  return S_OK;
}

HRESULT DatabaseStore::AddField(const FieldSpec& field) {
  TableSpec spec = GetSchema()->Spec();
  spec.fields.push_back(field);
  return Alter("ADD COLUMN " + ColumnDefinition(field), std::move(spec));
}

HRESULT DatabaseStore::DeleteField(LONG index) {
  TableSpec spec = GetSchema()->Spec();
  spec.fields.erase(spec.fields.begin() + index);
  // SQLite refuses to drop a column that has an index. The index name is made from the field's
  // name, so this runs while the schema still has the field.
  RETURN_IF_FAILED(SetIndexed(index, false));
  return Alter("DROP COLUMN " + Column(index), std::move(spec));
}

// Index names are shared by the whole database, so the dataset number keeps equal field names
// apart: field NAME of dataset 3 gives plotra_index_3_NAME.
std::string DatabaseStore::IndexName(LONG index) const {
  return "plotra_index_" + std::to_string(dataset_) + '_' + ToUtf8(GetSchema()->Field(index).name);
}

HRESULT DatabaseStore::SetIndexed(LONG index, bool indexed) {
  const std::string name = Quoted(String::FromUtf8(IndexName(index)));
  return Sql().Run(indexed ? "CREATE INDEX IF NOT EXISTS " + name + " ON " + table_ + '(' + Column(index) + ')'
                           : "DROP INDEX IF EXISTS " + name);
}

// A failed query counts as no rows. A LIMIT is appended to `sql`, so it can't bring its own.
bool DatabaseStore::HasRows(const std::string& sql, const std::vector<Value>& parameters) const {
  Database::Rows rows;
  return SUCCEEDED(Sql().Run(sql + " LIMIT 1", parameters, &rows)) && !rows.empty();
}

bool DatabaseStore::IsIndexed(LONG index) {
  return HasRows("SELECT 1 FROM sqlite_schema WHERE name = ?", {Value::Text(String::FromUtf8(IndexName(index)))});
}

HRESULT DatabaseStore::AddAttachment(ObjectID row, const AttachmentData& attachment) {
  // Selecting the values from the row's own table inserts one attachment if the row exists and
  // none otherwise, which the check below reports. `?2` is the row ID again, and the NULL lets
  // SQLite number the attachment.
  RETURN_IF_FAILED(Sql().Run(
      "INSERT INTO plotra_attachments SELECT NULL, ?, ?, ?, ?, ? FROM " + table_ + " WHERE " + IdColumn() + " = ?2",
      {Value::Integer(dataset_), Value::Integer(row), Value::Text(attachment.name),
       Value::Text(attachment.content_type), attachment.data}));
  return RequireChangedRow(row);
}

bool DatabaseStore::HasAttachments() {
  return HasRows("SELECT 1 FROM plotra_attachments WHERE dataset = ?", {Value::Integer(dataset_)});
}

HRESULT DatabaseStore::ReadAttachments(ObjectID row, bool with_data, std::vector<AttachmentData>& attachments) {
  Database::Rows rows;
  // Without data, an empty blob takes the place of the content while the size is still reported,
  // so listing attachments doesn't copy them.
  RETURN_IF_FAILED(
      Sql().Run("SELECT id, name, content_type, length(data), iif(?, data, x'') FROM plotra_attachments"
                " WHERE dataset = ? AND owner = ? ORDER BY id",
                {Value::Integer(with_data), Value::Integer(dataset_), Value::Integer(row)}, &rows));
  for (std::vector<Value>& found : rows) {
    attachments.push_back({found[0].integer, found[1].WideText(), found[2].WideText(),
                           static_cast<LONG>(found[3].integer), std::move(found[4])});
  }
  return S_OK;
}

}  // namespace quor::host::data
