/*
 * Keeps the display settings of a field. FormatValue consults format_ alone, so hiding the field
 * or changing its alias does not alter the text of a value.
 */
#pragma once

#include "plotra/host/field_info.h"
#include "qvcore/clone.h"

namespace quor::host {

class FieldInfo final : public Object<FieldInfo, IFieldInfo, QVClone> {
 public:
  static constexpr CLSID kClassID = CLSID_FieldInfo;

  HRESULT get_Visible(VARIANT_BOOL* visible) override { return Answer(visible, visible_); }
  HRESULT put_Visible(VARIANT_BOOL visible) override { return Store(visible_, visible != VARIANT_FALSE); }
  HRESULT get_Alias(BSTR* alias) override { return Answer(alias, alias_); }
  HRESULT put_Alias(BSTR alias) override { return Store(alias_, alias); }
  HRESULT get_NumberFormat(INumberFormat** format) override { return Answer(format, format_); }
  HRESULT putref_NumberFormat(INumberFormat* format) override { return Store(format_, format); }
  HRESULT FormatValue(VARIANT value, BSTR* text) override;

  HRESULT Save(IStream* stream, BOOL clear_dirty) override;
  HRESULT Load(IStream* stream) override;

 private:
  bool visible_ = true;
  String alias_;
  // May be null, in which case FormatValue falls back to the plain text of the value; saved after
  // visible_ and alias_.
  ComPtr<INumberFormat> format_;
};

}  // namespace quor::host
