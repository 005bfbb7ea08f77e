/*
 * Holds the rounding mode, precision and suffix from which a number's text is made. The mode
 * decides how the precision is read, so the two have to be considered together.
 */
#pragma once

#include "plotra/host/field_info.h"
#include "qvcore/clone.h"

namespace quor::host {

class NumberFormat final
    : public Object<NumberFormat, INumberFormat, INumberFormatOptions, INumberFormatValue, QVClone> {
 public:
  static constexpr CLSID kClassID = CLSID_NumberFormat;

  HRESULT ValueToString(double value, BSTR* text) override;

  HRESULT get_OptionA(quorRoundingOption* option) override { return Answer(option, rounding_); }
  HRESULT put_OptionA(quorRoundingOption option) override { return Store(rounding_, option); }
  HRESULT get_Precision(LONG* digits) override { return Answer(digits, precision_); }
  // Refuses values out of range and leaves the old precision in place.
  HRESULT put_Precision(LONG digits) override;
  HRESULT get_Suffix(BSTR* suffix) override { return Answer(suffix, suffix_); }
  HRESULT put_Suffix(BSTR suffix) override { return Store(suffix_, suffix); }

  HRESULT AdjustValue(double value, double* adjusted) override;

  HRESULT Save(IStream* stream, BOOL clear_dirty) override;
  HRESULT Load(IStream* stream) override;

 private:
  /// The decimals that are shown of `value`; below 0 when whole digits are rounded away.
  int DecimalsOf(double value) const;

  quorRoundingOption rounding_ = quorRoundingOption::Decimals;
  // Counts decimals by default, but significant digits once rounding_ says so; switching the mode
  // does not convert it.
  LONG precision_ = 6;
  String suffix_;
};

}  // namespace quor::host
