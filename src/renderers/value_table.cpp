/*
 * Keeps the values of a renderer in step with the legend groups that hold their classes. A hash
 * map owns the records, order_ points at its nodes in the order of adding, and each record finds
 * its class by group and index, or borrows the class of the value it refers to. An edit that moves
 * classes therefore has to correct the places of the other records. Edits of values also drop the
 * cached class list and take a new edition number. When a table is read from a stream, the groups
 * must come before the values, whose places are checked against them.
 */
#include "renderers/value_table.h"

#include <algorithm>
#include <atomic>

namespace quor::plotra {
namespace {

ComPtr<ILegendClass> NewClass(ISymbol* symbol, const String& label) {
  auto legend_class = Create<ILegendClass>(CLSID_LegendClass);
  if (!legend_class) return nullptr;
  legend_class->putref_Symbol(symbol);
  legend_class->put_Label(BString{label});
  return legend_class;
}

// The counter is shared by all tables, so two tables do not carry the same number even after equal
// edits. It starts at 1. Relaxed order is enough, because only the uniqueness of the number counts
// and no other data is published with it.
uint64_t NextEdition() {
  static std::atomic<uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

ValueTable::ValueTable(VARIANT_BOOL group_flag) : group_flag_(group_flag), edition_(NextEdition()) {}

void ValueTable::Edited() { edition_ = NextEdition(); }

std::vector<std::wstring_view> ValueTable::Values() const {
  std::vector<std::wstring_view> values;
  for (const auto* entry : order_) values.emplace_back(entry->first);
  return values;
}

const ValueTable::Record* ValueTable::Find(std::wstring_view value) const {
  const auto found = records_.find(value);
  return found == records_.end() ? nullptr : &found->second;
}

// Follows one reference at most, so values that refer to each other cannot cause a loop. If A
// refers to B and B has its own class, the owner is B's record; once B refers to C, A has no
// owner.
const ValueTable::Record* ValueTable::OwnerOf(const Record* record) const {
  if (record && record->referenced) record = Find(*record->referenced);
  return record && !record->referenced ? record : nullptr;
}

ComPtr<ILegendClass> ValueTable::ClassOf(const Record* record) const {
  const Record* owner = OwnerOf(record);
  return owner ? ClassAt(owner->place) : nullptr;
}

HRESULT ValueTable::Resolve(std::wstring_view value, LegendPlace& place) const {
  const Record* record = Find(value);
  if (!record) return E_INVALIDARG;
  // A class is found only through an owner, so the second OwnerOf cannot be null here.
  return ClassOf(record) ? Store(place, OwnerOf(record)->place) : E_FAIL;
}

HRESULT ValueTable::PlaceOf(std::wstring_view value, LegendPlace& place) const {
  const Record* record = Find(value);
  if (!record) return E_INVALIDARG;
  const Record* owner = OwnerOf(record);
  return owner ? Store(place, owner->place) : E_FAIL;
}

HRESULT ValueTable::FindClass(std::wstring_view value, ComPtr<ILegendClass>& legend_class) const {
  const Record* record = Find(value);
  if (!record) return E_INVALIDARG;
  legend_class = ClassOf(record);
  return legend_class ? S_OK : E_FAIL;
}

ComPtr<ILegendClass> ValueTable::ClassAt(LegendPlace place) const {
  return HasIndex(groups_, place.group) ? LegendClassAt(groups_[place.group], place.index) : nullptr;
}

const std::vector<ValueTable::ValueClass>& ValueTable::Classes() {
  if (!classes_) BuildClassList();
  return *classes_;
}

// Works in two passes, since a value may refer to one that stands later in the order. With A, B
// referring to C, C, and D referring to C, the result is {A} and {C, B, D}. A value whose target
// is gone, or refers elsewhere itself, appears in no class.
void ValueTable::BuildClassList() {
  std::unordered_map<std::wstring_view, ValueClass> referrers;
  for (const auto* entry : order_) {
    if (entry->second.referenced) referrers[*entry->second.referenced].push_back(entry->first);
  }
  std::vector<ValueClass> classes;
  for (const auto* entry : order_) {
    if (entry->second.referenced) continue;
    ValueClass& values = classes.emplace_back(ValueClass{entry->first});
    if (const auto found = referrers.find(entry->first); found != referrers.end()) {
      values.insert(values.end(), found->second.begin(), found->second.end());
    }
  }
  classes_ = std::move(classes);
}

// The value is recorded last, so a failure leaves no value without a class, though a group made
// for the heading may stay behind empty.
HRESULT ValueTable::Add(const String& value, const String& heading, ISymbol* symbol) {
  LONG group = 0;
  RETURN_IF_FAILED(GroupWithHeading(heading, group));
  const auto legend_class = NewClass(symbol, value);
  if (!legend_class) return E_FAIL;
  Record record;
  RETURN_IF_FAILED(AppendClass(group, legend_class, record.place));
  Set(value, std::move(record));
  return S_OK;
}

HRESULT ValueTable::Put(const String& value, const String& heading, ISymbol* symbol, const String& label,
                        const String& description) {
  // For a known value the heading is ignored and its class stays in its group. A value that refers
  // to another is refused, since the symbol and texts would change the other value's class.
  if (const Record* record = Find(value)) {
    if (record->referenced) return E_INVALIDARG;
    if (const auto legend_class = ClassAt(record->place)) legend_class->putref_Symbol(symbol);
  } else {
    RETURN_IF_FAILED(Add(value, heading, symbol));
  }
  // Each text finds the class anew, as put_Label and put_Description do.
  ComPtr<ILegendClass> legend_class;
  RETURN_IF_FAILED(FindClass(value, legend_class));
  RETURN_IF_FAILED(legend_class->put_Label(BString{label}));
  RETURN_IF_FAILED(FindClass(value, legend_class));
  return legend_class->put_Description(BString{description});
}

HRESULT ValueTable::Remove(std::wstring_view value) {
  const auto found = records_.find(value);
  if (found == records_.end()) return E_INVALIDARG;
  // A value that refers to another owns no class, and removing the one it borrows would strip the
  // other value.
  if (!found->second.referenced) RemoveClass(found->second.place);
  classes_.reset();
  Edited();
  // The pointer leaves order_ while its node still exists; after the erase below it would dangle.
  // Values that referred to this one keep their reference and have no class until the value is
  // added again.
  std::erase(order_, &*found);
  records_.erase(found);
  return S_OK;
}

HRESULT ValueTable::Rename(LONG index, const String& text) {
  if (!HasValueAt(index)) return E_INVALIDARG;
  // This test must precede the search below, which would find the value itself and refuse a rename
  // that changes nothing.
  if (ValueAt(index) == text) return S_OK;
  if (Find(text)) return E_INVALIDARG;
  classes_.reset();
  Edited();
  // The key of a node cannot change, so a new node gets a copy of the record and takes over the
  // same slot in order_. Growing the map may invalidate iterators but not node addresses, so the
  // other pointers hold. The old node is erased through an iterator, because the key used to find
  // it lives inside that node.
  auto* const renamed = &*records_.emplace(text, order_[index]->second).first;
  records_.erase(records_.find(std::exchange(order_[index], renamed)->first));
  return S_OK;
}

HRESULT ValueTable::Refer(const String& value, const String& referenced) {
  const Record* target = Find(referenced);
  // Refusing a target that itself refers keeps references one step long, which is as far as
  // OwnerOf looks.
  if (value == referenced || !target || target->referenced) return E_INVALIDARG;
  Set(value, {.referenced = referenced});
  return S_OK;
}

HRESULT ValueTable::MoveUnderHeading(std::wstring_view value, const String& heading) {
  const auto found = records_.find(value);
  if (found == records_.end()) return E_INVALIDARG;
  Record& record = found->second;
  if (record.referenced) return S_OK;
  const LegendPlace old_place = record.place;
  LONG group = 0;
  RETURN_IF_FAILED(GroupWithHeading(heading, group));
  if (group == old_place.group) return S_OK;
  // This pointer keeps the class alive between leaving the old group and entering the new one.
  const auto legend_class = ClassAt(old_place);
  if (!legend_class) return E_FAIL;
  RemoveClass(old_place);
  if (const HRESULT added = AppendClass(group, legend_class, record.place); FAILED(added)) {
    // A class that no group takes goes back where it was, so that no value draws with another's class.
    groups_[old_place.group]->InsertClass(old_place.index, legend_class);
    // The record still has its old place, since AppendClass writes the new one only on success.
    UnshiftClassIndexes(old_place, record);
    return added;
  }
  return S_OK;
}

ValueTable ValueTable::Emptied() const {
  return ValueTable{groups_.empty() ? group_flag_ : Get(groups_.front(), &ILegendGroup::get_GroupFlag)};
}

// The group is complete before it enters the table, so a failure changes nothing. Afterwards a
// value's class at group 0, index 2 is found at group 1, index 2, and kDefaultPlace names the new
// class.
HRESULT ValueTable::InsertDefaultClass(ISymbol* symbol, const String& label) {
  const auto group = NewGroup({});
  const auto legend_class = NewClass(symbol, label);
  if (!group || !legend_class) return E_FAIL;
  RETURN_IF_FAILED(group->AddClass(legend_class));
  groups_.insert(groups_.begin(), group);
  Edited();
  ShiftGroupIndexes(+1);
  return S_OK;
}

// Takes for granted that a default class exists, because it removes whatever stands first. If a
// value's class shares group 0, only the class at index 0 goes; otherwise the whole group goes and
// the groups behind it move down by one.
void ValueTable::RemoveDefaultClass() {
  // Values that were added without a heading share the default class's group.
  if (std::ranges::any_of(order_, [](const auto* entry) { return entry->second.place.group == kDefaultPlace.group; })) {
    RemoveClass(kDefaultPlace);
  } else if (!groups_.empty()) {
    groups_.erase(groups_.begin());
    ShiftGroupIndexes(-1);
    Edited();
  }
}

void ValueTable::SaveGroups(StreamWriter& out) const {
  out.Count(groups_.size());
  for (const auto& group : groups_) out.Object(group);
}

void ValueTable::LoadGroups(StreamReader& in) {
  in.List([&] {
    ComPtr<ILegendGroup> group;
    in.Object(group).Check(group ? S_OK : E_FAIL);
    if (!in.Ok()) return;
    groups_.push_back(group);
    Edited();
  });
}

void ValueTable::SaveValues(StreamWriter& out) const {
  out.Count(order_.size());
  for (const auto* entry : order_) {
    const auto& [place, referenced] = entry->second;
    out.Text(entry->first).Long(place.group).Long(place.index).Long(LONG{referenced.has_value()});
    if (referenced) out.Text(*referenced);
  }
}

void ValueTable::LoadValues(StreamReader& in) {
  in.List([&] {
    String value;
    Record record;
    LONG refers = 0;
    in.Text(value).Long(record.place.group).Long(record.place.index).Long(refers);
    if (refers) {
      // A reference must hold the unset place whatever the stream says, because ShiftClassIndexes
      // and RemoveDefaultClass compare groups without asking whether a record refers.
      record.place = {};
      in.Text(record.referenced.emplace());
    } else if (!ClassAt(record.place)) {
      in.Check(E_FAIL);
    }
    if (in.Ok()) Set(value, std::move(record));
  });
}

void ValueTable::Set(const String& value, Record record) {
  classes_.reset();
  Edited();
  // A known value keeps its node and thus its position; only a new node is added to order_. A
  // value that occurs twice in a stream therefore ends with its later record at its first
  // position.
  const auto [entry, is_new] = records_.insert_or_assign(value, std::move(record));
  if (is_new) order_.push_back(&*entry);
}

ComPtr<ILegendGroup> ValueTable::NewGroup(const String& heading) const {
  auto group = Create<ILegendGroup>(CLSID_LegendGroup);
  if (!group) return nullptr;
  group->put_Heading(BString{heading});
  group->put_GroupFlag(group_flag_);
  return group;
}

HRESULT ValueTable::GroupWithHeading(const String& heading, LONG& group) {
  // The output doubles as the loop counter. With two groups and no match it stops at 2, the index
  // that the group pushed below receives.
  for (group = 0; HasIndex(groups_, group); ++group) {
    if (Get(groups_[group], &ILegendGroup::get_Heading) == heading) return S_OK;
  }
  const auto added = NewGroup(heading);
  if (!added) return E_FAIL;
  groups_.push_back(added);
  return S_OK;
}

HRESULT ValueTable::AppendClass(LONG group, ILegendClass* legend_class, LegendPlace& place) {
  RETURN_IF_FAILED(groups_[group]->AddClass(legend_class));
  // The index comes from the group itself, not from a count of values, since a group may also hold
  // classes that no value owns. A group that counts 3 classes after the addition gives index 2.
  place = {group, Get(groups_[group], &ILegendGroup::get_ClassCount) - 1};
  Edited();
  return S_OK;
}

void ValueTable::RemoveClass(LegendPlace place) {
  groups_[place.group]->RemoveClass(place.index);
  ShiftClassIndexes(place);
  Edited();
}

void ValueTable::ShiftGroupIndexes(LONG delta) {
  for (auto* entry : order_) {
    // References hold group -1, which a shift by +1 would turn into 0, the group of the default
    // class.
    if (!entry->second.referenced) entry->second.place.group += delta;
  }
}

void ValueTable::ShiftClassIndexes(LegendPlace removed) {
  for (auto* entry : order_) {
    LegendPlace& place = entry->second.place;
    // Removing index 1 turns 2 into 1 and 3 into 2, while 0 stays. The removed class's own record
    // is not changed either, and MoveUnderHeading relies on that when it has to go back.
    if (place.group == removed.group && place.index > removed.index) --place.index;
  }
}

void ValueTable::UnshiftClassIndexes(LegendPlace restored, const Record& record) {
  for (auto* entry : order_) {
    LegendPlace& place = entry->second.place;
    // After a removal at 1, the class that was at 2 also stands at 1, so the comparison includes
    // equality. The returning record has that index too and must be left out.
    if (&entry->second != &record && place.group == restored.group && place.index >= restored.index) ++place.index;
  }
}

}  // namespace quor::plotra
