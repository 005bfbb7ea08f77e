#pragma once

#include <deque>
#include <list>
#include <unordered_map>
#include <vector>

#include "plotra/host/element.h"
#include "qvcore/com_ptr.h"

namespace quor::plotra {

using ElementList = std::vector<ComPtr<IElement>>;

/// The elements of a composite graphics layer in their draw orders, front (top) first. Each entry is in one list from
/// kOwnList on, and in the list of all elements, which has an order of its own. An element may be entered twice.
class DrawOrderLists {
 public:
  static constexpr int kAllElements = 0;
  static constexpr int kOwnList = 1;

  struct Entry;
  using Order = std::list<Entry*>;

  struct Entry {
    ComPtr<IElement> element;
    int list = kOwnList;
    Order::iterator in_list;
    Order::iterator in_all;
  };

  DrawOrderLists() : lists_(kOwnList + 1) {}

  int ListCount() const { return static_cast<int>(lists_.size()); }
  /// Answers the index of the new list.
  int AddList();
  /// Adds empty lists, or drops the last ones with their elements.
  void SetListCount(int count);

  /// An index that no list has reads as an empty list.
  const Order& Entries(int list) const;
  /// A copy, for a walk during which the lists may change.
  ElementList Elements(int list) const;
  /// The frontmost entry of `element` in the list, or null.
  Entry* Find(int list, IElement* element) const;

  /// Both use the same end of the list of all elements.
  void PushFront(int list, IElement* element);
  void PushBack(int list, IElement* element);
  /// Directly above `where`; at the bottom when that is null or in another list. Among all elements it goes last.
  void InsertBefore(int list, const Entry* where, IElement* element);
  /// Hands back the list's reference, so that the element is released only when the lists are whole again.
  ComPtr<IElement> Remove(Entry* entry);
  void Clear(int list);

  /// Each list has one enumeration position. It starts at the end, and moves on when its entry is removed.
  void Rewind(int list);
  IElement* Next(int list);

 private:
  struct List {
    Order order;
    Order::iterator position = order.end();
  };

  bool Exists(int list) const { return list >= 0 && list < ListCount(); }
  void Insert(int list, Order::iterator in_list, Order::iterator in_all, IElement* element);

  std::deque<List> lists_;  // a deque never moves its lists, whose ends serve as positions
  std::unordered_multimap<IElement*, Entry> entries_;
};

}  // namespace quor::plotra
