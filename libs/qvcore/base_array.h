#pragma once

#include <algorithm>
#include <climits>
#include <iterator>
#include <new>
#include <stdexcept>
#include <vector>

namespace quor {

/// A growable array with 32-bit indexes that grows by half and gives memory back as it empties. A refused allocation
/// answers false; a bad index throws. Interface pointers are held as ComPtr, so removing one releases it.
template <class T>
class BaseArray {
 public:
  BaseArray() { items_.reserve(kFirstBlock / sizeof(T)); }
  explicit BaseArray(unsigned reserved) {
    if (reserved > INT_MAX) throw std::out_of_range("value out of range of the long");
    if (!Fits(reserved + size_t{1})) throw std::out_of_range("BaseArray cReservedElements");
    items_.reserve(FittedCapacity(reserved));
  }

  int Count() const { return static_cast<int>(items_.size()); }
  int Capacity() const { return static_cast<int>(items_.capacity()); }

  T& operator[](int index) { return items_[index]; }
  const T& operator[](int index) const { return items_[index]; }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }

  bool Add(T value) { return InsertAt(std::move(value), -1); }

  /// A negative index appends.
  bool InsertAt(T value, int index) {
    if (index > Count()) throw std::out_of_range(kOutOfBounds);
    if (items_.size() == items_.capacity() && !Grow()) return false;
    items_.insert(index < 0 ? end() : begin() + index, std::move(value));
    return true;
  }

  bool Remove(int index) { return Remove(1, index); }

  /// A negative index means the last element, and a run that would pass the end is moved back to fit.
  bool Remove(int count, int index) {
    if (count == 0) return true;
    if (empty()) throw "Cannot call Remove on empty BaseArray";
    if (index < 0) index = Count() - 1;
    if (index >= Count() || count < 0 || count > Count()) throw std::out_of_range(kOutOfBounds);
    const auto first = begin() + std::min(index, Count() - count);
    items_.erase(first, first + count);
    const bool slack = size() + kLargeBlock / sizeof(T) < items_.capacity() && size() * 3 / 2 < items_.capacity();
    return !slack || MoveToBlock(FittedCapacity(size()));
  }

  /// Frees the block too.
  void RemoveAll() { std::vector<T>{}.swap(items_); }

  /// Empties the array and makes room for `count` elements.
  bool Reset(int count) {
    RemoveAll();
    return count >= 0 && Fits(count + size_t{1}) && MoveToBlock(FittedCapacity(count));
  }

 private:
  static constexpr size_t kFirstBlock = 64;
  static constexpr size_t kLargeBlock = 1024;
  static constexpr const char* kOutOfBounds = "value outside of BaseArray bounds";

  static bool Fits(size_t count) { return count * sizeof(T) <= INT_MAX; }

  static size_t FittedCapacity(size_t count) {
    const size_t unit = count * sizeof(T) <= kLargeBlock ? kFirstBlock : kLargeBlock;
    const size_t rounded = ((count + 1) * sizeof(T) + unit - 1) / unit * unit / sizeof(T);
    return Fits(rounded) ? rounded : count + 1;
  }

  bool Grow() {
    const size_t least = items_.capacity() + 2;
    const size_t wanted = std::max({(items_.capacity() + 1) * 3 / 2, kFirstBlock / sizeof(T), least});
    return Fits(least) && MoveToBlock(Fits(wanted) ? wanted : least);
  }

  bool MoveToBlock(size_t capacity) try {
    std::vector<T> block;
    block.reserve(capacity);
    std::ranges::move(items_, std::back_inserter(block));
    items_.swap(block);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }

  std::vector<T> items_;
};

}  // namespace quor
