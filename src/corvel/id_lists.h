// Lists of object IDs in the layer's stream. A count or an ID that the stream has no form for fails the writer with
// kDataErrorIdOutOfRange.
#pragma once

#include <span>
#include <vector>

#include "plotra/host/query.h"
#include "qvcore/stream.h"

namespace quor::plotra::corvel {

/// The count, then each ID.
void WriteIds(StreamWriter& out, std::span<const ObjectID> ids);
std::vector<ObjectID> ReadIds(StreamReader& in);

/// The count, then the first ID of each run of consecutive ones and, unless it stands alone, the last one negated.
/// `set` may be null.
void WriteSelection(StreamWriter& out, ISelectionSet* set);
/// Adds the IDs to `set`, or only passes over them when that is null, and answers their count.
LONG ReadSelection(StreamReader& in, ISelectionSet* set);

}  // namespace quor::plotra::corvel
