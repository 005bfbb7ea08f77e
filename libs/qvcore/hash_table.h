#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "qvcore/string.h"

namespace quor {

/// Both containers answer in constant time at any size, yet list their entries as a table of this many sorted chains
/// would: by bucket, then by ascending hash. Arrays and streams show that order.
inline constexpr uint32_t kBucketCount = 17;

/// A set of 32-bit integers, each its own hash. Neighbouring keys share a word, since IDs mostly come in runs.
class HashTable {
 public:
  LONG Count() const { return count_; }
  bool Contains(LONG key) const;
  void Insert(LONG key);
  /// False when the key is not there.
  bool Remove(LONG key);
  void RemoveAll() { *this = HashTable{}; }

  /// In table order.
  std::vector<LONG> Keys() const;

 private:
  std::unordered_map<uint32_t, uint64_t> words_;  // by key / 64; none is zero
  LONG count_ = 0;
};

/// h = h * 33 + c over the UTF-16 units.
struct TextHash {
  using is_transparent = void;

  uint32_t operator()(std::wstring_view text) const {
    constexpr uint32_t kMultiplier = 33;
    constexpr int kUnitBits = 16;
    uint32_t hash = 0;
    for (const wchar_t c : text) {
      if (static_cast<uint32_t>(c) >> kUnitBits == 0) {
        hash = hash * kMultiplier + c;
      } else {
        for (const char16_t unit : ToUtf16({&c, 1})) hash = hash * kMultiplier + unit;
      }
    }
    return hash;
  }
};

/// A map from texts, which compare exactly. Among equal hashes a new key is listed last, or first when that hash heads
/// its chain.
template <class Value>
class StringHashMap {
 public:
  struct Entry {
    std::wstring_view key;
    const Value* value;
  };

  StringHashMap() { least_hash_.fill(UINT32_MAX); }

  LONG Count() const { return static_cast<LONG>(nodes_.size()); }

  /// The value, or null. The pointer stays valid until its entry is removed.
  const Value* Lookup(std::wstring_view key) const {
    const auto found = nodes_.find(key);
    return found == nodes_.end() ? nullptr : &found->second.value;
  }
  Value* Lookup(std::wstring_view key) { return const_cast<Value*>(std::as_const(*this).Lookup(key)); }

  /// Replaces the value of a key that is already there.
  Value& Insert(std::wstring_view key, Value value) {
    if (Value* held = Lookup(key)) return *held = std::move(value);
    std::wstring stored{key};
    const int64_t rank = RankFor(stored);
    return nodes_.emplace(std::move(stored), Node{std::move(value), rank}).first->second.value;
  }

  bool Remove(std::wstring_view key) {
    const auto found = nodes_.find(key);
    if (found == nodes_.end()) return false;
    const uint32_t hash = TextHash{}(key);
    if (hash == least_hash_[hash % kBucketCount]) least_hash_stale_ = true;
    nodes_.erase(found);
    return true;
  }

  void RemoveAll() { *this = StringHashMap{}; }

  /// The entries in table order. It sorts, so take the list once for a walk.
  std::vector<Entry> Entries() const {
    struct Place {
      uint64_t bucket_and_hash;
      int64_t rank;
      Entry entry;
    };
    std::vector<Place> places;
    places.reserve(nodes_.size());
    for (const auto& [key, node] : nodes_) {
      const uint64_t hash = TextHash{}(key);
      places.push_back({(hash % kBucketCount) << 32 | hash, node.rank, {key, &node.value}});
    }
    std::ranges::sort(places, {}, [](const Place& place) { return std::pair{place.bucket_and_hash, place.rank}; });
    std::vector<Entry> entries;
    entries.reserve(places.size());
    for (const Place& place : places) entries.push_back(place.entry);
    return entries;
  }

 private:
  struct Node {
    Value value;
    int64_t rank;  // orders equal hashes
  };

  int64_t RankFor(const std::wstring& key) {
    const uint32_t hash = TextHash{}(key);
    if (least_hash_stale_ && HoldsHashOf(key, hash)) FindLeastHashes();
    uint32_t& least = least_hash_[hash % kBucketCount];
    least = std::min(least, hash);
    ++insertions_;
    return hash == least ? -insertions_ : insertions_;
  }

  bool HoldsHashOf(const std::wstring& key, uint32_t hash) const {
    const size_t slot = nodes_.bucket(key);
    return std::any_of(nodes_.begin(slot), nodes_.end(slot),
                       [hash](auto& node) { return TextHash{}(node.first) == hash; });
  }

  void FindLeastHashes() {
    least_hash_.fill(UINT32_MAX);
    for (const auto& node : nodes_) {
      const uint32_t hash = TextHash{}(node.first);
      least_hash_[hash % kBucketCount] = std::min(least_hash_[hash % kBucketCount], hash);
    }
    least_hash_stale_ = false;
  }

  std::unordered_map<std::wstring, Node, TextHash, std::equal_to<>> nodes_;
  std::array<uint32_t, kBucketCount> least_hash_;
  bool least_hash_stale_ = false;
  int64_t insertions_ = 0;
};

}  // namespace quor
