#include "platform/base/flat_table.h"

#include <algorithm>
#include <map>
#include <random>

#include "tests/support/common/checks.h"

namespace base {
namespace {

// Sends every key of a residue to one home, so that the entries lie in long runs that wrap around the end of
// the array, and an erasure must move the right ones back into the hole.
struct Crowding {
  std::size_t operator()(int key) const { return static_cast<std::size_t>(key % 13) * 97; }
};

TEST(FlatTable, AgreesWithAnOrderedMapThroughGrowthAndErasuresInAnyOrder) {
  FlatTable<int, int, Crowding> table;
  std::map<int, int> expected;
  std::mt19937 random(17);
  std::vector<int> keys(4000);
  for (int i = 0; i < std::ssize(keys); ++i) keys[i] = i * 7 - 9000;
  const auto agree = [&] {
    ASSERT_EQ(table.size(), expected.size());
    for (const int key : keys) {
      const auto found = expected.find(key);
      const int* value = table.Find(key);
      ASSERT_EQ(value != nullptr, found != expected.end()) << key;
      if (value) ASSERT_EQ(*value, found->second) << key;
    }
    std::size_t visited = 0;
    table.ForEach([&](int key, int value) {
      ++visited;
      EXPECT_EQ(expected.at(key), value);
    });
    EXPECT_EQ(visited, expected.size());
  };

  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    std::ranges::shuffle(keys, random);
    for (const int key : keys) {
      if (random() % 3 == 0) {
        EXPECT_EQ(table.Erase(key), expected.erase(key) == 1);
      } else {
        const auto [value, made] = table.Insert(key, key * 2);
        EXPECT_EQ(made, !expected.contains(key));
        ++*value;
        table[key] += 10;
        const auto known = expected.find(key);
        expected[key] = (known == expected.end() ? key * 2 : known->second) + 11;
      }
    }
    agree();
  }
  std::ranges::shuffle(keys, random);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(table.Erase(keys[i]), expected.erase(keys[i]) == 1);
    if (i % 400 == 0) agree();
  }
  EXPECT_TRUE(table.empty());
  EXPECT_EQ(table.Find(keys[0]), nullptr);
  EXPECT_FALSE(table.Erase(keys[0]));
  table[5] = 1;
  EXPECT_EQ(*table.Find(5), 1);
  FlatTable<int, int, Crowding> moved = std::move(table);
  EXPECT_EQ(*moved.Find(5), 1);
  EXPECT_TRUE(table.empty());
  EXPECT_EQ(table.Find(5), nullptr);
  table[6] = 2;
  EXPECT_EQ(*table.Find(6), 2);
}

}  // namespace
}  // namespace base
