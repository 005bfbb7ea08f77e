/*
 * Compares and rewrites the stored names of joins when a table changes its name or place. A join's
 * name has an origin and a destination, each of which may itself be a joined table, so the
 * rewriting functions call themselves for such a side. Replacing the table's name and requalifying
 * the keys are separate steps, and the caller runs both.
 */
#include "corvel/join_names.h"

#include <optional>
#include <vector>

#include "orlan/name_paths.h"
#include "plotra/host/system.h"
#include "qvcore/clone.h"

namespace quor::plotra::corvel {
namespace {

using Name = IRelationshipClassName;

template <class Value>
struct NameProperty {
  // Getter and setter as member pointers let one loop serve both sides of a join.
  HRESULT (Name::*get)(Value*);
  HRESULT (Name::*put)(Value);
};

constexpr NameProperty<IName*> kSides[] = {{&Name::get_OriginName, &Name::putref_OriginName},
                                           {&Name::get_DestinationName, &Name::putref_DestinationName}};

/// What `object` saves, in a memory stream of the host's.
std::optional<std::vector<BYTE>> SavedBytes(IPersistStream* object) {
  const auto holder = Create<IRecordHolder>(CLSID_RecordHolder);
  const auto stream = As<IStream>(holder);
  // FALSE leaves the object's dirty flag alone, since these bytes serve only for a comparison.
  if (!stream || FAILED(object->Save(stream, FALSE))) return std::nullopt;
  const BYTE* bytes = nullptr;
  LONG size = 0;
  // A size of zero is valid even with a null buffer and gives an empty vector.
  if (FAILED(holder->GetBuffer(&bytes, &size)) || size < 0 || (size > 0 && !bytes)) return std::nullopt;
  return std::vector<BYTE>(bytes, bytes + size);
}

bool IsSamePersistedObject(IUnknown* a, IUnknown* b) {
  const auto first = As<IPersistStream>(a);
  const auto second = As<IPersistStream>(b);
  CLSID first_class{};
  CLSID second_class{};
  // Objects of different classes never count as the same, whatever they save. A step that fails
  // also means not the same, so no name is replaced on a doubt.
  if (!first || !second || FAILED(first->GetClassID(&first_class)) || FAILED(second->GetClassID(&second_class)) ||
      first_class != second_class) {
    return false;
  }
  const auto first_bytes = SavedBytes(first);
  const auto second_bytes = SavedBytes(second);
  return first_bytes && second_bytes && *first_bytes == *second_bytes;
}

}  // namespace

bool IsSameObject(IUnknown* a, IUnknown* b) {
  const auto other = As<IClone>(b);
  return SameObject(a, b) || (other && Get(As<IClone>(a), &IClone::IsEqual, other));
}

// "owner.parcels.ID" is qualified, "ID" is not.
bool IsQualifiedKey(const String& key) { return key.find_first_of(L".:") != String::npos; }

String ColumnOfKey(ISQLSyntax* syntax, const String& key) {
  BString database;
  BString owner;
  BString table;
  // The other three parts are parsed only because the call wants a place for them.
  const String column =
      Get(syntax, &ISQLSyntax::ParseColumnName, BString{key}, database.Put(), owner.Put(), table.Put());
  return column.empty() ? key : column;
}

String RequalifyKey(ISQLSyntax* syntax, const String& key, const String& old_table, const String& new_table) {
  if (!syntax || !IsQualifiedKey(key) || key.find(old_table) == String::npos) return key;
  // The old qualifiers are stripped before the new table is put in front, so they cannot pile up.
  return Get(syntax, &ISQLSyntax::QualifyColumnName, BString{new_table}, BString{ColumnOfKey(syntax, key)});
}

bool ReplaceTableInJoinChain(IRelationshipClassName* join, IName* old_name, IName* new_name) {
  if (!join) return false;
  for (const auto& side : kSides) {
    const auto table = Get(join, side.get);
    // A side that is a join itself is searched inside, not compared. The origin side comes first,
    // so its match wins over one on the destination side.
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
  const auto relabelled = [&](String text) {
    // Replaces the first occurrence only: with "roads" renamed to "streets", the label
    // "roads_signs" becomes "streets_signs". A text without the old name comes back unchanged.
    if (const size_t at = text.find(old_table); at != String::npos) text.replace(at, old_table.size(), new_table);
    return text;
  };
  // All four are read before any is stored back.
  const String origin_key = RequalifyKey(syntax, Get(join, &Name::get_OriginKey), old_table, new_table);
  const String destination_key = RequalifyKey(syntax, Get(join, &Name::get_DestinationKey), old_table, new_table);
  const String backward_label = relabelled(Get(join, &Name::get_BackwardLabel));
  const String forward_label = relabelled(Get(join, &Name::get_ForwardLabel));
  join->put_DestinationKey(BString{destination_key});
  join->put_OriginKey(BString{origin_key});
  join->put_BackwardLabel(BString{backward_label});
  join->put_ForwardLabel(BString{forward_label});
  for (const auto& side : kSides) {
    const auto table = Get(join, side.get);
    // A nested side without a relationship name ends just its own branch; its result does not
    // matter to this level.
    if (Is<IJoinedTableName>(table)) RequalifyKeyFieldNames(RelationshipNameOf(table), syntax, old_table, new_table);
  }
  return S_OK;
}

}  // namespace quor::plotra::corvel
