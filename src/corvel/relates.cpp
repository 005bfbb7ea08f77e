/*
 * Keeps the layer's relates in two lists: open_ holds relationship classes that work, and
 * unopened_ holds the names of those that could not be opened. Callers by index see them as one
 * sequence, the open ones first. Repairs open a name again and move the relate between the lists,
 * adding to one before removing from the other. When the layer shows another table, the open
 * relates are rebuilt around it by TableChange, and those that cannot follow are dropped.
 */
#include "corvel/relates.h"

#include <algorithm>

#include "corvel/corvel.h"
#include "corvel/join_names.h"
#include "corvel/name_repair.h"
#include "orlan/dataset_helpers.h"
#include "orlan/name_paths.h"
#include "qvcore/enumerator.h"

namespace quor::plotra::corvel {
namespace {

// Null when the relationship's name object is not a relate name. Such a relate could not be handed
// out by name, so adding and retargeting both refuse it.
ComPtr<IRelateName> RelateNameOf(IRelationshipClass* relationship) {
  return As<IRelateName>(NameObjectOf(relationship));
}

/// Null when the name does not open, or opens something else.
ComPtr<IRelationshipClass> OpenRelate(IRelateName* name) {
  return As<IRelationshipClass>(Get(As<IName>(name), &IName::Open));
}

// With the role Origin, a class at the destination end is turned down, and the other way round;
// Either accepts both. A relationship that lacks one of its ends matches nothing.
bool TakesRole(IAliasedClass* object_class, quorRelationshipRole role, IRelationshipClass* relationship) {
  const auto origin = Get(relationship, &IRelationshipClass::get_OriginClass);
  const auto destination = Get(relationship, &IRelationshipClass::get_DestinationClass);
  if (!origin || !destination) return false;
  // A class that is related to itself counts as the origin only.
  const bool is_origin = SameObject(origin, object_class);
  if (!is_origin && !SameObject(destination, object_class)) return false;
  return role == quorRelationshipRole::Either ||
         role == (is_origin ? quorRelationshipRole::Origin : quorRelationshipRole::Destination);
}

/// The layer has come to show another table.
struct TableChange {
  // Both tables are borrowed. UpdateRelationshipClasses holds the new one and its caller the old
  // one for as long as the change is being applied.
  ITable* old_table;
  ITable* new_table;
  String old_name;
  /// The new table's name and that of its workspace, each asked once.
  String new_name;
  // May be null when the new table is a join; Syntax then looks further down the chain.
  ComPtr<ISQLSyntax> new_syntax;
  String source_name;

  /// `relationship` with the new table in the place of the old one. Null when it cannot be made so.
  ComPtr<IRelationshipClass> Retarget(IRelationshipClass* relationship) const {
    // Only relates held in memory can be made again with other tables. Null tells
    // UpdateRelationshipClasses to drop the relate.
    if (!Is<IMemoryRelationshipClass>(relationship)) return nullptr;
    // The whole relate is read before it is known whether it moves.
    String origin_key = Get(relationship, &IRelationshipClass::get_OriginKey);
    String destination_key = Get(relationship, &IRelationshipClass::get_DestinationKey);
    auto origin = Get(relationship, &IRelationshipClass::get_OriginClass);
    auto destination = Get(relationship, &IRelationshipClass::get_DestinationClass);
    const String forward_label = NewLabel(Get(relationship, &IRelationshipClass::get_ForwardLabel));
    const String backward_label = NewLabel(Get(relationship, &IRelationshipClass::get_BackwardLabel));
    const auto cardinality = Get(relationship, &IRelationshipClass::get_Cardinality);
    const bool on_origin = IsSameObject(origin, old_table);
    // A relate that does not touch the old table comes back as it is, and so stays in the list.
    if (!on_origin && !IsSameObject(destination, old_table)) return relationship;

    // A reference, so that the new key lands in the variable of the end that moves while the other
    // end keeps its own.
    String& key = on_origin ? origin_key : destination_key;
    key = NewKey(key, Syntax(on_origin ? &IJoinedTable::get_SourceTable : &IJoinedTable::get_DestinationTable));
    // Without the key field in the new table the relate could match no rows, so it is given up
    // before anything is created.
    if (FindFieldIn(new_table, key) < 0) return nullptr;
    (on_origin ? origin : destination) = As<IAliasedClass>(new_table);

    // The factory is made before the relate is asked its name.
    const auto factory = Create<IMemoryRelationshipClassFactory>(CLSID_MemoryRelationshipClassFactory);
    const BString name{DatasetName(relationship)};
    const auto made =
        Get(factory, &IMemoryRelationshipClassFactory::Open, name, origin, BString{origin_key}, destination,
            BString{destination_key}, BString{forward_label}, BString{backward_label}, cardinality);
    // A relate without a name could not be listed by GetRelateName, so it counts as not made.
    return RelateNameOf(made) ? made : nullptr;
  }

  /// That of the new table or, when a join has none, of the table at that end of its chain.
  ComPtr<ISQLSyntax> Syntax(HRESULT (IJoinedTable::*inward)(ITable**)) const {
    if (new_syntax) return new_syntax;
    // In a join of a join, following get_SourceTable at each step ends at the innermost source
    // table, and get_DestinationTable at the innermost destination. The first table that is not a
    // join ends the walk.
    ComPtr<ITable> table = new_table;
    while (const auto joined = As<IJoinedTable>(table)) table = Get(joined, inward);
    return SqlSyntaxOf(table);
  }

  // A key that mentions the source or the old table is first cut down to its column. For a plain
  // new table that is enough; for a join, an unqualified key gets the source table's name, because
  // columns in a join are told apart by table. The search heeds case, unlike that in NewLabel.
  String NewKey(String key, ISQLSyntax* syntax) const {
    if (key.find(source_name) != String::npos || key.find(old_name) != String::npos) key = ColumnOfKey(syntax, key);
    if (!Is<IJoinedTable>(new_table) || IsQualifiedKey(key)) return key;
    return Get(syntax, &ISQLSyntax::QualifyColumnName, BString{source_name}, BString{key});
  }

  String NewLabel(String label) const {
    // A label that already is the new name must stay: if "db.roads" replaces "roads", the search
    // below would find "roads" in it and give "db.db.roads".
    if (EqualsNoCase(label, new_name)) return label;
    for (const String& table : {source_name, old_name}) {
      const size_t at = ToLower(label).find(ToLower(table));
      // The first table name found is replaced, once, and the rest of the label stays: "Roads to
      // parcels" becomes "streets to parcels" when "roads" gives way to "streets". An empty name
      // is passed over, since it would be found at position 0 and put the new name in front of
      // every label.
      if (!table.empty() && at != String::npos) return label.replace(at, table.size(), new_name);
    }
    return label;
  }
};

}  // namespace

// The open relates.

HRESULT Relates::get_RelationshipClasses(IEnumRelationshipClass** relationships) {
  return AnswerEnumerator(relationships, open_);
}

HRESULT Relates::FindRelationshipClasses(IAliasedClass* object_class, quorRelationshipRole role,
                                         IEnumRelationshipClass** relationships) try {
  RETURN_IF_NULL(object_class, relationships);
  *relationships = nullptr;
  // The filter works on a copy, so the open list keeps its relates and their order.
  auto found = open_;
  std::erase_if(found, [&](IRelationshipClass* relationship) { return !TakesRole(object_class, role, relationship); });
  // Finding nothing is no failure: the caller gets S_OK and a null enumerator, and has to test for
  // it.
  return found.empty() ? S_OK : AnswerEnumerator(relationships, found);
}
CATCH_RETURN()

HRESULT Relates::SetRelationshipClassAt(IRelationshipClass* relationship, LONG index) {
  RETURN_IF_NULL(relationship);
  if (!RelateNameOf(relationship)) return E_FAIL;
  // The same pointer is not listed twice. S_FALSE still passes as success, so callers that test
  // with FAILED or SUCCEEDED treat a relate already present as added.
  if (std::ranges::count(open_, relationship, &ComPtr<IRelationshipClass>::Get) > 0) return S_FALSE;
  // An index at or past the end appends, which is how AddRelationshipClass uses it. A negative
  // index must not be passed, as it would count as below the end.
  return Store(index < OpenCount() ? open_[index] : open_.emplace_back(), relationship);
}

HRESULT Relates::AddRelationshipClass(IRelationshipClass* relationship) try {
  return SetRelationshipClassAt(relationship, OpenCount());
}
CATCH_RETURN()

HRESULT Relates::RemoveRelationshipClass(IRelationshipClass* relationship) {
  // Matches by interface pointer, so the caller has to pass the pointer that the list holds.
  const auto found = std::ranges::find(open_, relationship, &ComPtr<IRelationshipClass>::Get);
  if (found == open_.end()) return E_FAIL;
  open_.erase(found);
  return S_OK;
}

HRESULT Relates::RemoveAllRelationshipClasses() {
  open_.clear();
  return S_OK;
}

// Call this after the layer has switched tables, as the new table is read from the layer and only
// the old one is passed in. If both are the same object, nothing is done.
HRESULT Relates::UpdateRelationshipClasses(ITable* old_table, const String& old_name) {
  if (!old_table) return E_INVALIDARG;
  const auto new_table = layer_.display_table.Shown();
  if (!new_table) return E_FAIL;
  if (IsSameObject(old_table, new_table)) return S_OK;

  TableChange change{old_table, new_table, old_name};
  change.new_name = DatasetName(new_table);
  change.new_syntax = SqlSyntaxOf(new_table);
  change.source_name = layer_.dataset.SourceName();
  // The new list is built aside and swapped in at the end, so an exception on the way leaves open_
  // as it was. The kept relates stay in their order.
  std::vector<ComPtr<IRelationshipClass>> kept;
  for (const auto& relationship : open_) {
    if (auto retargeted = change.Retarget(relationship)) kept.push_back(std::move(retargeted));
  }
  open_ = std::move(kept);
  return S_OK;
}

// The relates by name.

Relates::Relates(Corvel& layer) : LayerFacet(layer), unopened_(std::move(layer.furnishings.unopened_relates)) {}

LONG Relates::UnopenedCount() const { return Get(unopened_, &IArray::get_Count); }

ComPtr<IRelateName> Relates::UnopenedAt(LONG index) const {
  return As<IRelateName>(Get(unopened_, &IArray::get_Element, index));
}

// Removing and inserting at the same index leaves the other entries where they are, which Reopen
// relies on while it walks the list.
void Relates::ReplaceUnopened(LONG index, IRelateName* name) {
  if (!unopened_) return;
  unopened_->Remove(index);
  unopened_->Insert(index, name);
}

// Open relates come first: with two of them, index 1 is the second open one and index 3 is entry 1
// of the unopened names. Adding an open relate therefore shifts the index of each unopened one.
ComPtr<IRelateName> Relates::NameAt(LONG index) const {
  return index < OpenCount() ? RelateNameOf(open_[index]) : UnopenedAt(index - OpenCount());
}

std::vector<ComPtr<IRelateName>> Relates::Names() const {
  std::vector<ComPtr<IRelateName>> names;
  for (LONG i = 0, count = Count(); i < count; ++i) names.push_back(NameAt(i));
  return names;
}

HRESULT Relates::GetRelateName(LONG index, IRelateName** name) {
  if (!name || index < 0 || index >= Count()) return E_INVALIDARG;
  *name = NameAt(index).Detach();
  // The reference was detached above and now belongs to the caller. An entry that offers no relate
  // name gives E_FAIL and a null pointer.
  return *name ? S_OK : E_FAIL;
}

void Relates::Forget() {
  open_.clear();
  // Counting down takes the last entry first, so no entry moves before its turn.
  for (LONG i = UnopenedCount(); i-- > 0;) unopened_->Remove(i);
}

HRESULT Relates::OpenLoadedName(IRelateName* name) {
  if (!Is<IName>(name)) return E_FAIL;
  UpdateRelationshipClassPath(name, {}, false);
  // A relate that opens joins the open list; otherwise its name is kept, so that it can be listed
  // and repaired later.
  if (const auto relationship = OpenRelate(name)) return Store(open_.emplace_back(), relationship);
  return PassOn(unopened_, &IArray::Add, name);
}

HRESULT Relates::RepairRelate(LONG index, IRelateName* name) try {
  if (!name || index < 0 || index >= Count()) return E_INVALIDARG;
  if (!Is<IName>(name)) return E_FAIL;
  // Turns the shared index into one for the unopened list. With three open relates, index 4 gives
  // 1, and index 2 gives -1, which marks an open relate.
  const LONG unopened_index = index - OpenCount();
  const bool was_open = unopened_index < 0;

  const auto relationship = OpenRelate(name);
  if (!relationship) {
    if (!was_open) {
      // The new name is kept though it does not open yet, and the call succeeds, so it can be
      // tried again after a later repair.
      ReplaceUnopened(unopened_index, name);
      return S_OK;
    }
    // The name is kept before the relate goes, so that a failure loses neither.
    RETURN_IF_FAILED(PassOn(unopened_, &IArray::Add, name));
    // The copy holds a reference of its own, so the relate stays alive while its place in the list
    // is erased.
    return RemoveRelationshipClass(ComPtr<IRelationshipClass>{open_[index]});
  }
  // An open relate is replaced in its place and an unopened one is appended. Only after that does
  // the old name go, so a refusal leaves both lists unchanged.
  if (FAILED(SetRelationshipClassAt(relationship, was_open ? index : OpenCount()))) return E_FAIL;
  if (!was_open) unopened_->Remove(unopened_index);
  // The binding is set up again only for a relate that has opened, and after both lists have
  // settled.
  layer_.binding.InitAfterRepair();
  return S_OK;
}
CATCH_RETURN()

HRESULT Relates::RepairRelationshipClasses(IName* old_name, IName* new_name, const String& old_table_name) {
  if (!old_name || !new_name) return E_INVALIDARG;
  const auto dataset = Get(new_name, &IName::Open);
  if (!dataset) return E_FAIL;
  if (IsSameObject(old_name, new_name)) return S_OK;
  // The name of a stored relationship class cannot be rewritten for another source.
  Reopen(old_name, new_name, old_table_name, dataset, true);
  return S_OK;
}

HRESULT Relates::ReopenMoved(IName* old_name, IName* new_name, const String& old_table_name) {
  // With nothing waiting to be opened, the new source is not opened at all.
  if (UnopenedCount() == 0 || IsSameObject(old_name, new_name)) return S_OK;
  const auto dataset = Get(new_name, &IName::Open);
  if (!dataset) return E_FAIL;
  // Names that cannot be rewritten are kept here, whereas RepairRelationshipClasses drops them.
  Reopen(old_name, new_name, old_table_name, dataset, false);
  return S_OK;
}

void Relates::Reopen(IName* old_name, IName* new_name, const String& old_table_name, IUnknown* dataset,
                     bool drop_unrewritable) {
  // Entries are only marked during the walk. Removing them at once would shift the later ones, and
  // the loop would skip some and run past the end.
  std::vector<LONG> marked;
  for (LONG i = 0, count = UnopenedCount(); i < count; ++i) {
    auto entry = UnopenedAt(i);
    const auto name = As<IRelationshipClassName>(entry);
    if (!name) {
      if (drop_unrewritable) marked.push_back(i);
      continue;
    }
    const String new_table_name = DatasetName(dataset);
    const auto syntax = SqlSyntaxOf(dataset);
    if (!ReplaceTableInJoinChain(name, old_name, new_name)) continue;
    // The key fields must name the new table before the name is opened below, since the old
    // qualifier belongs to the table that was replaced.
    RequalifyKeyFieldNames(name, syntax, old_table_name, new_table_name);
    ComPtr<IUnknown> object = Get(As<IName>(entry), &IName::Open);
    // A second try for a name that did not open as rewritten; it may still bring an object.
    if (!object) RepairStoredName(entry, new_name, object);
    if (!object) {
      // Still closed, but the rewritten name takes its place, so the next attempt starts from the
      // new source.
      ReplaceUnopened(i, entry);
    } else if (const auto relationship = As<IRelationshipClass>(object);
               relationship && SUCCEEDED(AddRelationshipClass(relationship))) {
      // Marked only once the relate is in the open list. One already there counts as added, so its
      // leftover name goes too.
      marked.push_back(i);
    }
  }
  // From the last, so that each index still names the entry that was marked.
  for (auto index = marked.rbegin(); index != marked.rend(); ++index) unopened_->Remove(*index);
}

}  // namespace quor::plotra::corvel
