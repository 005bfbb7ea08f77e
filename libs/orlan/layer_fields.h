#pragma once

#include <string_view>

#include "orlan/features.h"
#include "plotra/host/field_info.h"
#include "plotra/layer_table.h"
#include "qvcore/property.h"

namespace quor {

/// The fields that a layer shows, joined ones too. Null, and a layer that has no fields, count as an empty list.
class CFields {
 public:
  explicit CFields(IUnknown* layer = nullptr) : fields_(As<ILayerFields>(layer)) {}

  /// Null when the layer does not answer it.
  const ComPtr<ILayerFields>& Source() const { return fields_; }

  LONG Count() const { return Get(fields_, &ILayerFields::get_FieldCount); }

  /// Negative when the name is not found. An unbound layer answers 0, where it has no field.
  LONG FindField(std::wstring_view name) const {
    LONG index = kNoField;
    return fields_ && SUCCEEDED(fields_->FindField(BString{name}, &index)) ? index : kNoField;
  }

  /// Both are null for an index that has none.
  ComPtr<IField> Field(LONG index) const { return index < 0 ? nullptr : Get(fields_, &ILayerFields::get_Field, index); }
  ComPtr<IFieldInfo> Info(LONG index) const {
    return index < 0 ? nullptr : Get(fields_, &ILayerFields::get_FieldInfo, index);
  }

 private:
  ComPtr<ILayerFields> fields_;
};

}  // namespace quor
