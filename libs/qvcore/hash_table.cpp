#include "qvcore/hash_table.h"

#include <bit>

namespace quor {
namespace {

constexpr uint32_t kKeysPerWord = 64;

uint32_t WordOf(LONG key) { return static_cast<uint32_t>(key) / kKeysPerWord; }
uint64_t BitOf(LONG key) { return uint64_t{1} << static_cast<uint32_t>(key) % kKeysPerWord; }

}  // namespace

bool HashTable::Contains(LONG key) const {
  const auto word = words_.find(WordOf(key));
  return word != words_.end() && (word->second & BitOf(key)) != 0;
}

void HashTable::Insert(LONG key) {
  uint64_t& word = words_[WordOf(key)];
  if ((word & BitOf(key)) == 0) ++count_;
  word |= BitOf(key);
}

bool HashTable::Remove(LONG key) {
  if (!Contains(key)) return false;
  const auto word = words_.find(WordOf(key));
  word->second &= ~BitOf(key);
  if (word->second == 0) words_.erase(word);
  --count_;
  return true;
}

std::vector<LONG> HashTable::Keys() const {
  std::vector<std::pair<uint32_t, uint64_t>> ascending(words_.begin(), words_.end());
  std::ranges::sort(ascending);
  std::array<std::vector<LONG>, kBucketCount> chains;
  for (auto [index, bits] : ascending) {
    for (; bits != 0; bits &= bits - 1) {
      const uint32_t hash = index * kKeysPerWord + std::countr_zero(bits);
      chains[hash % kBucketCount].push_back(static_cast<LONG>(hash));
    }
  }
  std::vector<LONG> keys;
  keys.reserve(count_);
  for (const auto& chain : chains) keys.insert(keys.end(), chain.begin(), chain.end());
  return keys;
}

}  // namespace quor
