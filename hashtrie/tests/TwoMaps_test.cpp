// Union, intersection, difference, submaps, composition, key mapping and building from lists:
// which side's key, value and node each result keeps, pair order, shapes and call order.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Support.hpp"

namespace hashtrie_test {
namespace two_maps_test {

// Runs the two-map operations on small maps whose hash words are picked by hand, so that each test
// decides which node kinds meet: equal words make a Collision, different low five bits make
// siblings, and equal low bits push the split further down. Ids decide key equality, copies show
// whose key object survived, and the values show whose value won. The fixture empties the shared
// log before each test, but building a map logs calls too, so a test that checks calls drains the
// log again just before the operation.
class TwoMaps : public ProbeLogTest {};

// The key must be present, since the lookup result is dereferenced unchecked. Forcing runs a
// deferred combination, so its exception comes out here and not where the map was built. The probe
// needs the stored key's id and hash word; its copy does not matter.
int valueOf(const ProbeMap& m, const Probe& k) { return E::lookup(k, m)->force(); }

TEST_F(TwoMaps, UnionWithAnEmptySideIsTheOtherMapAndEqualLeavesKeepTheLeft) {
  const ProbeMap m = probes({{1, 4}, {2, 9}});
  EXPECT_TRUE(ptrEq(E::union_(m, ProbeMap()), m));
  EXPECT_TRUE(ptrEq(E::union_(ProbeMap(), m), m));
  EXPECT_EQ(E::union_(ProbeMap(), ProbeMap()).kind(), Kind::Empty);

  const ProbeMap left = probes({{1, 4}});
  const ProbeMap right = E::insert(Probe{1, 4, 1}, 7, ProbeMap());
  // Drops the hash calls logged while the two maps were built. What remains shows that the union
  // hashes no key again: it makes one equality call, with the left map's key on the left.
  takeLog();
  EXPECT_TRUE(ptrEq(E::union_(left, right), left));
  EXPECT_EQ(takeLog(), (Log{"eq 1 1.1"}));

  int calls = 0;
  const ProbeMap combined = E::unionWith([&calls](int a, int b) { return ++calls, a * 100 + b; }, left, right);
  // The combination is stored as a deferred value, so nothing has run yet. The lookup below forces
  // it with the left value 10 and the right value 7: 10 * 100 + 7 = 1007.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(combined.pair().key.copy, 0);
  EXPECT_EQ(valueOf(combined, Probe{1, 4}), 1007);
  // Building the union with a throwing function succeeds; the exception appears when the value is
  // demanded.
  const ProbeMap failing = E::unionWith([](int, int) -> int { throw std::runtime_error("f"); }, left, right);
  EXPECT_THROW(valueOf(failing, Probe{1, 4}), std::runtime_error);
}

// One union of two maps whose keys all have hash word 5. Each side is built by inserting its
// probes in the listed order, which fixes the pair order of its Collision.
struct CollisionUnionCase {
  const char* name;
  std::vector<Probe> left, right;
  Log keys;       // in the result's collision order
  int valueOfTwo;  // the value of key 2, under union
};

// A lone Leaf goes into the other side's Collision: a new key is appended, even when the Leaf is
// the left map, and a matching key replaces the stored key object in its place. So {1, 2} with the
// Leaf 2.1 gives the key 2.1 but still the left value 20. With two Collisions the left pairs stay
// as they are and the right side's new keys follow in their own order.
TEST_F(TwoMaps, UnionMergesCollisionsLeftPairsFirst) {
  const CollisionUnionCase cases[] = {
      {"leaf into collision, new key", {{1, 5}}, {{2, 5}, {3, 5}}, {"2", "3", "1"}, 20},
      {"leaf into collision, matching key", {{2, 5, 1}}, {{2, 5}, {3, 5}}, {"2.1", "3"}, 21},
      {"collision and leaf, new key", {{1, 5}, {2, 5}}, {{3, 5}}, {"1", "2", "3"}, 20},
      {"collision and leaf, matching key", {{1, 5}, {2, 5}}, {{2, 5, 1}}, {"1", "2.1"}, 20},
      {"two collisions", {{1, 5}, {2, 5}}, {{3, 5}, {2, 5, 1}, {4, 5}}, {"1", "2", "3", "4"}, 20},
      {"two leaves", {{1, 5}}, {{2, 5}}, {"1", "2"}, 20},
  };
  for (const auto& c : cases) {
    ProbeMap left, right;
    // Adding the copy to the value tells the sides apart: key 2 carries 20 and key 2.1 carries 21,
    // so the expected value names the winning side.
    for (const Probe& k : c.left) left = E::insert(k, cell(k.id * 10 + k.copy), left);
    for (const Probe& k : c.right) right = E::insert(k, cell(k.id * 10 + k.copy), right);
    const ProbeMap u = E::union_(left, right);
    EXPECT_EQ(u.kind(), Kind::Collision) << c.name;
    EXPECT_EQ(keyNames(u), c.keys) << c.name;
    EXPECT_EQ(valueOf(u, Probe{2, 5}), c.valueOfTwo) << c.name;
  }
}

TEST_F(TwoMaps, UnionWithKeyPassesTheKeyOfTheCaseAndTheLeftValueFirst) {
  const ProbeMap leaf = E::insert(Probe{2, 5, 1}, 7, ProbeMap());
  const ProbeMap collision = probes({{1, 5}, {2, 5}});
  // Inserting a second key with hash word 5 turns the single Leaf into a Collision, with 3 first
  // and 2.2 after it.
  const ProbeMap otherCollision = E::insert(Probe{2, 5, 2}, 8, probes({{3, 5}}));
  std::string seen;
  // Records the key when the combination runs, which is when valueOf forces it. Each check of the
  // seen key therefore has to follow its lookup.
  const auto f = [&seen](const Probe& k, int a, int b) { return seen = name(k), a * 100 + b; };
  // The Leaf's value 7 is on the left and the Collision's 20 on the right: 7 * 100 + 20 = 720.
  // With the maps swapped the values swap too, giving 2007, yet the key passed is still the Leaf's
  // 2.1.
  EXPECT_EQ(valueOf(E::unionWithKey(f, leaf, collision), Probe{2, 5}), 720);
  EXPECT_EQ(seen, "2.1");
  EXPECT_EQ(valueOf(E::unionWithKey(f, collision, leaf), Probe{2, 5}), 2007);
  EXPECT_EQ(seen, "2.1");
  // Between two Collisions the left map's key object is passed, here 2 and not 2.2.
  EXPECT_EQ(valueOf(E::unionWithKey(f, collision, otherCollision), Probe{2, 5}), 2008);
  EXPECT_EQ(seen, "2");
}

TEST_F(TwoMaps, UnionShapes) {
  // Hashes differing only above the first fragment: a chain down to the differing level,
  // smaller fragment first whichever side it came from.
  const ProbeMap u = E::union_(probes({{1, 0b1000000}}), probes({{2, 0b0100000}}));
  ASSERT_EQ(u.kind(), Kind::BitmapIndexed);
  // Both words, 64 and 32, have zero in their low five bits, so the root has the single bit 0.
  // Their next fragments are 64 >> 5 = 2 and 32 >> 5 = 1, which set bits 1 and 2 one level down
  // and place key 2 before key 1.
  EXPECT_EQ(u.bitmap(), 1u);
  const ProbeMap& below = child(u, 0);
  EXPECT_EQ(below.bitmap(), 0b110u);
  EXPECT_EQ(child(below, 0).pair().key.id, 2);

  ProbeMap evens, odds;
  // The parity picks both the map that is read and the map that is assigned. Each side ends with
  // 16 children at the root, and together they fill all 32 positions, which calls for a Full node
  // instead of a bitmap.
  for (int f = 0; f < 32; ++f) (f % 2 ? odds : evens) = E::insert(Probe{f, static_cast<Word>(f)}, f, f % 2 ? odds : evens);
  EXPECT_EQ(E::union_(evens, odds).kind(), Kind::Full);
  const ProbeMap full = E::union_(evens, odds);
  EXPECT_EQ(E::union_(full, evens).kind(), Kind::Full);
  EXPECT_EQ(E::union_(evens, full).kind(), Kind::Full);
  expectValidTrie(E::union_(evens, full));
}

TEST_F(TwoMaps, ArrayMergesFollowTheirBitmapsAndKeyOrder) {
  int calls = 0;
  const auto add = [&calls](int a, int b) { return ++calls, a + b; };
  // Elements are merged in bit order and not side by side: bits 0 and 2 come from the first array,
  // bits 1 and 3 from the second. No bit is shared, so the function is not called.
  const A::Array<int> merged = E::unionArrayBy(add, 0b0101, 0b1010, A::pair(1, 3), A::pair(2, 4));
  EXPECT_EQ(platform::toVector(A::toList(merged)), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(calls, 0);
  // Bit 1 is set on both sides, so its elements are combined as 3 + 10 = 13; bit 0 is copied from
  // the first array.
  EXPECT_EQ(platform::toVector(A::toList(E::unionArrayBy(add, 0b11, 0b10, A::pair(1, 3), A::singleton(10)))), (std::vector<int>{1, 13}));
  EXPECT_EQ(A::length(E::unionArrayBy(add, 0, 0, A::Array<int>(), A::Array<int>())), 0);
  // Each bitmap must have as many bits as its array has elements. Three bits over two elements run
  // past the array and raise an ErrorCall.
  EXPECT_THROW(E::unionArrayBy(add, 0b111, 0, A::pair(1, 2), A::Array<int>()), platform::ErrorCall);

  using Pairs = A::Array<E::Leaf<Probe, int>>;
  const Pairs first = probes({{1, 5}, {2, 5}}).pairs();
  const Pairs second = probes({{2, 5, 1}, {3, 5}}).pairs();
  // Forces both values at once and returns an evaluated result, unlike the deferred combinations
  // of unionWith.
  const auto keep = [](const Probe&, const Lazy<int>& a, const Lazy<int>& b) { return Lazy<int>(a.force() + b.force()); };
  takeLog();
  const Pairs both = E::updateOrConcatWithKey(keep, first, second);
  // Each key of the second array is searched from the start of the first, with the searching key
  // on the left. Key 2.1 matches at position 1, where the first array's key object stays and the
  // value becomes 20 + 20 = 40; key 3 matches nothing and is appended.
  EXPECT_EQ(takeLog(), (Log{"eq 2.1 1", "eq 2.1 2", "eq 3 1", "eq 3 2"}));
  ASSERT_EQ(A::length(both), 3);
  EXPECT_EQ(A::index(both, 1).key.copy, 0);
  EXPECT_EQ(A::index(both, 1).value.force(), 40);
  EXPECT_EQ(A::index(both, 2).key.id, 3);
}

TEST_F(TwoMaps, UnionsAndTheMonoidFoldLeftToRightWithEarlierMapsWinning) {
  const ProbeMap a = probes({{1, 4}});
  // Key 1 is in both maps with different values, 10 in a and 99 in b, so the result shows which
  // map came first in the fold.
  const ProbeMap b = E::insert(Probe{1, 4, 1}, 99, probes({{2, 6}}));
  EXPECT_EQ(valueOf(E::unions(std::vector<ProbeMap>{a, b}), Probe{1, 4}), 10);
  EXPECT_TRUE(ptrEq(E::unions(std::vector<ProbeMap>{a}), a));
  EXPECT_EQ(E::unions(std::vector<ProbeMap>{}).kind(), Kind::Empty);

  using Monoid = platform::Monoid<ProbeMap>;
  EXPECT_EQ(valueOf(Monoid::mconcat(platform::List<ProbeMap>{b, a}), Probe{1, 4}), 99);
  EXPECT_EQ(Monoid::mconcat({}).kind(), Kind::Empty);
  EXPECT_TRUE(ptrEq(platform::Semigroup<ProbeMap>::sconcat({a, {}}), a));
  // Union with itself adds nothing to a single Leaf, so repeating it gives back the same node. A
  // count of zero gives the Empty map, and a negative one is an error.
  EXPECT_TRUE(ptrEq(platform::stimes(3, a), a));
  EXPECT_EQ(platform::stimes(0, a).kind(), Kind::Empty);
  EXPECT_THROW(platform::stimes(-1, a), platform::ErrorCall);
}

TEST_F(TwoMaps, IntersectionKeepsTheSearchingSidesKeyAndFirstMapsValue) {
  const ProbeMap one = probes({{1, 4}});
  const ProbeMap otherOne = E::insert(Probe{1, 4, 1}, 7, ProbeMap());
  EXPECT_TRUE(ptrEq(E::intersection(one, otherOne), one));
  EXPECT_EQ(E::intersection(one, ProbeMap()).kind(), Kind::Empty);
  EXPECT_EQ(E::intersection(ProbeMap(), one).kind(), Kind::Empty);

  // m1 with several keys, m2 a single Leaf: the match is found at m2's Leaf.
  const ProbeMap many = probes({{1, 4}, {2, 9}});
  takeLog();
  const ProbeMap found = E::intersection(many, otherOne);
  // The second map's Leaf does the searching, so its key is on the left of the comparison and its
  // key object 1.1 ends up in the result. The value still comes from the first map.
  EXPECT_EQ(takeLog(), (Log{"eq 1.1 1"}));
  EXPECT_EQ(found.pair().key.copy, 1);
  EXPECT_EQ(valueOf(found, Probe{1, 4}), 10);

  const auto both = E::intersectionWith([](int a, int b) { return a * 100 + b; }, many, otherOne);
  EXPECT_EQ(E::lookup(Probe{1, 4}, both)->force(), 1007);
}

TEST_F(TwoMaps, IntersectionShapes) {
  // One common key deep in both tries comes out as a single Leaf at the root.
  const ProbeMap deep1 = probes({{1, Word{3} << 60}, {2, Word{5} << 60}});
  const ProbeMap deep2 = probes({{1, Word{3} << 60}, {3, Word{7} << 60}});
  // The words differ only from bit 60 up, so each trie runs through twelve one-child levels before
  // it branches. With one key left, none of that chain may remain, since a node must not hold a
  // lone Leaf.
  EXPECT_EQ(E::intersection(deep1, deep2).kind(), Kind::Leaf);
  EXPECT_EQ(E::intersection(probes({{1, 1}}), probes({{2, 2}})).kind(), Kind::Empty);

  ProbeMap full1, full2;
  for (int f = 0; f < 32; ++f) {
    full1 = E::insert(Probe{f, static_cast<Word>(f)}, f, full1);
    // Key 99 takes the place of key 9 under the same hash word. The two Leaves at fragment 9
    // therefore agree in hash but not in key, and the intersection has to drop that position.
    full2 = E::insert(Probe{f == 9 ? 99 : f, static_cast<Word>(f)}, f, full2);
  }
  EXPECT_EQ(E::intersection(full1, full1).kind(), Kind::Full);
  const ProbeMap less = E::intersection(full1, full2);
  ASSERT_EQ(less.kind(), Kind::BitmapIndexed);
  EXPECT_EQ(less.bitmap(), 0xffffffffu & ~(Word{1} << 9));

  // A lone surviving BitmapIndexed child is kept under a one-bit node.
  const ProbeMap pairBelow = probes({{1, 0}, {2, 32}, {3, 1}});
  // Words 0 and 32 share fragment 0 and part at the next level. Raising their node to the root
  // would shift it by one level, and lookups would read the wrong fragment.
  const ProbeMap kept = E::intersection(pairBelow, probes({{1, 0}, {2, 32}}));
  ASSERT_EQ(kept.kind(), Kind::BitmapIndexed);
  EXPECT_EQ(kept.bitmap(), 1u);
  expectValidTrie(kept);
}

TEST_F(TwoMaps, IntersectionOfCollisions) {
  const ProbeMap c1 = probes({{1, 5}, {2, 5}, {3, 5}});
  // The second Collision holds 3.1, 1.1, 2.1 in that order. The result follows the first map's
  // order and keeps its key objects and value cells.
  const ProbeMap c2 = E::union_(probes({{3, 5, 1}, {1, 5, 1}}), probes({{2, 5, 1}}));
  const ProbeMap all = E::intersection(c1, c2);
  EXPECT_EQ(keyNames(all), (Log{"1", "2", "3"}));
  EXPECT_TRUE(ptrEq(A::index(all.pairs(), 0).value, A::index(c1.pairs(), 0).value));
  EXPECT_EQ(keyNames(E::intersection(c1, probes({{2, 5, 1}, {7, 5}}))), (Log{"2"}));
  // One surviving pair must become a Leaf, because a Collision needs at least two.
  EXPECT_EQ(E::intersection(c1, probes({{2, 5, 1}, {7, 5}})).kind(), Kind::Leaf);
  EXPECT_EQ(E::intersection(c1, probes({{8, 5}, {7, 5}})).kind(), Kind::Empty);
  // The ids match but the hash words are 6 and 5, so the Collisions share no key. In the next
  // check the second map has children at fragments 4 and 6 and none at 5.
  EXPECT_EQ(E::intersection(c1, probes({{1, 6}, {2, 6}})).kind(), Kind::Empty);
  EXPECT_EQ(E::intersection(c1, probes({{1, 4}, {2, 6}})).kind(), Kind::Empty);

  const ProbeMap leafOf2 = E::insert(Probe{2, 5, 1}, 0, ProbeMap());
  // Against a single Leaf the key object is the Leaf's, while between two Collisions it was the
  // first map's.
  EXPECT_EQ(E::intersection(c1, leafOf2).pair().key.copy, 1);
}

TEST_F(TwoMaps, IntersectionFunctionsRunDeferredOrOncePerCommonKeyInTrieOrder) {
  const ProbeMap m1 = probes({{1, 1}, {2, 2}, {3, 3}});
  const ProbeMap m2 = probes({{3, 3}, {2, 2}, {4, 4}});
  const auto failing = [](int, int) -> int { throw std::runtime_error("f"); };
  const auto lazy = E::intersectionWith(failing, m1, m2);
  // Counting the common keys 2 and 3 does not run the function, so its failure waits for a force.
  EXPECT_EQ(E::size(lazy), 2);
  EXPECT_THROW(E::lookup(Probe{2, 2}, lazy)->force(), std::runtime_error);

  std::vector<int> order;
  // This variant receives the deferred values and returns the one to store, so it runs while the
  // map is built, once for each common key.
  const auto eager = E::intersectionWithKeyH([&order](const Probe& k, const Lazy<int>& a, const Lazy<int>& b) {
    order.push_back(k.id);
    return Lazy<int>(a.force() + b.force());
  }, m1, m2);
  EXPECT_EQ(order, (std::vector<int>{2, 3}));
  EXPECT_EQ(E::lookup(Probe{3, 3}, eager)->force(), 60);
  const auto withKey = E::intersectionWithKey([](const Probe& k, int a, int b) { return k.id + a + b; }, m1, m2);
  EXPECT_EQ(E::lookup(Probe{3, 3}, withKey)->force(), 63);
}

TEST_F(TwoMaps, DifferenceIsFreshlyBuiltAndLooksIntoTheSecondMapOnlyWhenNeeded) {
  const ProbeMap a = probes({{1, 1}, {2, 2}, {3, 3}});
  const ProbeMap b = probes({{2, 2}});
  const ProbeMap d = E::difference(a, ProbeMap());
  // Even with nothing to remove the result is a new node, so identity cannot be used to tell that
  // the maps had no key in common.
  EXPECT_FALSE(ptrEq(d, a));
  EXPECT_EQ(keyNames(d), keyNames(a));
  EXPECT_EQ(keyNames(E::difference(a, b)), (Log{"1", "3"}));
  takeLog();
  EXPECT_EQ(E::difference(ProbeMap(), b).kind(), Kind::Empty);
  // With an empty first map the result is known without hashing or comparing a key of the second.
  EXPECT_EQ(takeLog(), Log{});

  const auto none = [](int, int) { return platform::Maybe<int>(); };
  // Returning Nothing removes the matched pair, as a plain difference does, while a returned value
  // replaces it: 20 + 20 = 40 for key 2. Keys missing from the second map stay.
  EXPECT_EQ(keyNames(E::differenceWith(none, a, b)), (Log{"1", "3"}));
  const ProbeMap replaced = E::differenceWith([](int v, int w) { return platform::Maybe<int>(v + w); }, a, b);
  EXPECT_EQ(valueOf(replaced, Probe{2, 2}), 40);
  EXPECT_EQ(E::size(replaced), 3);
}

TEST_F(TwoMaps, SubmapTests) {
  const ProbeMap m = probes({{1, 1}, {2, 2}, {3, 5}, {4, 5}});
  EXPECT_TRUE(E::isSubmapOf(ProbeMap(), m));
  EXPECT_FALSE(E::isSubmapOf(probes({{1, 1}}), ProbeMap()));
  EXPECT_TRUE(E::isSubmapOf(probes({{1, 1}, {4, 5}}), m));
  EXPECT_TRUE(E::isSubmapOf(m, m));
  EXPECT_FALSE(E::isSubmapOf(E::insert(Probe{1, 1}, 0, ProbeMap()), m));  // value differs
  EXPECT_FALSE(E::isSubmapOf(probes({{3, 5}, {4, 5}, {5, 5}}), m));

  // A longer collision array fails before any key is compared.
  const ProbeMap longer = probes({{3, 5}, {4, 5}, {5, 5}});
  const ProbeMap shorter = probes({{3, 5}, {4, 5}});
  takeLog();
  // The predicate accepts all values, so the false result can come only from the lengths, three
  // pairs against two.
  EXPECT_FALSE(E::isSubmapOfBy([](int, int) { return true; }, longer, shorter));
  EXPECT_EQ(takeLog(), Log{});

  std::vector<std::pair<int, int>> seen;
  E::isSubmapOfBy([&seen](int a, int b) { return seen.emplace_back(a, b), true; }, probes({{1, 1}}),
                  E::insert(Probe{1, 1}, 7, ProbeMap()));
  // The first map's value is passed first: 10 from the probe, then 7.
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{10, 7}}));

  ProbeMap full;
  for (int f = 0; f < 32; ++f) full = E::insert(Probe{f, static_cast<Word>(f)}, f * 10, full);
  EXPECT_FALSE(E::isSubmapOf(full, m));
  EXPECT_TRUE(E::isSubmapOf(probes({{1, 1}, {2, 2}}), full));
}

TEST_F(TwoMaps, SubmapBitmapIndexedVisitsTheSecondBitmapsBitsOnly) {
  const auto equal = [](int a, int b) { return a == b; };
  // Bit 1 is set only in the second bitmap, so its element 2 is stepped over before bit 2 compares
  // 3 with 3. In the next check bit 0 is missing from the second bitmap, which settles the answer
  // as false.
  EXPECT_TRUE(E::submapBitmapIndexed(equal, 0b100, A::singleton(3), 0b110, A::pair(2, 3)));
  EXPECT_FALSE(E::submapBitmapIndexed(equal, 0b001, A::singleton(3), 0b110, A::pair(2, 3)));
  // Bit 63 is the last one of a Word, and a mask shifted beyond it becomes zero; the walk must
  // still visit this bit and then end.
  EXPECT_TRUE(E::submapBitmapIndexed(equal, Word{1} << 63, A::singleton(1), Word{1} << 63, A::singleton(1)));
  EXPECT_THROW(E::submapBitmapIndexed(equal, 0b11, A::singleton(3), 0b11, A::pair(2, 3)), platform::ErrorCall);

  const auto pairs = [](std::initializer_list<Probe> keys) { return probes(keys).pairs(); };
  // Pair order does not matter here: each key of the first array is looked for in the whole second
  // one.
  EXPECT_TRUE(E::subsetArray(equal, pairs({{2, 5}, {1, 5}}), pairs({{1, 5}, {2, 5}, {3, 5}})));
  EXPECT_FALSE(E::subsetArray(equal, pairs({{2, 5}, {4, 5}}), pairs({{1, 5}, {2, 5}, {3, 5}})));
}

TEST_F(TwoMaps, ComposeLooksValuesUpAsKeys) {
  const HashMap<Weak, std::string> bc = E::fromList<Weak, std::string>({{{1}, "one"}, {{2}, "two"}});
  HashMap<Probe, Weak> ab;
  ab = E::insert(Probe{1, 5}, Weak{1}, ab);
  ab = E::insert(Probe{2, 5}, Weak{3}, ab);
  ab = E::insert(Probe{3, 6}, Weak{2}, ab);
  // Key 1 reaches "one" through Weak 1 and key 3 reaches "two" through Weak 2. Key 2 leads to Weak
  // 3, which the other map lacks, so its pair is dropped.
  const auto composed = E::compose(bc, ab);
  EXPECT_EQ(E::size(composed), 2);
  EXPECT_EQ(E::lookup(Probe{1, 5}, composed)->force(), "one");
  EXPECT_EQ(E::lookup(Probe{1, 5}, composed)->force(), "one");
  ASSERT_EQ(child(composed, 0).kind(), Kind::Leaf);  // the collision of 1 and 2 kept one pair
  EXPECT_EQ(child(composed, 0).hash(), 5u);
  EXPECT_EQ(E::compose(HashMap<Weak, std::string>(), ab).kind(), Kind::Empty);
}

TEST_F(TwoMaps, MapKeysKeepsTheLaterPairInTrieOrder) {
  const ProbeMap m = probes({{1, 2}, {2, 1}});  // trie order: 2, then 1
  const auto merged = E::mapKeys([](const Probe&) { return Weak{0}; }, m);
  EXPECT_EQ(E::size(merged), 1);
  // Both keys become Weak 0. Key 2 is visited first with 20, then key 1 overwrites it with 10, so
  // the winner depends on hash order and not on insertion order.
  EXPECT_EQ(E::lookup(Weak{0}, merged)->force(), 10);
}

TEST_F(TwoMaps, FromListInsertsInOrderAndOwnsItsNodes) {
  EXPECT_EQ(E::fromList(std::vector<std::pair<Probe, int>>{}).kind(), Kind::Empty);
  const std::vector<std::pair<Probe, Lazy<int>>> pairs{{{1, 5}, cell(1)}, {{2, 5}, cell(2)}, {{3, 6}, cell(3)}, {{1, 5, 1}, cell(4)}};
  const ProbeMap built = E::fromList(pairs);
  // The later pair for key 1 replaces both key object and value, but keeps the earlier pair's
  // position in the Collision.
  EXPECT_EQ(keyNames(built), (Log{"1.1", "2", "3"}));
  EXPECT_EQ(valueOf(built, Probe{1, 5}), 4);

  // Distinct hashes: the same trie as inserting one by one.
  std::vector<std::pair<Weak, int>> distinct;
  HashMap<Weak, int> oneByOne;
  // Below 200 each value has its own weak hash: v % 5 and v / 5 identify v, and v / 5 stays under
  // 40. For 198 they are 3 and 39. From 200 on, words would repeat and Collisions would appear.
  for (int v = 0; v < 200; v += 3) {
    distinct.emplace_back(Weak{v}, v);
    oneByOne = E::insert(Weak{v}, v, oneByOne);
  }
  EXPECT_EQ(platform::toVector(E::keys(E::fromList(distinct))), platform::toVector(E::keys(oneByOne)));

  // A pair with the identical value keeps the stored key object in a Leaf.
  const Lazy<int> v = cell(1);
  const ProbeMap same = E::fromList(std::vector<std::pair<Probe, Lazy<int>>>{{{1, 5}, v}, {{1, 5, 1}, v}});
  EXPECT_EQ(same.pair().key.copy, 0);

  // Later maps derived from a built one leave it as it was.
  HashMap<Weak, int> built2 = E::fromList(distinct);
  const auto before = platform::toVector(E::keys(built2));
  // The copy starts from the same trie, and the inserted keys 1, 4, 7 and so on are not in it yet.
  // If an insert changed shared nodes in place, the key list taken before would no longer match.
  HashMap<Weak, int> derived = built2;
  for (int k = 1; k < 200; k += 3) derived = E::insert(Weak{k}, k, derived);
  EXPECT_EQ(platform::toVector(E::keys(built2)), before);
  expectValidTrie(derived);
}

TEST_F(TwoMaps, FromListWithStoresDeferredCombinationsLaterValueFirst) {
  int calls = 0;
  const std::vector<std::pair<Probe, int>> pairs{{{1, 5}, 1}, {{1, 5, 1}, 2}, {{1, 5, 2}, 3}};
  const ProbeMap m = E::fromListWith([&calls](int later, int stored) { return ++calls, later * 10 + stored; }, pairs);
  EXPECT_EQ(calls, 0);
  // The stored value is the second argument: first 2 * 10 + 1 = 21, then 3 * 10 + 21 = 51. The key
  // object is the last one inserted, copy 2.
  EXPECT_EQ(valueOf(m, Probe{1, 5}), 51);  // f(3, f(2, 1))
  EXPECT_EQ(m.pair().key.copy, 2);
  std::string keysSeen;
  const ProbeMap withKey = E::fromListWithKey([&keysSeen](const Probe& k, int later, int stored) {
    keysSeen += name(k) + " ";
    return later + stored;
  }, pairs);
  EXPECT_EQ(valueOf(withKey, Probe{1, 5}), 6);
  EXPECT_EQ(keysSeen, "1.1 1.2 ");  // the inner combination runs first, as the outer one's argument
  const ProbeMap failing = E::fromListWith([](int, int) -> int { throw std::runtime_error("f"); }, pairs);
  EXPECT_THROW(valueOf(failing, Probe{1, 5}), std::runtime_error);
}

}  // namespace two_maps_test
}  // namespace hashtrie_test
