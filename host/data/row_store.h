#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "host/data/record.h"

namespace quor::host::data {

using SharedIds = std::shared_ptr<const std::vector<ObjectID>>;

/// What a store is asked for. The finer spatial tests are made above it.
struct Query {
  /// For each field of the schema. A store may fetch more.
  std::vector<bool> fetch{};
  String where{};
  /// Only rows whose shape has bounds that meet this rectangle.
  std::optional<WKSEnvelope> window{};
  /// Only these rows, in this order. Otherwise rows come by ascending ID.
  SharedIds ids{};

  bool Fetches(LONG index) const { return index != kNoField && fetch[static_cast<size_t>(index)]; }
  void Fetch(LONG index) { fetch[static_cast<size_t>(index)] = true; }
};

class RowReader {
 public:
  virtual ~RowReader() = default;

  /// Refills `record`, which has the store's schema as of the query. S_FALSE at the end.
  virtual HRESULT Next(Record& record) = 0;
};

struct AttachmentData {
  ObjectID id = 0;
  String name;
  String content_type;
  LONG size = 0;
  Value data;
};

/// Keeps the rows of a table. Whatever a store does not override, it refuses as read-only.
class RowStore {
 public:
  virtual ~RowStore() = default;

  const SharedSchema& GetSchema() const { return schema_; }
  /// Differs after every change, and from that of every other store.
  virtual uint64_t Revision() const { return revision_; }

  /// The reader does not depend on the store's life.
  virtual HRESULT Read(const Query& query, std::unique_ptr<RowReader>& reader) = 0;
  virtual HRESULT QueryExtent(WKSEnvelope& extent) = 0;

  /// Stores the record under the ID that its ID field holds, if any, and marks it stored.
  virtual HRESULT Insert(Record& /*record*/) { return ReadOnly(); }
  /// Leaves the absent fields as they are.
  virtual HRESULT Update(const Record& /*record*/) { return ReadOnly(); }
  virtual HRESULT Remove(ObjectID /*id*/) { return ReadOnly(); }
  /// Changes may be held back, which is much quicker, for as long as the answer lives.
  virtual std::shared_ptr<void> BeginBatch() { return nullptr; }
  /// Lets go of the files that the store and all its readers hold open, before they are removed. A file that is
  /// mapped into memory, as on Windows, would otherwise stay until the last reader ends. Nothing is read afterwards.
  virtual void LetGo() {}

  virtual HRESULT AddField(const FieldSpec& /*field*/) { return ReadOnly(); }
  virtual HRESULT DeleteField(LONG /*index*/) { return ReadOnly(); }
  virtual HRESULT SetIndexed(LONG /*index*/, bool /*indexed*/) { return ReadOnly(); }
  virtual bool IsIndexed(LONG /*index*/) { return false; }

  virtual HRESULT AddAttachment(ObjectID /*row*/, const AttachmentData& /*attachment*/) { return ReadOnly(); }
  virtual bool HasAttachments() { return false; }
  /// Appends those of one row to `attachments`.
  virtual HRESULT ReadAttachments(ObjectID /*row*/, bool /*with_data*/, std::vector<AttachmentData>& /*attachments*/) {
    return S_OK;
  }

 protected:
  explicit RowStore(TableSpec spec) { Redefine(std::move(spec)); }

  void Redefine(TableSpec spec);
  void MarkChanged();
  HRESULT ReadOnly() const;

 private:
  SharedSchema schema_;
  uint64_t revision_ = 0;
};

/// Calls `visit` with every record that `reader` has left, for as long as it answers S_OK.
template <class Visit>
HRESULT ForEachRecord(RowReader& reader, const Schema& schema, Visit visit) {
  Record record{schema};
  HRESULT result = S_OK;
  while (result == S_OK && (result = reader.Next(record)) == S_OK) result = visit(record);
  return FAILED(result) ? result : S_OK;
}

}  // namespace quor::host::data
