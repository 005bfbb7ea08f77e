#pragma once

#include <type_traits>
#include <utility>
#include <vector>

#include "qvcore/object.h"

namespace quor {

/// A one-at-a-time enumerator (Next, Reset) over its own copy of a list of objects.
template <class IEnum, class I>
class SimpleEnumerator final : public Object<SimpleEnumerator<IEnum, I>, IEnum> {
 public:
  static constexpr const wchar_t* kClassName = L"ENUM_TYPE";

  /// `owner`, if any, lives as long as the enumerator.
  template <class Items>
  explicit SimpleEnumerator(const Items& items, IUnknown* owner = nullptr)
      : owner_(owner), items_(std::begin(items), std::end(items)) {}

  HRESULT Next(I** item) override {
    RETURN_IF_NULL(item);
    *item = nullptr;
    return position_ < items_.size() ? Answer(item, items_[position_++]) : S_FALSE;
  }

  HRESULT Reset() override {
    position_ = 0;
    return S_OK;
  }

 private:
  ComPtr<IUnknown> owner_;
  std::vector<ComPtr<I>> items_;
  size_t position_ = 0;
};

namespace detail {

template <class IEnum, class I>
I* ItemOf(HRESULT (IEnum::*)(I**));

template <class IEnum>
using Item = std::remove_pointer_t<decltype(ItemOf(&IEnum::Next))>;

}  // namespace detail

/// Hands out a new enumerator over `items`. Never throws.
template <class IEnum, class Items>
HRESULT AnswerEnumerator(IEnum** out, const Items& items, IUnknown* owner = nullptr) noexcept try {
  return Answer(out, Make<SimpleEnumerator<IEnum, detail::Item<IEnum>>>(items, owner));
}
CATCH_RETURN()

/// What an enumerator has left to give; nothing for null.
template <class IEnum>
auto Drain(IEnum* enumerator) {
  using Item = detail::Item<IEnum>;
  std::vector<ComPtr<Item>> items;
  for (ComPtr<Item> item; enumerator && enumerator->Next(item.Put()) == S_OK && item;) items.push_back(item);
  return items;
}

template <class IEnum>
auto Drain(const ComPtr<IEnum>& enumerator) {
  return Drain(enumerator.Get());
}

/// Calls `visit` with each item as the enumerator hands it out, until Next answers other than S_OK; a null item is
/// passed over. A `visit` that answers a bool stops the walk by answering false. Nothing happens for null.
template <class IEnum, class Visit>
void ForEachItem(IEnum* enumerator, Visit visit) {
  using Item = detail::Item<IEnum>;
  for (ComPtr<Item> item; enumerator && enumerator->Next(item.Put()) == S_OK;) {
    if (!item) continue;
    if constexpr (std::is_same_v<decltype(visit(item.Get())), bool>) {
      if (!visit(item.Get())) return;
    } else {
      visit(item.Get());
    }
  }
}

template <class IEnum, class Visit>
void ForEachItem(const ComPtr<IEnum>& enumerator, Visit visit) {
  ForEachItem(enumerator.Get(), std::move(visit));
}

}  // namespace quor
