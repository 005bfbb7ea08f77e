#pragma once

#include "plotra/com.h"

/// A set of 32-bit feature IDs. A layer leaves the features in its exclusion set undrawn.
struct COM_INTERFACE(IFeatureIDSet, IUnknown, "D5BB4B87-E0A1-11D2-9F4D-00C04F6BC78E") {
  virtual HRESULT Contains(LONG id, VARIANT_BOOL* found) = 0;
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT Add(LONG id) = 0;
  /// S_FALSE when the set does not hold `id`.
  virtual HRESULT Remove(LONG id) = 0;
  virtual HRESULT RemoveAll() = 0;
  /// A VT_ARRAY | VT_I4, ordered by the unsigned ID modulo 17 and then by the unsigned ID. The array is null when the
  /// set is empty.
  virtual HRESULT get_IDs(VARIANT* ids) = 0;
};
