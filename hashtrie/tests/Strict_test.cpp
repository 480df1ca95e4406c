// The value-forcing interface: what it forces and when, the nodes it builds, and the call
// orders of the caller's functions.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Daru/VovoRuz/Ezurezez/Debug.hpp"
#include "Daru/VovoRuz/Ezurezez/Strict.hpp"
#include "Support.hpp"
#include "platform/Identity.hpp"

namespace hashtrie_test {
namespace strict_test {

namespace S = Daru::VovoRuz::Ezurezez::Strict;
using platform::Maybe;
using platform::Nothing;

// Counts the demands of a deferred value.
struct Counted {
  // The counter is shared through a pointer, so a deferred value can still count after its Counted
  // has gone, and copies of a Counted report to one number.
  std::shared_ptr<int> demands = std::make_shared<int>(0);
  Lazy<int> value(int v) const {
    return Lazy<int>::defer([d = demands, v] {
      ++*d;
      return v;
    });
  }
};

// The combining function of the tests that need no particular one.
int sum(const Lazy<int>& a, const Lazy<int>& b) { return a.force() + b.force(); }

// Asks the cells for their state and forces none, so the check does not bring about what it tests.
// An empty map gives true.
bool allEvaluated(const ProbeMap& m) {
  bool all = true;
  for (const auto& [k, v] : E::toList(m)) all = all && v.isEvaluated();
  return all;
}

TEST(StrictSingleKey, StoredValuesAreForcedAndFailuresSurfaceAtTheCall) {
  // These tests use no fixture, so a test that reads the probe log has to empty it first.
  probeLog().clear();
  EXPECT_THROW(S::singleton(Probe{1, 4}, failingValue()), std::runtime_error);
  EXPECT_TRUE(probeLog().empty()) << "the value is forced before the key is hashed";
  EXPECT_THROW(S::insert(Probe{1, 4}, failingValue(), ProbeMap()), std::runtime_error);
  EXPECT_TRUE(probeLog().empty());

  // The insertion forces this cell and stores it as it is, with no new cell around the result.
  // That keeps the identity shortcut working: inserting the same cell again is seen as no change,
  // even with another key object.
  const Lazy<int> deferred = cell(5);
  const ProbeMap m = S::insert(Probe{1, 4}, deferred, ProbeMap());
  EXPECT_TRUE(deferred.isEvaluated());
  EXPECT_TRUE(ptrEq(m.pair().value, deferred)) << "the forced cell itself is stored";
  EXPECT_TRUE(ptrEq(S::insert(Probe{1, 4, 1}, deferred, m), m)) << "the same cell again leaves the map as it was";
}

TEST(StrictSingleKey, InsertWithForcesTheNewValueOnlyWhereItIsStored) {
  const ProbeMap m = probes({{1, 4}, {2, 5}});
  // Returns the stored cell and leaves the new one alone, so a failing new value goes unnoticed as
  // long as the key is present.
  auto keepOld = [](const Lazy<int>&, const Lazy<int>& old) { return old; };
  const ProbeMap kept = S::insertWith(keepOld, Probe{1, 4}, failingValue(), m);
  // This also evaluates the cell of key 1, which kept shares with m. The allEvaluated check at the
  // end of the test depends on it, because insertWith forces the value it stores and not those of
  // other keys.
  EXPECT_EQ(E::lookup(Probe{1, 4}, kept)->force(), 10);
  // Key 3 is absent, so the new value itself would be stored and is forced; the function plays no
  // part. The next check has a present key, and there it is the function's result that is forced.
  EXPECT_THROW(S::insertWith(keepOld, Probe{3, 6}, failingValue(), m), std::runtime_error);
  EXPECT_THROW(S::insertWith([](const Lazy<int>&, const Lazy<int>&) { return failingValue(); }, Probe{1, 4}, 1, m), std::runtime_error);

  std::vector<std::pair<int, int>> calls;
  auto record = [&calls](const Lazy<int>& newer, const Lazy<int>& older) {
    calls.emplace_back(newer.force(), older.force());
    return newer.force() + older.force();
  };
  const ProbeMap combined = S::insertWith(record, Probe{2, 5, 1}, 7, m);
  // One call, with the new 7 before the stored 20. The function has run before insertWith
  // returned, without any lookup.
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{7, 20}}));
  EXPECT_EQ(keyNames(combined), (std::vector<std::string>{"1", "2.1"})) << "the given key is stored";
  EXPECT_TRUE(allEvaluated(combined));
}

TEST(StrictSingleKey, InsertWithBuildsCollisionsAndSplitsLikeInsert) {
  // Equal hash words: the stored pair first, later keys appended.
  ProbeMap m = S::insertWith(sum, Probe{1, 9}, 1, ProbeMap());
  m = S::insertWith(sum, Probe{2, 9}, 2, m);
  m = S::insertWith(sum, Probe{3, 9}, 3, m);
  ASSERT_EQ(m.kind(), Kind::Collision);
  EXPECT_EQ(keyNames(m), (std::vector<std::string>{"1", "2", "3"}));

  // Agreeing in the low 10 bits, differing in bit 12: two one-child levels, then both leaves.
  const Word low = 0x155;
  // 0x155 has fragment 21 at shift 0 and fragment 10 at shift 5, the same for both keys. At shift
  // 10 the first key reads 0, and the second reads 4, because bit 12 is bit 2 of that fragment.
  const ProbeMap deep = S::insertWith(sum, Probe{2, low | (Word{1} << 12)}, 2, S::singleton(Probe{1, low}, 1));
  ASSERT_EQ(deep.kind(), Kind::BitmapIndexed);
  ASSERT_EQ(A::length(deep.children()), 1);
  const ProbeMap& second = child(deep, 0);
  ASSERT_EQ(second.kind(), Kind::BitmapIndexed);
  ASSERT_EQ(A::length(second.children()), 1);
  const ProbeMap& third = child(second, 0);
  ASSERT_EQ(third.kind(), Kind::BitmapIndexed);
  EXPECT_EQ(third.bitmap(), (Word{1} << 0) | (Word{1} << 4));
  EXPECT_EQ(keyNames(third), (std::vector<std::string>{"1", "2"}));

  // The 32nd fragment turns a BitmapIndexed root into a Full one.
  ProbeMap wide;
  for (int i = 0; i < 32; ++i) wide = S::insertWith(sum, Probe{i, static_cast<Word>(i)}, i, wide);
  EXPECT_EQ(wide.kind(), Kind::Full);
  expectValidTrie(wide);
}

TEST(StrictSingleKey, InsertWithCopiesThePathEvenWhenTheValueIsTheStoredOne) {
  const ProbeMap m = probes({{1, 4}, {2, 5}});
  auto keepOld = [](const Lazy<int>&, const Lazy<int>& old) { return old; };
  // Unlike insert, insertWith does not compare the result with the stored cell, so the root is
  // copied although the value is the same. Callers cannot take a new root as a sign of a change.
  const ProbeMap same = S::insertWith(keepOld, Probe{1, 4}, 0, m);
  EXPECT_FALSE(ptrEq(same, m));
  EXPECT_TRUE(ptrEq(child(same, 1), child(m, 1))) << "the untouched subtree is shared";
}

TEST(StrictSingleKey, AdjustRebuildsThePathItWalksAndForcesTheResult) {
  const ProbeMap m = probes({{1, 4}, {2, 5}, {3, 9}, {4, 9}});
  auto plusOne = [](const Lazy<int>& v) { return v.force() + 1; };
  // Hash 36 has fragment 4 at the root, like key 1, and fragment 1 below. The walk goes through
  // the set bit, finds a Leaf of another hash, and still rebuilds the root around the unchanged
  // child.
  const ProbeMap absent = S::adjust(plusOne, Probe{5, 4 + 32}, m);
  EXPECT_FALSE(ptrEq(absent, m)) << "the root's bit for the key is set";
  EXPECT_EQ(E::size(absent), 4);
  EXPECT_TRUE(ptrEq(S::adjust(plusOne, Probe{5, 6}, m), m)) << "the bit is clear at the root";
  // With a Leaf as the root there is no node above it to copy. Key 2 has its hash but is another
  // key, so the very map comes back.
  const ProbeMap leaf = probes({{1, 4}});
  EXPECT_TRUE(ptrEq(S::adjust(plusOne, Probe{2, 4}, leaf), leaf));

  const ProbeMap adjusted = S::adjust(plusOne, Probe{4, 9, 1}, m);
  EXPECT_EQ(E::lookup(Probe{4, 9}, adjusted)->force(), 41);
  EXPECT_TRUE(allEvaluated(E::filter([](int v) { return v == 41; }, adjusted)));
  // The result is forced while the map is being built, so the error leaves adjust itself and no
  // map with a failing value exists.
  EXPECT_THROW(S::adjust([](const Lazy<int>&) { return failingValue(); }, Probe{3, 9}, m), std::runtime_error);
}

TEST(StrictSingleKey, AlterKeepsTheMapWhenNothingChangesAndForcesWhatItStores) {
  const ProbeMap m = probes({{1, 4}, {2, 5}, {3, 5}});
  auto nothing = [](const Maybe<Lazy<int>>&) { return Maybe<Lazy<int>>(); };
  auto same = [](const Maybe<Lazy<int>>& old) { return old; };
  // Nothing was there and nothing is wanted, so no node is touched.
  EXPECT_TRUE(ptrEq(S::alter(nothing, Probe{9, 6}, m), m));
  // The function hands back the stored cell, and alter recognises it by identity. That holds for a
  // Leaf and, in the next check, for a pair inside a Collision; insertWith has no such test.
  EXPECT_TRUE(ptrEq(S::alter(same, Probe{1, 4}, m), m));
  EXPECT_TRUE(ptrEq(S::alter(same, Probe{3, 5}, m), m));
  // Keys 2 and 3 form a Collision of hash 5. When key 2 goes, a Leaf must take its place, which
  // the validator checks.
  const ProbeMap removed = S::alter(nothing, Probe{2, 5}, m);
  EXPECT_EQ(keyNames(removed), (std::vector<std::string>{"1", "3"}));
  expectValidTrie(removed);
  EXPECT_THROW(S::alter([](const Maybe<Lazy<int>>&) { return Maybe<Lazy<int>>(failingValue()); }, Probe{9, 6}, m), std::runtime_error);

  int calls = 0;
  auto counting = [&calls](const Lazy<int>& v) {
    ++calls;
    return Maybe<int>(v.force() * 2);
  };
  // The function runs for present keys only. Key 9 is absent, so the count stays at 0 and the map
  // is unchanged.
  EXPECT_TRUE(ptrEq(S::update(counting, Probe{9, 6}, m), m));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(E::lookup(Probe{1, 4}, S::update(counting, Probe{1, 4}, m))->force(), 20);
}

TEST(StrictSingleKey, AlterFSharesOneDeferredLookupAndWeirdIgnoresItsExtras) {
  const ProbeMap m = probes({{1, 4}, {2, 5}});
  using Looked = Lazy<Maybe<Lazy<int>>>;
  probeLog().clear();
  auto put = [](const Looked&) { return platform::Identity<Maybe<int>>(Maybe<int>(7)); };
  // The function does not look at its deferred argument, so the lookup behind it never compares
  // keys. A function that forced it would add a second "eq 2 2".
  const ProbeMap set = S::alterF(put, Probe{2, 5}, m).runIdentity;
  EXPECT_EQ(probeLog(), (std::vector<std::string>{"hash 2", "eq 2 2"})) << "only the insertion compares keys";
  EXPECT_EQ(E::lookup(Probe{2, 5}, set)->force(), 7);

  auto drop = [](const Looked&) { return platform::Identity<Maybe<int>>(Maybe<int>()); };
  EXPECT_TRUE(ptrEq(S::alterF(drop, Probe{9, 6}, m).runIdentity, m));
  EXPECT_EQ(keyNames(S::alterF(drop, Probe{1, 4}, m).runIdentity), (std::vector<std::string>{"2"}));

  // This form gets the lookup result itself. Key 1 holds 10, so 11 is stored; an absent key would
  // get 0.
  auto eager = [](const Maybe<Lazy<int>>& old) { return platform::Identity<Maybe<int>>(Maybe<int>(old ? old->force() + 1 : 0)); };
  // Both extra arguments would throw if demanded, so a normal return shows that they are left
  // alone.
  const Lazy<int> bottom = failingValue();
  const ProbeMap weird = S::alterFWeird(bottom, bottom, eager, Probe{1, 4}, m).runIdentity;
  EXPECT_EQ(E::lookup(Probe{1, 4}, weird)->force(), 11);
}

TEST(StrictCollisionArrays, UpdateOrSnocWithKeyReplacesInPlaceOrAppendsForced) {
  const ProbeMap c = probes({{1, 9}, {2, 9}, {3, 9}});
  const auto pairs = c.pairs();
  std::vector<std::string> calls;
  auto f = [&calls](const Probe& k, const Lazy<int>& newer, const Lazy<int>& older) {
    calls.push_back(name(k));
    return newer.force() + older.force();
  };
  // Key 2.1 matches at position 1. The function is called once with the given key, the new 1 and
  // the old 20, and the sum 21 is stored there under the given key.
  const auto replaced = S::updateOrSnocWithKey(f, Probe{2, 9, 1}, 1, pairs);
  ASSERT_EQ(A::length(replaced), 3);
  EXPECT_EQ(name(A::index(replaced, 1).key), "2.1");
  EXPECT_EQ(A::index(replaced, 1).value.force(), 21);
  EXPECT_EQ(calls, (std::vector<std::string>{"2.1"}));

  auto keepOld = [](const Probe&, const Lazy<int>&, const Lazy<int>& old) { return old; };
  // Key 3 is present and the function ignores the new value, so the failure stays hidden. Key 4
  // has no partner, so in the next call the new value would be appended and must be forced.
  EXPECT_NO_THROW(S::updateOrSnocWithKey(keepOld, Probe{3, 9}, failingValue(), pairs));
  EXPECT_THROW(S::updateOrSnocWithKey(keepOld, Probe{4, 9}, failingValue(), pairs), std::runtime_error);
  const auto appended = S::updateOrSnocWithKey(keepOld, Probe{4, 9}, cell(4), pairs);
  ASSERT_EQ(A::length(appended), 4);
  EXPECT_EQ(name(A::index(appended, 3).key), "4");
  EXPECT_TRUE(A::index(appended, 3).value.isEvaluated());

  auto plus = [](const Lazy<int>& v) { return v.force() + 1; };
  EXPECT_EQ(A::index(S::updateWith(plus, Probe{3, 9}, pairs), 2).value.force(), 31);
  const auto untouched = S::updateWith(plus, Probe{5, 9}, pairs);
  // Equal addresses of the first element mean that no copy was made. Comparing contents could not
  // tell the two cases apart.
  EXPECT_EQ(&A::index(untouched, 0), &A::index(pairs, 0)) << "the very same array when no key matches";
}

TEST(StrictBuilding, FromListForcesEveryValueAndKeepsTheLastPair) {
  using Pairs = std::vector<std::pair<Probe, Lazy<int>>>;
  // Key 1 appears twice. The later pair wins with both its value 4 and its key object 1.1, while
  // keys 2 and 3 share hash 9 and keep the order of the list.
  const ProbeMap m = S::fromList(Pairs{{Probe{1, 4}, cell(1)}, {Probe{2, 9}, cell(2)}, {Probe{3, 9}, cell(3)}, {Probe{1, 4, 1}, cell(4)}});
  EXPECT_TRUE(allEvaluated(m));
  EXPECT_EQ(keyNames(m), (std::vector<std::string>{"1.1", "2", "3"}));
  EXPECT_EQ(E::lookup(Probe{1, 4}, m)->force(), 4);
  // The pairs are inserted one after the other and each value is forced on its way in. A failing
  // value therefore throws even when a later pair would have replaced it.
  EXPECT_THROW(S::fromList(Pairs{{Probe{1, 4}, failingValue()}, {Probe{1, 4}, cell(1)}}), std::runtime_error);
  EXPECT_EQ(S::fromList(Pairs{}).kind(), Kind::Empty);
  expectValidTrie(m);
}

TEST(StrictBuilding, FromListWithCombinesLaterWithEarlierAndForcesOnlyThroughF) {
  using Lists = std::vector<std::pair<Probe, std::vector<int>>>;
  // Puts the later list first, so the order of the arguments can be read from the result: 2 joined
  // with 1 gives {2, 1}, then 3 joined with that gives {3, 2, 1}.
  auto concat = [](const Lazy<std::vector<int>>& later, const Lazy<std::vector<int>>& earlier) {
    std::vector<int> joined = later.force();
    joined.insert(joined.end(), earlier.force().begin(), earlier.force().end());
    return joined;
  };
  const auto m = S::fromListWith(concat, Lists{{Probe{1, 4}, {1}}, {Probe{1, 4}, {2}}, {Probe{1, 4}, {3}}});
  EXPECT_EQ(E::lookup(Probe{1, 4}, m)->force(), (std::vector<int>{3, 2, 1}));

  std::vector<std::string> keysSeen;
  auto withKey = [&keysSeen](const Probe& k, const Lazy<int>&, const Lazy<int>& earlier) {
    keysSeen.push_back(name(k));
    return earlier;
  };
  using Pairs = std::vector<std::pair<Probe, Lazy<int>>>;
  // The second value would throw, but it meets a stored pair and the function returns the earlier
  // cell, so it is not demanded. The key of the later pair, 1.1, is passed to the function and
  // stored.
  const ProbeMap kept = S::fromListWithKey(withKey, Pairs{{Probe{1, 4}, cell(1)}, {Probe{1, 4, 1}, failingValue()}});
  EXPECT_EQ(keysSeen, (std::vector<std::string>{"1.1"}));
  EXPECT_EQ(name(kept.pair().key), "1.1");
  EXPECT_EQ(kept.pair().value.force(), 1);
  // The first pair of a key has nothing to be combined with, so its value is stored directly and
  // has to be forced there.
  EXPECT_THROW(S::fromListWithKey(withKey, Pairs{{Probe{1, 4}, failingValue()}}), std::runtime_error);
}

TEST(StrictUnion, EmptySidesReturnTheOtherMapWithoutCallingF) {
  const ProbeMap m = probes({{1, 4}, {2, 5}});
  // Throws when called, so the two checks fail if a union with an empty side ever reaches the
  // function.
  auto never = [](const Lazy<int>&, const Lazy<int>&) -> int { throw std::logic_error("called"); };
  EXPECT_TRUE(ptrEq(S::unionWith(never, m, ProbeMap()), m));
  EXPECT_TRUE(ptrEq(S::unionWith(never, ProbeMap(), m), m));
}

TEST(StrictUnion, LeafPairsCombineUnderTheFirstKeyOrCollide) {
  std::vector<std::string> calls;
  auto f = [&calls](const Probe& k, const Lazy<int>& a, const Lazy<int>& b) {
    calls.push_back(name(k) + ":" + std::to_string(a.force()) + "," + std::to_string(b.force()));
    // Subtraction is used because it depends on the order: the first map's 5 minus the second
    // map's 3 is 2, under the first map's key 1.1.
    return a.force() - b.force();
  };
  const ProbeMap merged = S::unionWithKey(f, S::singleton(Probe{1, 4, 1}, 5), S::singleton(Probe{1, 4, 2}, 3));
  EXPECT_EQ(calls, (std::vector<std::string>{"1.1:5,3"}));
  EXPECT_EQ(name(merged.pair().key), "1.1");
  EXPECT_EQ(merged.pair().value.force(), 2);
  EXPECT_THROW(S::unionWith([](const Lazy<int>&, const Lazy<int>&) { return failingValue(); }, probes({{1, 4}}), probes({{1, 4}})),
               std::runtime_error);

  const ProbeMap collided = S::unionWith(sum, probes({{1, 9}}), probes({{2, 9}}));
  ASSERT_EQ(collided.kind(), Kind::Collision);
  EXPECT_EQ(keyNames(collided), (std::vector<std::string>{"1", "2"}));
  EXPECT_FALSE(A::index(collided.pairs(), 0).value.isEvaluated()) << "pairs met without a partner are stored as they are";

  // Equal low fragments, different second fragments: a one-child root over a two-child node.
  const ProbeMap split = S::unionWith(sum, probes({{1, 3 | (7 << 5)}}), probes({{2, 3 | (2 << 5)}}));
  ASSERT_EQ(split.kind(), Kind::BitmapIndexed);
  ASSERT_EQ(A::length(split.children()), 1);
  EXPECT_EQ(keyNames(child(split, 0)), (std::vector<std::string>{"2", "1"}));
}

TEST(StrictUnion, SinglePairsMergeIntoTheOtherSidesCollision) {
  // Keeps both arguments readable in the result: the first map's value counts in hundreds, the
  // second map's is added.
  auto f = [](const Probe&, const Lazy<int>& a, const Lazy<int>& b) { return a.force() * 100 + b.force(); };
  // A first-map Leaf after the second map's pairs, its value forced.
  const ProbeMap appended = S::unionWithKey(f, probes({{4, 9}}), probes({{1, 9}, {2, 9}}));
  EXPECT_EQ(keyNames(appended), (std::vector<std::string>{"1", "2", "4"}));
  EXPECT_TRUE(A::index(appended.pairs(), 2).value.isEvaluated());
  // The lone pair of the first map has no partner, but on this path its value is forced when it is
  // appended, so the failure comes out of the union.
  EXPECT_THROW(S::unionWithKey(f, E::insert(Probe{4, 9}, failingValue(), ProbeMap()), probes({{1, 9}, {2, 9}})), std::runtime_error);

  // A second-map Leaf matching the middle of a first-map Collision: its key, f(key, first, second).
  const ProbeMap middle = S::unionWithKey(f, probes({{1, 9}, {2, 9}, {3, 9}}), S::singleton(Probe{2, 9, 7}, 5));
  EXPECT_EQ(keyNames(middle), (std::vector<std::string>{"1", "2.7", "3"}));
  // The first map's 20 gives 2000 and the new 5 is added. The value order stays first map, second
  // map, although the key that is stored comes from the second.
  EXPECT_EQ(A::index(middle.pairs(), 1).value.force(), 2005);

  // Two Collisions: the first's pairs (matched ones combined), then the second's unmatched.
  const ProbeMap both = S::unionWithKey(f, probes({{1, 9}, {2, 9}}), probes({{3, 9}, {2, 9}, {4, 9}}));
  EXPECT_EQ(keyNames(both), (std::vector<std::string>{"1", "2", "3", "4"}));
  // Key 2 is in both maps with 20, so the result is 20 * 100 + 20. It keeps its place among the
  // first map's pairs.
  EXPECT_EQ(E::lookup(Probe{2, 9}, both)->force(), 2020);
}

TEST(StrictUnion, BitmapsCoveringAll32FragmentsGiveAFullRoot) {
  ProbeMap low;
  ProbeMap high;
  // Fragments 0 to 15 go into one map and 16 to 31 into the other. The bitmaps share no bit, so
  // the function is not needed, and together they have all 32 bits set, which calls for a Full
  // root.
  for (int i = 0; i < 16; ++i) low = S::insert(Probe{i, static_cast<Word>(i)}, i, low);
  for (int i = 16; i < 32; ++i) high = S::insert(Probe{i, static_cast<Word>(i)}, i, high);
  const ProbeMap full = S::unionWith(sum, low, high);
  EXPECT_EQ(full.kind(), Kind::Full);
  expectValidTrie(full);
}

TEST(StrictIntersection, CombinesDuringTheCallUnderTheSearchingKey) {
  std::vector<std::string> calls;
  auto f = [&calls](const Probe& k, const Lazy<int>& a, const Lazy<int>& b) {
    calls.push_back(name(k));
    return a.force() + b.force();
  };
  const ProbeMap first = probes({{1, 4}, {2, 5}, {3, 6}});
  // The second map is a single Leaf, so its key is looked for in the first map. The key that did
  // the searching, 2.1, is the one passed to the function and stored, with 20 + 1 = 21.
  const ProbeMap one = S::intersectionWithKey(f, first, S::singleton(Probe{2, 5, 1}, 1));
  ASSERT_EQ(one.kind(), Kind::Leaf);
  EXPECT_EQ(name(one.pair().key), "2.1");
  EXPECT_EQ(one.pair().value.force(), 21);
  EXPECT_EQ(calls, (std::vector<std::string>{"2.1"}));
  EXPECT_THROW(S::intersectionWith([](const Lazy<int>&, const Lazy<int>&) { return failingValue(); }, first, first), std::runtime_error);

  const ProbeMap c1 = probes({{1, 9}, {2, 9}, {3, 9}});
  // The second map lists key 3 before key 1, yet the result follows the first map's order.
  EXPECT_EQ(keyNames(S::intersectionWithKey(f, c1, probes({{3, 9}, {1, 9}}))), (std::vector<std::string>{"1", "3"}));
  // The result shrinks with the number of common keys: two stay a Collision, one must become a
  // Leaf, and none gives an empty map.
  EXPECT_EQ(S::intersectionWithKey(f, c1, probes({{3, 9}, {5, 9}})).kind(), Kind::Leaf);
  EXPECT_EQ(S::intersectionWithKey(f, c1, probes({{4, 9}, {5, 9}})).kind(), Kind::Empty);
}

TEST(StrictIntersection, FullRootsStayFullOrLoseOneChild) {
  ProbeMap a;
  ProbeMap b;
  for (int i = 0; i < 32; ++i) {
    a = S::insert(Probe{i, static_cast<Word>(i)}, i, a);
    // At hash 7 the second map holds key 99 in place of key 7. Both have the same fragment and the
    // same hash, so only the comparison of keys shows that they do not match.
    b = S::insert(Probe{i == 7 ? 99 : i, static_cast<Word>(i)}, i, b);
  }
  EXPECT_EQ(S::intersectionWith(sum, a, a).kind(), Kind::Full);
  const ProbeMap lost = S::intersectionWith(sum, a, b);
  ASSERT_EQ(lost.kind(), Kind::BitmapIndexed);
  // The other 31 fragments keep their child, and bit 7 is the one missing.
  EXPECT_EQ(lost.bitmap(), Word{0xffffffff} & ~(Word{1} << 7));
}

TEST(StrictDifference, KeepsForcedValuesAndDropsOrReplacesCommonKeys) {
  const ProbeMap first = E::insert(Probe{3, 6}, cell(30), probes({{1, 4}, {2, 5}}));
  // Subtracting an empty map still walks the whole first map, because its values may be deferred
  // and the result must hold forced ones. This is why the result is a new map and why a failing
  // value throws in the check after next.
  const ProbeMap copy = S::differenceWith([](const Lazy<int>&, const Lazy<int>&) { return Maybe<int>(); }, first, ProbeMap());
  EXPECT_FALSE(ptrEq(copy, first));
  EXPECT_TRUE(allEvaluated(copy));
  EXPECT_THROW(S::differenceWith([](const Lazy<int>&, const Lazy<int>&) { return Maybe<int>(); },
                                 E::insert(Probe{4, 7}, failingValue(), first), ProbeMap()),
               std::runtime_error);

  // Drops the value 10 and halves others. Key 1 holds 10 and goes, key 2 goes from 20 to 10, and
  // key 3 has no partner and keeps its 30.
  auto halve = [](const Lazy<int>& a, const Lazy<int>&) { return a.force() == 10 ? Maybe<int>() : Maybe<int>(a.force() / 2); };
  const ProbeMap d = S::differenceWith(halve, first, probes({{1, 4}, {2, 5}}));
  EXPECT_EQ(keyNames(d), (std::vector<std::string>{"2", "3"}));
  EXPECT_EQ(E::lookup(Probe{2, 5}, d)->force(), 10);
  EXPECT_THROW(S::differenceWith([](const Lazy<int>&, const Lazy<int>&) { return Maybe<Lazy<int>>(failingValue()); }, first, first),
               std::runtime_error);
}

TEST(StrictMaps, MapsForceEveryResultAndKeepTheShape) {
  // Hash 36 shares root fragment 4 with key 1, which puts an inner node at child 0, and keys 2 and
  // 3 form a Collision. The map thus covers the different kinds of node below a bitmap root.
  const ProbeMap m = probes({{1, 4}, {2, 9}, {3, 9}, {4, 36}});
  const ProbeMap doubled = S::map([](const Lazy<int>& v) { return v.force() * 2; }, m);
  EXPECT_TRUE(allEvaluated(doubled));
  EXPECT_EQ(keyNames(doubled), keyNames(m));
  EXPECT_EQ(child(doubled, 0).bitmap(), child(m, 0).bitmap());
  // Key 3 sits second in the Collision, so the error has to come from a pair deep in the map and
  // still leave mapWithKey at once.
  EXPECT_THROW(S::mapWithKey([](const Probe& k, const Lazy<int>& v) { return k.id == 3 ? failingValue() : v; }, m), std::runtime_error);

  Counted counter;
  // Key 5 brings a value that counts its demands; the constant function below leaves it at zero.
  const ProbeMap lazyValues = E::insert(Probe{5, 5}, counter.value(1), m);
  const ProbeMap ignored = S::map([](const Lazy<int>&) { return 0; }, lazyValues);
  EXPECT_EQ(*counter.demands, 0) << "a function that ignores its argument does not force it";
  EXPECT_TRUE(allEvaluated(ignored));
}

TEST(StrictMaps, MapMaybeShrinksNodesByTheTrieRules) {
  ProbeMap full;
  for (int i = 0; i < 32; ++i) full = S::insert(Probe{i, static_cast<Word>(i)}, i, full);
  auto dropSeven = [](const Lazy<int>& v) { return v.force() == 7 ? Maybe<int>() : Maybe<int>(v.force()); };
  // Dropping key 7 leaves 31 children, too few for a Full node. When every child goes, the result
  // is the empty map and not a node without children.
  const ProbeMap fewer = S::mapMaybe(dropSeven, full);
  ASSERT_EQ(fewer.kind(), Kind::BitmapIndexed);
  EXPECT_EQ(A::length(fewer.children()), 31);
  EXPECT_EQ(S::mapMaybe([](const Lazy<int>&) { return Maybe<int>(); }, full).kind(), Kind::Empty);

  const ProbeMap c = probes({{1, 9}, {2, 9}, {3, 9}});
  // One pair out of three survives. It must become a Leaf and takes the hash 9 from the Collision,
  // as the pair itself does not supply it.
  const ProbeMap lone = S::mapMaybeWithKey([](const Probe& k, const Lazy<int>& v) { return k.id == 2 ? Maybe<int>(v.force()) : Maybe<int>(); }, c);
  ASSERT_EQ(lone.kind(), Kind::Leaf);
  EXPECT_EQ(lone.hash(), 9u);
  const ProbeMap two = S::mapMaybeWithKey([](const Probe& k, const Lazy<int>& v) { return k.id == 2 ? Maybe<int>() : Maybe<int>(v.force()); }, c);
  EXPECT_EQ(keyNames(two), (std::vector<std::string>{"1", "3"}));
  const ProbeMap lifted = S::mapMaybeWithKey([](const Probe& k, const Lazy<int>& v) { return k.id == 1 ? Maybe<int>(v.force()) : Maybe<int>(); },
                                             probes({{1, 4}, {2, 5}}));
  EXPECT_EQ(lifted.kind(), Kind::Leaf) << "a lone surviving Leaf moves up";
  // The function succeeds here and returns a cell that fails. The failure shows up in the call,
  // because the cell is forced before it is stored.
  EXPECT_THROW(S::mapMaybe([](const Lazy<int>&) { return Maybe<Lazy<int>>(failingValue()); }, c), std::runtime_error);
}

TEST(StrictMaps, TraverseWithKeyRunsEffectsInTrieOrderAndForcesEachResult) {
  const ProbeMap m = probes({{1, 4}, {2, 5}});
  auto twoWays = [](const Probe&, const Lazy<int>& v) { return platform::List<int>{v.force(), -v.force()}; };
  // A list stands for several outcomes, so two keys with two choices each give four maps. The
  // choice for the first key in trie order changes slowest: 10 with 20 and -20, then -10 with
  // both.
  const platform::List<ProbeMap> results = S::traverseWithKey(twoWays, m);
  std::vector<std::vector<int>> values;
  for (const ProbeMap& r : results) {
    values.push_back({E::lookup(Probe{1, 4}, r)->force(), E::lookup(Probe{2, 5}, r)->force()});
  }
  EXPECT_EQ(values, (std::vector<std::vector<int>>{{10, 20}, {10, -20}, {-10, 20}, {-10, -20}}));

  // Returns a cell that is still deferred inside a successful effect. The traversal has to force
  // it before it stores it.
  auto deferred = [](const Probe&, const Lazy<int>& v) { return Maybe<Lazy<int>>(Lazy<int>::defer([v] { return v.force() + 1; })); };
  const Maybe<ProbeMap> traversed = S::traverseWithKey(deferred, m);
  ASSERT_TRUE(traversed);
  EXPECT_TRUE(allEvaluated(*traversed));
  EXPECT_EQ(S::traverseWithKey(deferred, ProbeMap())->kind(), Kind::Empty);

  // As the lazy traversal: no call after a deciding effect.
  std::vector<int> seen;
  // Notes the key, then returns an empty Maybe, which decides the whole result. Key 2 must not be
  // seen after that.
  auto firstFails = [&seen](const Probe& k, const Lazy<int>&) { return seen.push_back(k.id), Maybe<int>(); };
  EXPECT_FALSE(S::traverseWithKey(firstFails, m));
  EXPECT_EQ(seen, (std::vector<int>{1}));
}


using WeakMap = HashMap<Weak, int>;

// The keys of a std::map are distinct, so no pair of the list replaces another.
WeakMap weakMapOf(const std::map<int, int>& pairs) {
  std::vector<std::pair<Weak, int>> list;
  for (const auto& [k, v] : pairs) list.emplace_back(Weak{k}, v);
  return S::fromList(list);
}

// Every map that any sequence of value-forcing and lazy operations builds passes the validator
// and holds what a std::map model holds.
RC_GTEST_PROP(StrictModel, EverySequenceOfOperationsBuildsAValidTrie, (const std::vector<std::pair<int, int>>& steps)) {
  namespace D = Daru::VovoRuz::Ezurezez::Debug;
  WeakMap m;
  std::map<int, int> model;
  auto sumOf = [](const Lazy<int>& a, const Lazy<int>& b) { return a.force() + b.force(); };
  // Each step is a pair of arbitrary numbers: the first picks the operation, the second the key.
  // The same change is made to the trie and to the model.
  for (const auto& [op, raw] : steps) {
    // The remainder of a negative number is negative in C++, so 250 is added and the remainder
    // taken again: -3 becomes 247. Keys lie in 0 to 249; the operation is mapped to 0 to 9 the
    // same way.
    const int k = (raw % 250 + 250) % 250;
    // The second operand of the two-map operations. Its largest key can be 449, so unions also
    // bring in keys that the single-key operations cannot reach.
    const std::map<int, int> others{{k, 1}, {k + 1, 2}, {k + 40, 3}, {k + 200, 4}};
    switch ((op % 10 + 10) % 10) {
      case 0:
        m = S::insert(Weak{k}, k, m);
        model[k] = k;
        break;
      case 1:
        // Stores a deferred value through the lazy interface, so the later value-forcing
        // operations also meet cells that are not yet evaluated.
        m = E::insert(Weak{k}, Lazy<int>::defer([k] { return -k; }), m);
        model[k] = -k;
        break;
      case 2:
        m = S::insertWith(sumOf, Weak{k}, 1, m);
        // A missing entry of the model starts at 0, so adding 1 gives the 1 that insertWith stores
        // for an absent key.
        model[k] += 1;
        break;
      case 3:
        m = E::delete_(Weak{k}, m);
        model.erase(k);
        break;
      case 4:
        // An even value is removed; an odd value or an absent key ends up as 7. The model has to
        // treat absent and odd alike, hence the single else branch.
        m = S::alter([](const Maybe<Lazy<int>>& old) { return old && old->force() % 2 == 0 ? Maybe<int>() : Maybe<int>(7); }, Weak{k}, m);
        if (model.count(k) && model[k] % 2 == 0) {
          model.erase(k);
        } else {
          model[k] = 7;
        }
        break;
      case 5:
        m = S::unionWith(sumOf, m, weakMapOf(others));
        for (const auto& [key, v] : others) model[key] += v;
        break;
      case 6: {
        m = S::intersectionWith(sumOf, m, weakMapOf(others));
        std::map<int, int> kept;
        for (const auto& [key, v] : others) {
          // The result holds only keys of both maps, with the first map's value plus the second's.
          // Testing with count first keeps the model from gaining an entry of 0.
          if (model.count(key)) kept[key] = model[key] + v;
        }
        model = kept;
        break;
      }
      case 7:
        // Drops a common key whose value is odd and keeps even ones. Negative odd values give -1,
        // which also counts as true, and the model uses the same test.
        m = S::differenceWith([](const Lazy<int>& a, const Lazy<int>&) { return a.force() % 2 ? Maybe<int>() : Maybe<int>(a.force()); }, m,
                              weakMapOf(others));
        for (const auto& [key, v] : others) {
          if (model.count(key) && model[key] % 2) model.erase(key);
        }
        break;
      case 8:
        m = S::mapMaybe([k](const Lazy<int>& v) { return (v.force() + k) % 5 == 0 ? Maybe<int>() : Maybe<int>(v.force()); }, m);
        // Only a remainder of zero matters here, so negative sums need no correction.
        std::erase_if(model, [k](const auto& kv) { return (kv.second + k) % 5 == 0; });
        break;
      default:
        m = S::adjust([](const Lazy<int>& v) { return v.force() * 2; }, Weak{k}, m);
        // Adjusting an absent key changes nothing. Without the test, model[k] would create an
        // entry of 0 that the trie does not have.
        if (model.count(k)) model[k] *= 2;
        break;
    }
    // Checked after every step, so a malformed node is caught at the operation that made it,
    // before a later one can hide it.
    RC_ASSERT(D::valid(m).isValid());
  }
  std::map<int, int> contents;
  // Forces the values that are still deferred. Comparing whole maps then finds missing keys,
  // surplus keys and wrong values alike.
  for (const auto& [key, v] : E::toList(m)) contents[key.value] = v.force();
  RC_ASSERT(contents == model);
}

}  // namespace strict_test
}  // namespace hashtrie_test
