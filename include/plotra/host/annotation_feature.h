#pragma once

#include "plotra/com.h"

struct IRecordHolder;

/// Answered by the features and feature buffers of a coverage annotation class, which keep their text and its
/// placement in one record of bytes.
struct COM_INTERFACE(IAnnotationFeatureRecord, IUnknown, "74793943-D70E-11D2-9F30-00C04F79927C") {
  /// S_OK and null when the feature has none.
  virtual HRESULT get_Record(IRecordHolder** record) = 0;
  virtual HRESULT putref_Record(IRecordHolder* record) = 0;
};
