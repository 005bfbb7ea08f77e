#pragma once

#include <span>
#include <vector>

#include "plotra/host/table.h"
#include "qvcore/property.h"

namespace quor::plotra::corvel {

/// 0 for null.
inline LONGLONG CountOf(ISelectionSet* set) { return Get(set, &ISelectionSet::get_Count); }

/// The IDs in the set's order; none for null. E_FAIL when they cannot be listed.
HRESULT ListIds(ISelectionSet* set, std::vector<ObjectID>& ids);

/// A new selection of `table` that holds `ids`.
HRESULT MakeSelectionSet(IUnknown* table, std::span<const ObjectID> ids, ComPtr<ISelectionSet>& set);
/// The same, made by the feature class itself, which need not answer ITable.
HRESULT MakeFeatureSelection(IFeatureClass* feature_class, std::span<const ObjectID> ids, ComPtr<ISelectionSet>& set);

/// Turns a selection of a joined table into the same rows of its source. Any other stays as it is.
HRESULT UnjoinSelectionSet(ComPtr<ISelectionSet>& set);

/// ISelectionSet::Search for features. `cursor` is null when the rows are none.
HRESULT SearchFeatures(ISelectionSet* set, IQueryFilter* filter, VARIANT_BOOL recycling, IFeatureCursor** cursor);

}  // namespace quor::plotra::corvel
