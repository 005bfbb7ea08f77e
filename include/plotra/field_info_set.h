#pragma once

#include "plotra/com.h"

struct IFieldInfo;

/// The display settings of a layer's fields, in display order. Names match without regard to case. An index outside
/// the list, or a name that is not found, answers E_INVALIDARG.
struct COM_INTERFACE(IFieldInfoSet, IUnknown, "D8D8C2C1-C003-452C-A66C-AA9B333D3489") {
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT get_FieldInfo(LONG index, IFieldInfo** info) = 0;
  virtual HRESULT get_FieldName(LONG index, BSTR* name) = 0;
  /// Always appends. A name that is added again stays listed twice, and is found with its newer info.
  virtual HRESULT Add(BSTR name, IFieldInfo* info) = 0;
  virtual HRESULT Clear() = 0;
  virtual HRESULT Find(BSTR name, IFieldInfo** info) = 0;
  /// Removes the entry that Find answers.
  virtual HRESULT Remove(BSTR name) = 0;
};
