#include "host/data/row_store.h"

#include <atomic>

#include "qvcore/error_info.h"

namespace quor::host::data {

void RowStore::Redefine(TableSpec spec) {
  schema_ = std::make_shared<Schema>(std::move(spec));
  MarkChanged();
}

void RowStore::MarkChanged() {
  static std::atomic<uint64_t> last_revision;
  revision_ = ++last_revision;
}

HRESULT RowStore::ReadOnly() const {
  return FailWith(kDataErrorReadOnly, String::Format(L"%s cannot be changed.", schema_->Spec().name));
}

}  // namespace quor::host::data
