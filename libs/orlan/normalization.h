// What a value is turned into before it is classified.
#pragma once

#include <optional>
#include <string_view>

#include "orlan/features.h"
#include "plotra/class_breaks_renderer.h"
#include "qvcore/object.h"

namespace quor {

inline constexpr double kWholeInPercent = 100;

/// The keyword of a type in XML. Every type that is not listed is written as `None`.
String ConvertNormalizationTypeXMLString(quorDataNormalization type);
/// Nothing for a text that is not exactly one of those keywords.
std::optional<quorDataNormalization> ConvertXMLStringToNormalizationType(std::wstring_view text);

/// The number in a field, divided by the one at `divisor_index` unless that is kNoField. Nothing when either is no
/// number, or when the divisor is 0.
inline std::optional<double> ReadQuotient(IRow* row, LONG index, LONG divisor_index) {
  const auto value = ToDouble(Get(row, &IRow::get_Value, index));
  if (!value || divisor_index == kNoField) return value;
  const auto divisor = ToDouble(Get(row, &IRow::get_Value, divisor_index));
  if (!divisor || *divisor == 0) return std::nullopt;
  return *value / *divisor;
}

/// The normalization settings of an object. They are a facet, since its main interface has a put_NormalizationField of
/// its own.
class DataNormalization : public Facet<IDataNormalization> {
 public:
  DataNormalization(Unknown& owner, double first_total) : Facet(owner), total(first_total) {}

  HRESULT get_NormalizationField(BSTR* name) override { return Answer(name, field); }
  HRESULT put_NormalizationField(BSTR name) override { return Store(field, name); }
  HRESULT get_Reserved(BSTR* /*text*/) override { return E_NOTIMPL; }
  HRESULT put_Reserved(BSTR /*text*/) override { return E_NOTIMPL; }
  HRESULT get_NormalizationType(quorDataNormalization* value) override { return Answer(value, type); }
  HRESULT put_NormalizationType(quorDataNormalization value) override { return Store(type, value); }
  HRESULT get_NormalizationTotal(double* value) override { return Answer(value, total); }
  HRESULT put_NormalizationTotal(double value) override { return Store(total, value); }

  /// That other setter, which sets the type too.
  HRESULT NormalizeBy(BSTR name) {
    type = quorDataNormalization::ByField;
    return put_NormalizationField(name);
  }

  bool DividesByField() const { return type == quorDataNormalization::ByField && !field.empty(); }
  bool TakesLogarithm() const { return type == quorDataNormalization::Logarithm; }
  /// A total of 0 leaves the values as they are.
  bool TakesPercentage() const { return type == quorDataNormalization::PercentOfTotal && total != 0; }
  double Percentage(double value) const { return value / total * kWholeInPercent; }

  String field;
  quorDataNormalization type = quorDataNormalization::None;
  double total;
};

}  // namespace quor
