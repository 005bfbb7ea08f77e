/*
 * Pins down the iteration order of StringHashMap and the growth, shrinking and bounds of
 * BaseArray.
 */
#include "qvcore/base_array.h"
#include "qvcore/hash_table.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

StringArray KeysOf(const StringHashMap<int>& map) {
  StringArray keys;
  for (const auto& entry : map.Entries()) keys.emplace_back(entry.key);
  return keys;
}

TEST(StringHashMap, OrdersEqualHashesByWhetherTheyHeadTheirChain) {
  // "aB", "b!" and "`c" all hash to 3267, in bucket 3. "6" hashes to 54, in the same bucket.
  StringHashMap<int> map;
  map.Insert(L"aB", 1);
  map.Insert(L"b!", 2);
  EXPECT_THAT(KeysOf(map), ElementsAre(L"b!", L"aB"));
  map.Insert(L"6", 3);
  // "`c" goes behind its equal hashes, because "6" now heads the chain. Setting "aB" again changes
  // its value and not its place.
  map.Insert(L"`c", 4);
  map.Insert(L"aB", 5);
  EXPECT_THAT(KeysOf(map), ElementsAre(L"6", L"b!", L"aB", L"`c"));
  EXPECT_EQ(*map.Lookup(L"aB"), 5);

  map.Remove(L"6");
  map.Remove(L"`c");
  // With "6" gone, "b!" heads the chain again, so this time the equal hash goes in front.
  map.Insert(L"`c", 4);
  EXPECT_THAT(KeysOf(map), ElementsAre(L"`c", L"b!", L"aB"));
  EXPECT_EQ(TextHash{}(L"\U0001F30D"), 0xD83CU * 33 + 0xDF0D);
}

TEST(BaseArray, GrowsByHalfAndShrinksLate) {
  BaseArray<LONGLONG> array;
  for (int i = 0; i < 9; ++i) array.Add(i);
  EXPECT_EQ(array.Capacity(), 13);
  array.Remove(3, 7);
  array.InsertAt(-1, 0);
  // Index -1 takes off the last element; the counts run 9, 6, 7, 6.
  array.Remove(-1);
  EXPECT_THAT(std::vector(array.begin(), array.end()), ElementsAre(-1, 0, 1, 2, 3, 4));
  EXPECT_THROW(array.InsertAt(0, 7), std::out_of_range);
  EXPECT_THROW(array.Remove(6), std::out_of_range);

  BaseArray<LONGLONG> large{200};
  while (large.Count() < 200) large.Add(0);
  large.Remove(72, 0);
  // 128 elements still keep the capacity of 256; at 100 it falls to 104.
  EXPECT_EQ(large.Capacity(), 256);
  large.Remove(28, 0);
  EXPECT_EQ(large.Capacity(), 104);
}

}  // namespace
}  // namespace quor::test
