#include "corvel/join_names.h"

#include "orlan/name_paths.h"
#include "qvcore/clone.h"

namespace quor::plotra::corvel {
namespace {

using Name = IRelationshipClassName;

template <class Value>
struct NameProperty {
  HRESULT (Name::*get)(Value*);
  HRESULT (Name::*put)(Value);
};

constexpr NameProperty<IName*> kSides[] = {{&Name::get_OriginName, &Name::putref_OriginName},
                                           {&Name::get_DestinationName, &Name::putref_DestinationName}};
constexpr NameProperty<BSTR> kKeys[] = {{&Name::get_DestinationKey, &Name::put_DestinationKey},
                                        {&Name::get_OriginKey, &Name::put_OriginKey}};
constexpr NameProperty<BSTR> kLabels[] = {{&Name::get_BackwardLabel, &Name::put_BackwardLabel},
                                          {&Name::get_ForwardLabel, &Name::put_ForwardLabel}};

bool IsSamePersistedObject(IUnknown* a, IUnknown* b) { return a && SaveAlike(a, b); }

}  // namespace

bool IsSameObject(IUnknown* a, IUnknown* b) {
  const auto other = As<IClone>(b);
  return SameObject(a, b) || (other && Get(As<IClone>(a), &IClone::IsEqual, other));
}

bool IsQualifiedKey(const String& key) { return key.find_first_of(L".:") != String::npos; }

String ColumnOfKey(ISQLSyntax* syntax, const String& key) {
  BString database;
  BString owner;
  BString table;
  const String column =
      Get(syntax, &ISQLSyntax::ParseColumnName, BString{key}, database.Put(), owner.Put(), table.Put());
  return column.empty() ? key : column;
}

String RequalifyKey(ISQLSyntax* syntax, const String& key, const String& old_table, const String& new_table) {
  if (!syntax || !IsQualifiedKey(key) || key.find(old_table) == String::npos) return key;
  return Get(syntax, &ISQLSyntax::QualifyColumnName, BString{new_table}, BString{ColumnOfKey(syntax, key)});
}

bool ReplaceTableInJoinChain(IRelationshipClassName* join, IName* old_name, IName* new_name) {
  if (!join) return false;
  for (const auto& side : kSides) {
    const auto table = Get(join, side.get);
    if (Is<IJoinedTableName>(table)) {
      if (ReplaceTableInJoinChain(RelationshipNameOf(table), old_name, new_name)) return true;
    } else if (IsSamePersistedObject(table, old_name)) {
      return SUCCEEDED((join->*side.put)(new_name));
    }
  }
  return false;
}

HRESULT RequalifyKeyFieldNames(IRelationshipClassName* join, ISQLSyntax* syntax, const String& old_table,
                               const String& new_table) {
  if (!join || !syntax) return E_FAIL;
  for (const auto& key : kKeys)
    (join->*key.put)(BString{RequalifyKey(syntax, Get(join, key.get), old_table, new_table)});
  for (const auto& label : kLabels) {
    String text = Get(join, label.get);
    if (const size_t at = text.find(old_table); at != String::npos) text.replace(at, old_table.size(), new_table);
    (join->*label.put)(BString{text});
  }
  for (const auto& side : kSides) {
    const auto table = Get(join, side.get);
    if (Is<IJoinedTableName>(table)) RequalifyKeyFieldNames(RelationshipNameOf(table), syntax, old_table, new_table);
  }
  return S_OK;
}

}  // namespace quor::plotra::corvel
