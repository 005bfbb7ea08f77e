#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace quor {

/// A set of record numbers from 0 up to, but not including, its capacity.
class RecNumSet {
 public:
  explicit RecNumSet(int capacity) : members_(static_cast<std::size_t>(std::max(capacity, 0))) {}

  /// False for a number that the set cannot hold.
  bool Add(int number) {
    if (!CanHold(number)) return false;
    members_[static_cast<std::size_t>(number)] = true;
    return true;
  }

  bool IsMember(int number) const { return CanHold(number) && members_[static_cast<std::size_t>(number)]; }

 private:
  bool CanHold(int number) const { return static_cast<std::size_t>(number) < members_.size(); }

  std::vector<bool> members_;
};

}  // namespace quor
