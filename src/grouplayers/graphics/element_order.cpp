#include "grouplayers/graphics/element_order.h"

#include <algorithm>
#include <unordered_set>

#include "qvcore/enumerator.h"

namespace quor::plotra {
namespace {

using Entry = DrawOrderLists::Entry;

struct Position {
  ComPtr<IElement> element;
  size_t index;
};

/// Tells a snapshot from any other object in a VARIANT.
struct COM_INTERFACE(IElementOrder, IUnknown, "7C1E52B8-93D4-4F0A-B6E1-2A8F40C97D35") {};

class ElementOrder final : public Object<ElementOrder, IElementOrder> {
 public:
  static constexpr const wchar_t* kClassName = L"ElementOrder";

  explicit ElementOrder(std::vector<Position> positions) : positions(std::move(positions)) {}

  const std::vector<Position> positions;  // ascending
};

/// The entries of those `elements` that are in the list, each once. The walk goes on past a null element.
std::unordered_set<Entry*> FindEntries(const DrawOrderLists& lists, int list, IEnumElement* elements) {
  if (elements) elements->Reset();
  std::unordered_set<Entry*> entries;
  ForEachItem(elements, [&](IElement* element) {
    if (Entry* entry = lists.Find(list, element)) entries.insert(entry);
  });
  return entries;
}

/// Calls `visit` with each of `wanted` and its index, from the front.
template <class Visit>
void CollectPositions(const DrawOrderLists::Order& order, const std::unordered_set<Entry*>& wanted, Visit visit) {
  size_t index = 0;
  size_t left = wanted.size();
  for (auto entry = order.begin(); left > 0; ++entry, ++index) {
    if (!wanted.contains(*entry)) continue;
    visit(*entry, index);
    --left;
  }
}

enum class From { Front, Back };

/// Calls `move` on the entry of each element, in list order.
template <class Move>
HRESULT Reorder(DrawOrderLists& lists, int list, IEnumElement* elements, From start, Move move) {
  const auto wanted = FindEntries(lists, list, elements);
  std::vector<Entry*> entries;
  if (wanted.size() == 1) {
    entries.push_back(*wanted.begin());  // spares the walk
  } else {
    CollectPositions(lists.Entries(list), wanted, [&](Entry* entry, size_t) { entries.push_back(entry); });
  }
  if (start == From::Back) std::ranges::reverse(entries);
  for (Entry* entry : entries) move(entry);
  return entries.empty() ? E_INVALIDARG : S_OK;
}

}  // namespace

HRESULT BringToFrontInList(DrawOrderLists& lists, int list, IEnumElement* elements) {
  return Reorder(lists, list, elements, From::Back, [&](Entry* entry) { lists.PushFront(list, lists.Remove(entry)); });
}

HRESULT SendToBackInList(DrawOrderLists& lists, int list, IEnumElement* elements) {
  return Reorder(lists, list, elements, From::Front, [&](Entry* entry) { lists.PushBack(list, lists.Remove(entry)); });
}

HRESULT SendBackwardInList(DrawOrderLists& lists, int list, IEnumElement* elements) {
  return Reorder(lists, list, elements, From::Back, [&](Entry* entry) {
    const auto end = lists.Entries(list).end();
    auto below = std::next(entry->in_list);
    if (below == end) return;
    const Entry* where = ++below == end ? nullptr : *below;
    lists.InsertBefore(list, where, lists.Remove(entry));
  });
}

HRESULT BringForwardInList(DrawOrderLists& lists, int list, IEnumElement* elements) {
  return Reorder(lists, list, elements, From::Front, [&](Entry* entry) {
    if (entry->in_list == lists.Entries(list).begin()) return;
    const Entry* above = *std::prev(entry->in_list);
    lists.InsertBefore(list, above, lists.Remove(entry));
  });
}

HRESULT GetElementOrderInList(const DrawOrderLists& lists, int list, IEnumElement* elements, VARIANT* order) {
  RETURN_IF_NULL(order, elements);
  const auto wanted = FindEntries(lists, list, elements);
  if (wanted.empty()) return E_INVALIDARG;
  std::vector<Position> positions;
  CollectPositions(lists.Entries(list), wanted, [&](Entry* entry, size_t index) {
    positions.push_back({entry->element, index});
  });
  return Answer(order, Make<ElementOrder>(std::move(positions))->Inner());
}

HRESULT PutElementOrderInList(DrawOrderLists& lists, int list, const VARIANT& order) {
  const auto snapshot = order.vt == VT_UNKNOWN ? As<IElementOrder>(order.punkVal) : nullptr;
  if (!snapshot) return E_INVALIDARG;
  const auto& positions = static_cast<ElementOrder*>(snapshot.Get())->positions;
  const auto is_there = [&](const Position& position) { return lists.Find(list, position.element) != nullptr; };
  if (!std::ranges::all_of(positions, is_there)) return E_FAIL;

  for (const Position& position : positions) lists.Remove(lists.Find(list, position.element));
  const auto& entries = lists.Entries(list);
  auto next = entries.begin();
  size_t index = 0;  // of `next`
  for (const Position& position : positions) {
    for (; index < position.index && next != entries.end(); ++index) ++next;
    lists.InsertBefore(list, next == entries.end() ? nullptr : *next, position.element);
    ++index;
  }
  return S_OK;
}

}  // namespace quor::plotra
