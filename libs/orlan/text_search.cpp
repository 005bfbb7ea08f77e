/*
 * Gives one typed text two forms of the same search: an SQL clause and a test on a single row. The
 * constructor tries the text as a number, then as a date, and resolves each listed name to a field
 * with a kind. WhereClause joins the clauses of the searchable fields with OR, while
 * GetImportantField compares a row's value in memory. Both rest on the kinds set at construction,
 * and nothing changes afterwards.
 */
#include "orlan/text_search.h"

#include "orlan/dataset_helpers.h"
#include "orlan/features.h"
#include "plotra/host/field_info.h"
#include "plotra/layer_table.h"

namespace quor {
namespace {

constexpr const wchar_t* kLikeEscape = L"\\";

// Inner apostrophes are doubled, so O'Hara becomes 'O''Hara'.
String Quoted(const String& text) { return L"'" + ReplaceAll(text, L"'", L"''") + L"'"; }

LONG FindAlias(ILayerFields* fields, const String& alias) {
  // A blank name could otherwise match a field whose alias is empty.
  if (alias.empty()) return kNoField;
  for (LONG i = 0, count = Get(fields, &ILayerFields::get_FieldCount); i < count; ++i) {
    if (EqualsNoCase(Get(Get(fields, &ILayerFields::get_FieldInfo, i), &IFieldInfo::get_Alias), alias)) return i;
  }
  return kNoField;
}

std::optional<DATE> ParseDate(const String& text) {
  const Variant source{text};
  Variant date;
  if (FAILED(VariantDateToText(&date, &source, 0, VT_DATE))) return std::nullopt;
  return date.date;
}

}  // namespace

StringArray SearchFieldsIn(const VARIANT& fields) {
  if (fields.vt == VT_BSTR) return {String{fields.bstrVal}};
  StringArray names;
  const SafeArray array{fields};
  for (BSTR name : array.Elements<BSTR>(VT_BSTR)) names.emplace_back(name);
  for (const VARIANT& name : array.Elements<VARIANT>(VT_VARIANT)) names.push_back(ToText(name).value_or(String{}));
  return names;
}

// A text that parses as a number is never tried as a date, so number_ must be declared, and thus
// initialised, before date_.
TextSearch::TextSearch(ILayer* layer, String text, bool contains, const StringArray& fields)
    : table_(Get(As<IDisplayTable>(layer), &IDisplayTable::get_DisplayTable)),
      text_(std::move(text)),
      contains_(contains),
      number_(ParseDouble(text_)),
      date_(number_ ? std::nullopt : ParseDate(text_)) {
  const auto table_fields = Get(table_, &IClass::get_Fields);
  for (const String& name : fields) {
    LONG index = FindFieldIn(table_, name);
    // The alias lookup counts the layer's fields, but its index is used on those of the display
    // table, so both must number them alike.
    if (index < 0) index = FindAlias(As<ILayerFields>(layer), name);
    // A name that resolves to nothing still takes a slot. This keeps positions equal to those in
    // the caller's list, as GetImportantField needs.
    fields_.push_back(index < 0 ? Field{} : Describe(table_fields, index));
  }
}

TextSearch::Field TextSearch::Describe(IFields* fields, LONG index) const {
  const auto field = Get(fields, &IFields::get_Field, index);
  if (!field) return {};
  const String name = Get(field, &IField::get_Name);
  switch (Get(field, &IField::get_Type)) {
    case quorFieldType::Text:
    case quorFieldType::Guid:
    case quorFieldType::GlobalId: return {index, name, Kind::Text};
    case quorFieldType::SmallInteger:
    case quorFieldType::Integer:
    case quorFieldType::Single:
    case quorFieldType::Double:
    // Kind::Number implies that number_ holds a value, as Kind::Date does for date_. ClauseFor and
    // Matches dereference them on that ground.
    case quorFieldType::ObjectId: return {index, name, number_ ? Kind::Number : Kind::Unsearchable};
    case quorFieldType::Date: return {index, name, date_ ? Kind::Date : Kind::Unsearchable};
    default: return {};
  }
}

String TextSearch::WhereClause() const {
  StringArray clauses;
  for (const Field& field : fields_) {
    if (String clause = ClauseFor(field); !clause.empty()) clauses.push_back(std::move(clause));
  }
  return Join(clauses, L" OR ");
}

String TextSearch::ClauseFor(const Field& field) const {
  if (field.kind == Kind::Unsearchable) return {};
  const String name = SqlFieldName(table_, field.name);
  if (field.kind == Kind::Number) return name + L" = " + Trim(text_);
  if (field.kind == Kind::Date) {
    const auto date = SqlDate(table_, *date_);
    // Without a date literal the clause is empty, and WhereClause leaves it out.
    return date ? name + L" = " + *date : L"";
  }
  if (!contains_) return name + L" = " + Quoted(text_);
  return String::Format(L"UPPER(%s) LIKE UPPER(%s) ESCAPE '%s'", name, Quoted(LikePattern()), kLikeEscape);
}

String TextSearch::LikePattern() const {
  const String many = SqlCharacter(table_, quorSQLSpecialCharacter::WildcardMany, L"%");
  const String one = SqlCharacter(table_, quorSQLSpecialCharacter::WildcardOne, L"_");
  String pattern = text_;
  // The escape character must come first, or it would double the escapes just put before the
  // wildcards. With the default wildcards, 5%_a becomes 5\%\_a and finally %5\%\_a%.
  for (const String& special : {String{kLikeEscape}, many, one}) {
    pattern = ReplaceAll(pattern, special, kLikeEscape + special);
  }
  return many + pattern + many;
}

LONG TextSearch::GetImportantField(IRow* row, LONG position) const {
  if (!HasIndex(fields_, position)) return kNoField;
  const Field& field = fields_[position];
  if (field.kind == Kind::Unsearchable) return kNoField;
  const Variant value = Get(row, &IRow::get_Value, field.index);
  return !IsNullOrEmpty(value) && Matches(field.kind, value) ? field.index : kNoField;
}

bool TextSearch::Matches(Kind kind, const VARIANT& value) const {
  if (kind == Kind::Date) return ToDouble(value) == date_;
  if (kind == Kind::Number) {
    // A stored float is compared as a float: 0.1f widened to double is about 0.1000000015, which
    // is not equal to 0.1.
    return value.vt == VT_R4 ? value.fltVal == static_cast<float>(*number_) : ToDouble(value) == number_;
  }
  const String text = ToText(value).value_or(String{});
  // Ignoring case here mirrors the UPPER on both sides in ClauseFor; change the two together.
  return contains_ ? ToLower(text).find(ToLower(text_)) != String::npos : text == text_;
}

String CreateSearchExp(ILayer* layer, const String& escaped_text, bool contains, const VARIANT& fields) {
  // The text may come from a stream. Quoting it afresh keeps a lone apostrophe from ending the literal.
  return TextSearch{layer, ReplaceAll(escaped_text, L"''", L"'"), contains, SearchFieldsIn(fields)}.WhereClause();
}

}  // namespace quor
