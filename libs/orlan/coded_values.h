// The names that domains give to stored values.
#pragma once

#include <optional>

#include "plotra/host/table.h"
#include "qvcore/property.h"

namespace quor {

inline constexpr LONG kNoSubtypeCode = -1;

/// The domain of `field` for the subtype of `row` when `table` has one, else the field's own. Any argument may be null.
ComPtr<IDomain> GetRowDomain(ITable* table, IRow* row, IField* field);

/// The same, with the subtypes of the table given.
ComPtr<IDomain> GetRowDomain(ISubtypeInfo* subtypes, IRow* row, IField* field);

/// The name of the first code for which `matches(code)` holds. Nothing, too, for a domain that lists no codes.
template <class Matches>
std::optional<String> FindCodeName(IDomain* domain, Matches matches) {
  const auto codes = As<ICodedValueDomain>(domain);
  for (LONG i = 0, count = Get(codes, &ICodedValueDomain::get_CodeCount); i < count; ++i) {
    const Variant code = Get(codes, &ICodedValueDomain::get_CodeValue, i);
    if (matches(code)) return Get(codes, &ICodedValueDomain::get_CodeName, i);
  }
  return std::nullopt;
}

/// The name of the code, in the domain that GetRowDomain finds, whose text is exactly that of `value`.
std::optional<String> GetCodedValueName(ITable* table, IRow* row, IField* field, const VARIANT& value);

}  // namespace quor
