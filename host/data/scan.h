#pragma once

#include "host/data/row_store.h"

namespace quor::host::data {

/// A search under way.
struct Scan {
  SharedSchema schema;
  /// The fields that the records will have.
  std::vector<bool> fetched;
  std::unique_ptr<RowReader> reader;
};

/// What to read besides what a filter says.
struct ScanOptions {
  /// Only these rows, in this order.
  SharedIds ids{};
  /// Replaces the filter's field list.
  std::optional<String> fields{};
  /// False when the filter has already chosen `ids`, and only its fields and projection still count.
  bool test_rows = true;
};

/// Starts reading the rows of `store` that pass `filter`, which may be null.
HRESULT StartScan(RowStore& store, IQueryFilter* filter, const ScanOptions& options, Scan& scan);

/// The IDs of the first `limit` of those rows.
HRESULT FindIds(RowStore& store, IQueryFilter* filter, SharedIds among, std::vector<ObjectID>& ids,
                size_t limit = SIZE_MAX);

}  // namespace quor::host::data
