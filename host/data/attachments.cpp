/*
 * Reads and adds the attachments of table rows. The source keeps its table alive, collects the
 * attachments of the requested rows and wraps each in an object that owns its content, so these
 * objects do not depend on the table afterwards. AddAttachment goes the other way and writes
 * through the rows of the base table.
 */
#include "host/data/attachments.h"

#include "plotra/host/system.h"
#include "qvcore/enumerator.h"

namespace quor::host {
namespace data {
namespace {

class Attachment final : public Object<Attachment, IAttachment> {
 public:
  explicit Attachment(AttachmentData content) : content_(std::move(content)) {}

  HRESULT get_AttachmentID(ObjectID* id) override { return Answer(id, content_.id); }
  HRESULT get_Name(BSTR* name) override { return Answer(name, content_.name); }
  HRESULT get_ContentType(BSTR* type) override { return Answer(type, content_.content_type); }
  HRESULT get_Size(LONG* bytes) override { return Answer(bytes, content_.size); }
  HRESULT get_Data(VARIANT* data) override try { return Answer(data, ToVariant(content_.data, quorFieldType::Blob)); }
  CATCH_RETURN()

 private:
  AttachmentData content_;
};

class AttachmentSource final : public Object<AttachmentSource, IAttachmentSource> {
 public:
  explicit AttachmentSource(Table& table) : table_(&table) {}

  HRESULT GetAttachments(IObjectIDArray* ids, VARIANT_BOOL without_data, IEnumAttachment** attachments) override try {
    // The output is cleared once both pointers are known to be good, so a later failure leaves a
    // null enumerator.
    RETURN_IF_NULL(ids, attachments);
    *attachments = nullptr;
    std::vector<AttachmentData> found;
    const LONG count = Get(ids, &IObjectIDArray::get_Count);
    for (LONG index = 0; index < count; ++index) {
      const ObjectID row = Get(ids, &IObjectIDArray::get_Element, index);
      // Appends to found, so attachments come in the order of the requested ids. One failed row
      // ends the call before any object is made.
      RETURN_IF_FAILED(table_->Rows().ReadAttachments(row, !without_data, found));
    }
    std::vector<ComPtr<IAttachment>> objects;
    for (AttachmentData& content : found) objects.emplace_back(Make<Attachment>(std::move(content)));
    return AnswerEnumerator(attachments, objects);
  }
  CATCH_RETURN()

 private:
  ComPtr<Table> table_;
};

}  // namespace

ComPtr<IAttachmentSource> MakeAttachmentSource(Table& table) { return Make<AttachmentSource>(table); }

}  // namespace data

HRESULT AddAttachment(ITable* table, ObjectID id, const String& name, const String& content_type,
                      std::span<const BYTE> data) try {
  // From yields null for a table it cannot use as the host's own, and the call is then refused.
  data::Table* own = data::Table::From(table);
  if (!own) return E_INVALIDARG;
  return own->Base().Rows().AddAttachment(
      id, {.name = name, .content_type = content_type, .data = data::Value::Blob(data)});
}
CATCH_RETURN()

}  // namespace quor::host
