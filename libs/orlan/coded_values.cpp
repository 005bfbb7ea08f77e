/*
 * Finds the domain that applies to a field in one row, preferring the one of the row's subtype,
 * and names a stored value by comparing its text with the text of each code there.
 */
#include "orlan/coded_values.h"

namespace quor {

ComPtr<IDomain> GetRowDomain(ITable* table, IRow* row, IField* field) {
  return GetRowDomain(As<ISubtypeInfo>(table), row, field);
}

ComPtr<IDomain> GetRowDomain(ISubtypeInfo* subtypes, IRow* row, IField* field) {
  const auto row_subtype = As<IRowSubtype>(row);
  if (subtypes && row_subtype) {
    LONG code = kNoSubtypeCode;
    row_subtype->get_SubtypeCode(&code);
    const BString name{Get(field, &IField::get_Name)};
    // A subtype without a domain for this field falls through to the field's own.
    if (auto domain = Get(subtypes, &ISubtypeInfo::get_SubtypeDomain, code, name)) return domain;
  }
  return Get(field, &IField::get_Domain);
}

std::optional<String> GetCodedValueName(ITable* table, IRow* row, IField* field, const VARIANT& value) {
  if (!row || !field) return std::nullopt;
  const auto domain = GetRowDomain(table, row, field);
  const auto text = domain ? ToText(value) : std::nullopt;
  if (!text) return std::nullopt;
  return FindCodeName(domain, [&](const VARIANT& code) { return ToText(code) == text; });
}

}  // namespace quor
