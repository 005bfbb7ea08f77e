#pragma once

#include "host/data/row_store.h"
#include "host/data/sqlite.h"

namespace quor::host::data {

/// The connection to a database, which its workspace, stores and readers share.
struct Connection {
  /// Creates the catalog in a new database.
  HRESULT Initialize();
  /// Keeps a transaction open for as long as any of the answers lives.
  static std::shared_ptr<void> BeginBatch(const std::shared_ptr<Connection>& connection);

  HRESULT ReadDefinition(LONG dataset, std::vector<BYTE>& definition);
  HRESULT WriteDefinition(LONG dataset, std::span<const BYTE> definition);

  Database database;
  std::weak_ptr<void> batch;
};

/// A table of a database. Its shapes are shape records, and an R*Tree holds their bounds.
class DatabaseStore final : public RowStore {
 public:
  DatabaseStore(std::shared_ptr<Connection> connection, LONG dataset, TableSpec spec);

  /// Make and remove the table with all that belongs to it, but not its entry in the catalog.
  HRESULT Create();
  HRESULT Drop();

  HRESULT Read(const Query& query, std::unique_ptr<RowReader>& reader) override;
  HRESULT QueryExtent(WKSEnvelope& extent) override;
  HRESULT Insert(Record& record) override;
  HRESULT Update(const Record& record) override;
  HRESULT Remove(ObjectID id) override;
  std::shared_ptr<void> BeginBatch() override { return Connection::BeginBatch(connection_); }
  HRESULT AddField(const FieldSpec& field) override;
  HRESULT DeleteField(LONG index) override;
  HRESULT SetIndexed(LONG index, bool indexed) override;
  bool IsIndexed(LONG index) override;
  HRESULT AddAttachment(ObjectID row, const AttachmentData& attachment) override;
  bool HasAttachments() override;
  HRESULT ReadAttachments(ObjectID row, bool with_data, std::vector<AttachmentData>& attachments) override;

 private:
  /// A record as SQL parameters, with its ID first.
  struct Written {
    std::vector<LONG> fields;
    std::vector<Value> values;
    /// Only when the shape is among the fields.
    std::optional<WKSEnvelope> bounds;
  };

  Database& Sql() const { return connection_->database; }
  std::string Column(LONG index) const { return Quoted(GetSchema()->Field(index).name); }
  std::string IdColumn() const { return Column(GetSchema()->IdIndex()); }
  std::string IndexName(LONG index) const;
  bool HasRows(const std::string& sql, const std::vector<Value>& parameters) const;

  HRESULT Condition(const Query& query, std::string& sql, std::vector<Value>& parameters) const;
  HRESULT Prepare(const Record& record, Written& written) const;
  HRESULT WriteBounds(ObjectID id, const WKSEnvelope& bounds);
  HRESULT RequireChangedRow(ObjectID id) const;
  HRESULT Alter(const std::string& change, TableSpec spec);

  std::shared_ptr<Connection> connection_;
  LONG dataset_;
  std::string table_;
  std::string tree_;
  /// Known from when it is first asked for until a shape goes or changes.
  std::optional<WKSEnvelope> extent_;
};

}  // namespace quor::host::data
