#include "grouplayers/graphics/draw_order_lists.h"

#include <algorithm>

namespace quor::plotra {

int DrawOrderLists::AddList() {
  lists_.emplace_back();
  return ListCount() - 1;
}

void DrawOrderLists::SetListCount(int count) {
  while (ListCount() < count) AddList();
  while (ListCount() > count) {
    Clear(ListCount() - 1);
    lists_.pop_back();
  }
}

const DrawOrderLists::Order& DrawOrderLists::Entries(int list) const {
  static const Order kNone;
  return Exists(list) ? lists_[list].order : kNone;
}

ElementList DrawOrderLists::Elements(int list) const {
  ElementList elements;
  elements.reserve(Entries(list).size());
  for (const Entry* entry : Entries(list)) elements.push_back(entry->element);
  return elements;
}

DrawOrderLists::Entry* DrawOrderLists::Find(int list, IElement* element) const {
  const auto [first, last] = entries_.equal_range(element);
  if (first == last) return nullptr;
  if (std::next(first) == last) {
    const Entry& only = first->second;
    return list == kAllElements || list == only.list ? *only.in_list : nullptr;
  }
  const Order& order = Entries(list);
  const auto found = std::ranges::find(order, element, [](const Entry* entry) { return entry->element.Get(); });
  return found == order.end() ? nullptr : *found;
}

void DrawOrderLists::PushFront(int list, IElement* element) {
  if (Exists(list)) Insert(list, lists_[list].order.begin(), lists_[kAllElements].order.begin(), element);
}

void DrawOrderLists::PushBack(int list, IElement* element) { InsertBefore(list, nullptr, element); }

void DrawOrderLists::InsertBefore(int list, const Entry* where, IElement* element) {
  if (!Exists(list)) return;
  const auto place = where && where->list == list ? where->in_list : lists_[list].order.end();
  Insert(list, place, lists_[kAllElements].order.end(), element);
}

ComPtr<IElement> DrawOrderLists::Remove(Entry* entry) {
  List& list = lists_[entry->list];
  if (list.position == entry->in_list) ++list.position;
  list.order.erase(entry->in_list);
  lists_[kAllElements].order.erase(entry->in_all);

  ComPtr<IElement> element = std::move(entry->element);
  auto indexed = entries_.equal_range(element).first;
  while (&indexed->second != entry) ++indexed;
  entries_.erase(indexed);
  return element;
}

void DrawOrderLists::Clear(int list) {
  while (!Entries(list).empty()) Remove(Entries(list).front());
}

void DrawOrderLists::Rewind(int list) {
  if (Exists(list)) lists_[list].position = lists_[list].order.begin();
}

IElement* DrawOrderLists::Next(int list) {
  if (!Exists(list) || lists_[list].position == lists_[list].order.end()) return nullptr;
  return (*lists_[list].position++)->element;
}

void DrawOrderLists::Insert(int list, Order::iterator in_list, Order::iterator in_all, IElement* element) {
  // All three nodes are allocated before any is linked, so that running out of memory changes nothing.
  Order links(2);
  Entry& entry = entries_.emplace(element, Entry{element, list, links.begin(), std::next(links.begin())})->second;
  std::ranges::fill(links, &entry);
  lists_[list].order.splice(in_list, links, entry.in_list);
  lists_[kAllElements].order.splice(in_all, links, entry.in_all);
}

}  // namespace quor::plotra
