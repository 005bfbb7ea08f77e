// Finds a table that is no longer where its name says.
#pragma once

#include "plotra/host/relationship.h"
#include "qvcore/clone.h"

namespace quor::plotra::corvel {

/// Opens the name of a table, a join or a relationship. Failing that, it looks where the dataset `context` is, if there
/// is one, and rewrites `name` as it goes. E_FAIL when nothing is found.
HRESULT OpenDatasetWithRepair(IName* name, IName* context, ComPtr<IUnknown>& object);

/// The same for a name that is kept: after a failure it says again what it said before.
template <class I>
HRESULT RepairStoredName(ComPtr<I>& name, IName* context, ComPtr<IUnknown>& object) {
  ComPtr<IUnknown> original;
  CloneThroughStream(name, original.Put());
  const HRESULT result = OpenDatasetWithRepair(As<IName>(name), context, object);
  if (FAILED(result) && original) name = As<I>(original);
  return result;
}

}  // namespace quor::plotra::corvel
