// Long and deep structures: demands nested once per element, and walks once per level of a trie
// built by hand far deeper than the operations build. Kept optimised in the sanitizer build.
#include <gtest/gtest.h>

#include "Support.hpp"

namespace keyedwalk_test::deep_test {

namespace E = Daru::VovoRuz::Ezurezez;
using KeyMap = E::HashMap<Key, int>;

// Demanding every deferred rest or accumulator of a long vector nests one demand per element;
// the demands run on fresh stack segments as needed.
TEST(VectorIndexed, LongVectorsFoldWithoutExhaustingTheStack) {
  constexpr Int n = 100000;
  const Vector<int> ones = vector::generate(n, [](Int) { return 1; });
  EXPECT_EQ(ifoldr([](Int, int x, Lazy<Int> rest) { return x + rest.force(); }, Int(0), ones), n);
  EXPECT_EQ(ifoldl([](Int, Lazy<Int> acc, int x) { return acc.force() + x; }, Int(0), ones), n);
  EXPECT_FALSE(ifoldMap([](Int, int x) { return Any{x == 2}; }, ones).getAny);
  EXPECT_EQ(ifoldMap([](Int, int x) { return Sum<Int>{x}; }, ones).getSum, n);
}

// A trie built by hand as a chain of single-child nodes far deeper than any the operations
// build: the own walks recurse once per level through the stack-room facility.
TEST(HashMapIndexed, OwnWalksFollowTriesNestedDeeplyByHand) {
  constexpr int depth = 200000;
  KeyMap m = KeyMap::Leaf(0, Key{1, 0}, Lazy<int>(5));
  for (int level = 0; level < depth; ++level) m = KeyMap::BitmapIndexed(1, E::Array::singleton(m));
  EXPECT_EQ(ifoldlP([](const Key& k, int acc, int v) { return acc + k.id + v; }, 0, m), 6);
  EXPECT_EQ(ifoldrP([](const Key& k, int v, int acc) { return acc + k.id + v; }, 0, m), 6);
  EXPECT_EQ(ifoldMapP([](const Key&, int v) { return Sum<int>{v}; }, m).getSum, 5);
  EXPECT_EQ(ifoldMap([](const Key&, int v) { return Sum<int>{v}; }, m).getSum, 5);
  EXPECT_EQ(ifoldMap([](const Key&, int v) { return Any{v == 5}; }, m).getAny, true);
  EXPECT_EQ(ifoldl([](const Key&, Lazy<int> acc, int v) { return acc.force() + v; }, 1, m), 6);
}

}  // namespace keyedwalk_test::deep_test
