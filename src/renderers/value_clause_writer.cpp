/*
 * Turns lists of unique values into the text of an SQL where clause. PrepareWhereFields must come
 * first: it resolves the field names and the date format that the const methods then only read,
 * and without fields a list of values gives an empty clause. AnyOf writes IN lists or a chain of
 * conditions, while NoneOf negates such a chain. One value that cannot be written for its field
 * sends nullopt up through WriteTerm, and the caller then drops the whole clause rather than leave
 * that value out.
 */
#include "renderers/value_clause_writer.h"

#include <algorithm>

#include "orlan/value_key.h"
#include "qvcore/property.h"
#include "renderers/field_delimiters.h"

namespace quor::plotra {
namespace {

// A single IN list takes at most this many literals: 250 values become lists of 100, 100 and 50,
// joined with OR.
constexpr size_t kLongestList = 100;

bool IsNullMarker(std::wstring_view text) { return EqualsNoCase(text, kNullMarker); }

}  // namespace

HRESULT ValueClauseWriter::PrepareWhereFields(std::span<const String> names) {
  FieldDelimiters delimiters;
  RETURN_IF_FAILED(delimiters.Read(table_));
  const auto fields = Get(table_, &IClass::get_Fields);
  if (!fields) return E_FAIL;
  for (const String& name : names) {
    const auto field = Get(fields, &IFields::get_Field, Get(fields, &IFields::FindField, BString{name}));
    if (!field) return E_FAIL;
    const auto type = Get(field, &IField::get_Type);
    // The order of the names matters, because WriteValueConditions hands the parts of a value to
    // the fields in this order.
    fields_.push_back({delimiters.Enclose(Get(field, &IField::get_Name)) + L" ", type});
  }
  dates_.emplace(table_);
  return S_OK;
}

String ValueClauseWriter::AnyOf(Values values) const {
  return fields_.size() == 1 && values.size() > 1 ? WriteInLists(values) : WriteValueConditions(values);
}

String ValueClauseWriter::NoneOf(Values values) const {
  // Excluding nothing must keep each row, hence a condition that is true throughout.
  if (values.empty()) return L"1 = 1";
  const String conditions = WriteValueConditions(values);
  // An empty text is passed on as it is, so that a failure does not turn into "NOT ()".
  return conditions.empty() ? conditions : String::Format(L"NOT (%s)", conditions);
}

std::optional<String> ValueClauseWriter::FormatSqlValue(const Field& field, std::wstring_view value) const {
  switch (field.type) {
    case quorFieldType::Text:
    case quorFieldType::Guid:
    // Doubling the quotes keeps the literal closed at its own end: O'Neil becomes 'O''Neil'.
    case quorFieldType::GlobalId: return String::Format(L"'%s' ", ReplaceAll(value, L"'", L"''"));
    case quorFieldType::Date: {
      const Variant text{value};
      Variant date;
      Variant literal;
      const bool formatted =
          SUCCEEDED(VariantDateToText(&date, &text, 0, VT_DATE)) && dates_ && dates_->FormatDate(date, literal);
      return formatted ? ToText(literal) : std::nullopt;
    }
    default:
      // Values come from documents too, and this one stands in the clause without quotes.
      if (!ParseDouble(value)) return std::nullopt;
      return String::Format(L"%s ", value);
  }
}

std::optional<String> ValueClauseWriter::WriteTerm(const Field& field, std::wstring_view part) const {
  // In SQL a comparison with NULL is never true, so the marker needs IS NULL instead of an equals
  // sign.
  if (IsNullMarker(part)) return String::Format(L"%s IS NULL", field.name);
  const auto literal = FormatSqlValue(field, part);
  if (!literal) return std::nullopt;
  return String::Format(L"%s = %s", field.name, *literal);
}

String ValueClauseWriter::WriteInLists(Values values) const {
  const Field& field = fields_.front();
  std::vector<StringArray> lists;
  for (const std::wstring_view value : values) {
    // An IN list cannot match NULL, so markers are skipped here and get one test of their own
    // below. For a field POP, the values 1, 2 and the marker give "POP  IN (1 , 2  ) OR POP  IS
    // NULL".
    if (IsNullMarker(value)) continue;
    auto literal = FormatSqlValue(field, value);
    if (!literal) return {};
    if (lists.empty() || lists.back().size() == kLongestList) lists.emplace_back();
    lists.back().push_back(std::move(*literal));
  }
  StringArray tests;
  for (const StringArray& list : lists) tests.push_back(String::Format(L"%s IN (%s )", field.name, Join(list, L", ")));
  if (std::ranges::any_of(values, IsNullMarker)) tests.push_back(*WriteTerm(field, kNullMarker));
  return Join(tests, L" OR ");
}

String ValueClauseWriter::WriteValueConditions(Values values) const {
  if (fields_.empty()) return {};
  String clause;
  // The view is a copy, so CutPart can shorten it without touching the caller's values. With text
  // fields A and B and a comma as delimiter, "x,y" gives "(A  = 'x'  AND B  = 'y' )".
  for (std::wstring_view rest : values) {
    clause += clause.empty() ? L"(" : L" OR (";
    for (const Field& field : fields_) {
      // The last field takes all that is left, since its own text may hold the delimiter.
      const bool last = &field == &fields_.back();
      const auto term = WriteTerm(field, last ? rest : CutPart(rest));
      if (!term) return {};
      clause.append(*term).append(last ? L")" : L" AND ");
    }
  }
  return clause;
}

std::wstring_view ValueClauseWriter::CutPart(std::wstring_view& rest) const {
  // Searching for an empty delimiter would match at 0 and cut empty parts, so the whole text is
  // taken instead. It is also taken when the delimiter does not occur, which leaves an empty text
  // for the fields that follow.
  const size_t end = delimiter_.empty() ? rest.npos : rest.find(delimiter_);
  const std::wstring_view part = rest.substr(0, end);
  rest.remove_prefix(end == rest.npos ? rest.size() : end + delimiter_.size());
  return part;
}

}  // namespace quor::plotra
