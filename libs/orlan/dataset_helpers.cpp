/*
 * Answers questions about tables, relationships and fields by short walks over COM interfaces:
 * from a dataset to its workspace, from a join to the tables beneath it, from a class to a field.
 * A null or a missing interface on the way yields an empty result, so callers test the answer and
 * not the steps. SqlFieldName builds on the same walks, since its delimiters come from the
 * workspace of the table that a join starts from.
 */
#include "orlan/dataset_helpers.h"

#include <algorithm>

#include "duvane/date_format.h"
#include "orlan/features.h"
#include "orlan/uid.h"
#include "plotra/host/geometry.h"
#include "plotra/host/spatial_reference.h"
#include "plotra/host/system.h"
#include "qvcore/clone.h"

namespace quor {
namespace {

/// The words that cannot stand for a field, and those that would silently mean something else.
constexpr std::wstring_view kReservedWords =
    L" ADD ALL ALTER AND AS ASC AUTOINCREMENT BETWEEN BY CASE CAST CHECK COLLATE COLUMN COMMIT CONSTRAINT CREATE CROSS"
    L" CURRENT_DATE CURRENT_TIME CURRENT_TIMESTAMP DATE DEFAULT DEFERRABLE DELETE DESC DISTINCT DROP ELSE END ESCAPE"
    L" EXCEPT EXISTS FALSE FOREIGN FROM FULL GROUP HAVING IN INDEX INNER INSERT INTERSECT INTO IS ISNULL JOIN LEFT LIKE"
    L" LIMIT NATURAL NOT NOTHING NOTNULL NULL ON OR ORDER OUTER PRIMARY RAISE REFERENCES RETURNING RIGHT SELECT SET"
    L" TABLE THEN TIME TIMESTAMP TO TRANSACTION TRUE UNION UNIQUE UPDATE USER USING VALUES WHEN WHERE WITH ";

// Only ASCII letters, digits and underscores pass, and a digit cannot come first: POP2020 is
// plain, 2020POP is not.
bool IsPlainWord(const String& word) {
  const auto is_letter = [](wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'_'; };
  const auto may_follow = [&](wchar_t c) { return is_letter(c) || (c >= L'0' && c <= L'9'); };
  // Emptiness is tested first because front() needs a character. The spaces around the word make
  // the search match whole entries: ORDER is found, ORDERS is not.
  return !word.empty() && is_letter(word.front()) && std::ranges::all_of(word, may_follow) &&
         kReservedWords.find(L" " + ToUpper(word) + L" ") == std::wstring_view::npos;
}

void CollectTableNames(IUnknown* table, StringArray& names) {
  // Either side of a join may be a join itself, so both are followed down to plain tables, source
  // before destination. A null side adds nothing.
  if (const auto joined = As<IJoinedTable>(table)) {
    CollectTableNames(Get(joined, &IJoinedTable::get_SourceTable), names);
    CollectTableNames(Get(joined, &IJoinedTable::get_DestinationTable), names);
  } else if (table) {
    names.push_back(DatasetName(table));
  }
}

}  // namespace

String DatasetName(IUnknown* dataset) { return Get(As<IDataset>(dataset), &IDataset::get_Name); }

ComPtr<IName> NameObjectOf(IUnknown* dataset) { return Get(As<IDataset>(dataset), &IDataset::get_NameObject); }

ComPtr<IWorkspace> WorkspaceOf(IUnknown* dataset) { return Get(As<IDataset>(dataset), &IDataset::get_Workspace); }

// The workspace object itself is asked for the interface, so the answer is null for a workspace
// that does not offer it.
ComPtr<ISQLSyntax> SqlSyntaxOf(IUnknown* dataset) { return As<ISQLSyntax>(WorkspaceOf(dataset)); }

String PropertyText(IPropertySet* properties, const wchar_t* key) {
  return ToText(Get(properties, &IPropertySet::GetProperty, BString{key})).value_or(String{});
}

CLSID FactoryClassID(IWorkspaceFactory* factory) {
  return ClassIDIn(Get(factory, &IWorkspaceFactory::GetClassIDObject)).value_or(CLSID{});
}

CLSID WorkspaceFactoryOf(IUnknown* dataset) {
  return FactoryClassID(Get(WorkspaceOf(dataset), &IWorkspace::get_WorkspaceFactory));
}

// Follows source tables only. For A joined to B, and the result joined to C, the steps are that
// inner join and then A.
ComPtr<IUnknown> InnermostTable(IUnknown* table) {
  ComPtr<IUnknown> inner = table;
  while (const auto joined = As<IJoinedTable>(inner)) inner = Get(joined, &IJoinedTable::get_SourceTable);
  return inner;
}

String GetAllTableNames(IRelationshipClass* relationship) {
  StringArray names;
  // Names keep the order of the walk, and a table met twice is listed twice. An origin that joins
  // parcels to owners, with permits as the destination, gives "parcels,owners,permits".
  CollectTableNames(Get(relationship, &IRelationshipClass::get_OriginClass), names);
  CollectTableNames(Get(relationship, &IRelationshipClass::get_DestinationClass), names);
  return Join(names, L",");
}

bool IsRelClassTheSame(IRelationshipClass* a, IRelationshipClass* b) {
  // Two nulls are not the same. When the objects differ, their name objects decide.
  return a && b && (SameObject(a, b) || SaveAlike(NameObjectOf(a), NameObjectOf(b)));
}

LONG FindFieldIn(IClass* table, std::wstring_view name) {
  LONG index = kNoField;
  return table && SUCCEEDED(table->FindField(BString{name}, &index)) ? index : kNoField;
}

ComPtr<IField> FieldNamed(IFields* fields, std::wstring_view name) {
  LONG index = kNoField;
  // The call can succeed and still leave the index negative, which must not reach get_Field.
  if (!fields || FAILED(fields->FindField(BString{name}, &index)) || index < 0) return nullptr;
  return Get(fields, &IFields::get_Field, index);
}

// Without a separator the search gives npos, and adding 1 wraps it to 0, which keeps the whole
// name. In "roads.width" the dot is at 5, so the text from 6 on remains: "width".
String ColumnPart(std::wstring_view field_name) { return field_name.substr(field_name.find_last_of(L".:") + 1); }

String SqlCharacter(IUnknown* table, quorSQLSpecialCharacter which, const wchar_t* standard) {
  const String text = Get(SqlSyntaxOf(InnermostTable(table)), &ISQLSyntax::GetSpecialCharacter, which);
  return text.empty() ? String{standard} : text;
}

// A data file can name a field anything. Doubled, the closing delimiter stays part of the name.
String DelimitedName(const String& prefix, const String& name, const String& suffix) {
  // With brackets as delimiters, a]b becomes [a]]b]. An empty suffix leaves nothing to search for,
  // so the name stays as it is.
  return prefix + (suffix.empty() ? name : ReplaceAll(name, suffix, suffix + suffix)) + suffix;
}

String SqlFieldName(IUnknown* table, const String& name) {
  // The parts of a qualified name are tested one by one, as a dot is not a plain character. One
  // part that fails is enough to have the name delimited.
  if (std::ranges::all_of(Split(name, L"."), IsPlainWord)) return name;
  const String prefix = SqlCharacter(table, quorSQLSpecialCharacter::DelimiterPrefix, L"\"");
  const String suffix = SqlCharacter(table, quorSQLSpecialCharacter::DelimiterSuffix, L"\"");
  return DelimitedName(prefix, name, suffix);
}

std::optional<String> SqlDate(ITable* table, DATE date) {
  Variant text;
  return DEWorkspaceDateFormatHelper{table}.FormatDate(Variant::Date(date), text) ? ToText(text) : std::nullopt;
}

HRESULT GetExtentFromSpatialReference(ISpatialReference* reference, IEnvelope* extent) {
  RETURN_IF_NULL(extent);
  // For an empty domain the answer is S_FALSE, which SUCCEEDED does not tell from S_OK.
  const WKSEnvelope domain = Get(reference, &ISpatialReference::QueryDomain);
  return domain.IsEmpty() ? S_FALSE : extent->SetFromWKS(&domain);
}

}  // namespace quor
