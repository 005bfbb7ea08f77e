#pragma once

#include "corvel/facet.h"
#include "plotra/host/relationship.h"

namespace quor::plotra::corvel {

// Both run when the layer holds its new class, and make the join start from that class.

/// For an open join: initialises its relationship classes anew, level by level. A join that cannot be built again is
/// dropped; that is a failure only when the chain of joined tables was broken already.
HRESULT RetargetJoinChain(Corvel& layer, const String& old_dataset_name);

/// For a join that is kept by name: rewrites that name, and joins what it then opens.
HRESULT RestoreJoinsAfterConnect(Corvel& layer, IName* old_name, IName* new_name, const String& old_dataset_name);

}  // namespace quor::plotra::corvel
