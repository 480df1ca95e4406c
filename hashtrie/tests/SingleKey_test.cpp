// Node shapes, collision order, kept key objects, identity returns and call order of the
// single-key operations: lookup, insertion, deletion, adjusting and altering.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Support.hpp"
#include "testing/Errors.hpp"

namespace hashtrie_test {
namespace single_key_test {

// A test that checks call order first empties the probe log with takeLog(), so that the hashes and
// comparisons made while building its maps do not count. Unless a test inserts values itself, key
// n built by probes(...) has the value 10 * n, which is where expected numbers such as 40 for key
// 4 come from.
class SingleKey : public ProbeLogTest {};

TEST_F(SingleKey, SecondKeyOfAnotherFragmentGivesTwoChildRootSmallerFragmentFirst) {
  ProbeMap m = E::singleton(Probe{1, 2}, 10);
  EXPECT_EQ(m.kind(), Kind::Leaf);
  EXPECT_EQ(m.hash(), 2u);
  // Key 1 has hash 2 and key 2 has hash 1, so at shift 0 their fragments are 2 and 1 and the
  // bitmap has bits 1 and 2 set, 0b110. Children are packed in fragment order, so the key inserted
  // last comes first.
  m = E::insert(Probe{2, 1}, 20, m);
  ASSERT_EQ(m.kind(), Kind::BitmapIndexed);
  EXPECT_EQ(m.bitmap(), 0b110u);
  EXPECT_EQ(child(m, 0).pair().key.id, 2);
  EXPECT_EQ(child(m, 1).pair().key.id, 1);
}

TEST_F(SingleKey, HashesDifferingOnlyInTheTopBitsMakeAChainThatDeletionCollapses) {
  // The two words agree in bits 0 to 59. With five bits per level, shifts 0, 5, up to 55 all read
  // fragment 0 for both keys, which gives twelve one-child nodes before shift 60 tells the keys
  // apart as fragments 1 and 2.
  const ProbeMap m = probes({{1, Word{1} << 60}, {2, Word{2} << 60}});
  const ProbeMap* node = &m;
  for (int level = 0; level < 12; ++level) {
    ASSERT_EQ(node->kind(), Kind::BitmapIndexed) << level;
    ASSERT_EQ(node->bitmap(), 1u) << level;
    node = &child(*node, 0);
  }
  ASSERT_EQ(node->kind(), Kind::BitmapIndexed);
  EXPECT_EQ(node->bitmap(), 0b110u);
  // At shift 60 only four bits of the 64-bit word are left, so the largest fragment there is 15
  // and not 31.
  EXPECT_EQ(E::index(Word{0xf} << 60, 60), 15);
  expectValidTrie(m);

  // Removing key 1 leaves a lone Leaf at the bottom of the chain. A Leaf carries its whole hash
  // word, so it can move up through every one-child node above it until it becomes the root.
  const ProbeMap rest = E::delete_(Probe{1, Word{1} << 60}, m);
  ASSERT_EQ(rest.kind(), Kind::Leaf);
  EXPECT_EQ(rest.pair().key.id, 2);
}

TEST_F(SingleKey, EqualHashesShareOneCollisionInInsertionOrder) {
  // All three whole hash words are equal, so no level could ever separate the keys. They go into
  // one Collision at the root, with new pairs appended at the end.
  ProbeMap m = probes({{1, 7}, {2, 7}, {3, 7}});
  ASSERT_EQ(m.kind(), Kind::Collision);
  EXPECT_EQ(m.hash(), 7u);
  EXPECT_EQ(keyNames(m), (Log{"1", "2", "3"}));

  m = E::insert(Probe{2, 7, 1}, 99, m);  // an equal key: keeps position 1, new key object and value
  EXPECT_EQ(keyNames(m), (Log{"1", "2.1", "3"}));
  EXPECT_EQ(E::lookup(Probe{2, 7}, m)->force(), 99);

  const ProbeMap two = E::delete_(Probe{2, 7}, m);
  EXPECT_EQ(keyNames(two), (Log{"1", "3"}));
  // A Collision needs at least two pairs. When the second to last one goes, the survivor becomes a
  // Leaf that takes over the shared hash 7.
  const ProbeMap one = E::delete_(Probe{1, 7}, two);
  ASSERT_EQ(one.kind(), Kind::Leaf);
  EXPECT_EQ(one.hash(), 7u);
  EXPECT_EQ(one.pair().key.id, 3);
}

TEST_F(SingleKey, ThirtyTwoChildrenMakeAFullNodeAndDeletingOneGivesBackABitmapNode) {
  ProbeMap m;
  // Hashes 0 to 30 each occupy their own root fragment. With 31 children the root still needs its
  // bitmap to tell which fragment is missing; the 32nd child makes the bitmap redundant.
  for (int f = 0; f < 31; ++f) m = E::insert(Probe{f, static_cast<Word>(f)}, f, m);
  EXPECT_EQ(m.kind(), Kind::BitmapIndexed);
  m = E::insert(Probe{31, 31}, 31, m);
  ASSERT_EQ(m.kind(), Kind::Full);
  // Hash 63 reads as fragment 31 at the root and fragment 1 below it. It meets the Leaf of hash 31
  // and pushes it one level down, so the root still has 32 children.
  EXPECT_EQ(E::insert(Probe{32, 32 + 31}, 0, m).kind(), Kind::Full);

  const ProbeMap less = E::delete_(Probe{9, 9}, m);
  ASSERT_EQ(less.kind(), Kind::BitmapIndexed);
  // Only bit 9 is cleared. The children above it move down by one place, because the array of a
  // bitmap node has no gaps.
  EXPECT_EQ(less.bitmap(), 0xffffffffu & ~(Word{1} << 9));
  EXPECT_EQ(A::length(less.children()), 31);
  expectValidTrie(less);
}

TEST_F(SingleKey, AKeyOfAnotherHashLandsBesideAnUntouchedCollision) {
  const ProbeMap m = probes({{1, 0b00011}, {2, 0b00011}});
  // Hash 1 and the shared hash 3 differ already at shift 0, so a new root takes fragments 1 and 3,
  // bitmap 0b1010. The Collision becomes the child at index 1 as the same object, since its pairs
  // and hash do not change.
  const ProbeMap more = E::insert(Probe{3, 0b00001}, 30, m);
  ASSERT_EQ(more.kind(), Kind::BitmapIndexed);
  EXPECT_EQ(more.bitmap(), 0b1010u);
  EXPECT_EQ(child(more, 0).kind(), Kind::Leaf);
  EXPECT_TRUE(ptrEq(child(more, 1), m));
}

TEST_F(SingleKey, DeletingWhereTheSurvivorIsInnerKeepsAOneChildBitmapNode) {
  // Keys 1 and 2 share fragment 0 at the root; key 3 sits alone at fragment 1.
  const ProbeMap m = probes({{1, 0b00000}, {2, 0b100000}, {3, 0b00001}});
  // The survivor's children are laid out by the fragment at shift 5: hash 0 gives 0 and hash 32
  // gives 1. Lifted to the root they would be read at shift 0 and lookups would go astray, so the
  // one-child node has to stay above it.
  const ProbeMap rest = E::delete_(Probe{3, 1}, m);
  ASSERT_EQ(rest.kind(), Kind::BitmapIndexed);
  EXPECT_EQ(rest.bitmap(), 1u);
  EXPECT_EQ(child(rest, 0).kind(), Kind::BitmapIndexed);
  expectValidTrie(rest);
}

TEST_F(SingleKey, InsertingAnIdenticalValueReturnsTheMapAndKeepsTheStoredKey) {
  // One cell is shared by several insertions below, because the unchanged-map shortcut goes by the
  // identity of the cell and not by the number in it.
  const Lazy<int> v = cell(5);
  const ProbeMap m = E::insert(Probe{1, 3}, v, ProbeMap());
  const ProbeMap same = E::insert(Probe{1, 3, 1}, v, m);
  EXPECT_TRUE(ptrEq(same, m));
  EXPECT_EQ(same.pair().key.copy, 0);

  // This is a different cell that also holds 5. The map is therefore rebuilt, and now the key
  // object given, copy 1, replaces the stored copy 0.
  const ProbeMap changed = E::insert(Probe{1, 3, 1}, cell(5), m);
  EXPECT_FALSE(ptrEq(changed, m));
  EXPECT_EQ(changed.pair().key.copy, 1);

  // Inside a Collision the shortcut does not apply: even the same key with the very cell it
  // already has gives a new map.
  const ProbeMap inCollision = E::insert(Probe{2, 3}, 1, m);
  EXPECT_FALSE(ptrEq(E::insert(Probe{1, 3}, v, inCollision), inCollision));
}

TEST_F(SingleKey, DeletingAnAbsentKeyReturnsTheMap) {
  const ProbeMap m = probes({{1, 0b00001}, {2, 0b00010}, {3, 0b00010}});
  // The three keys miss in different ways: key 4 finds its root bit clear, key 5 reaches a Leaf of
  // equal hash but another key, and key 6 runs through a Collision without a match. None of the
  // paths may copy a node.
  for (const Probe& absent : {Probe{4, 0b00100}, Probe{5, 0b00001}, Probe{6, 0b00010}}) {
    EXPECT_TRUE(ptrEq(E::delete_(absent, m), m)) << absent.id;
  }
  EXPECT_EQ(E::delete_(Probe{1, 1}, ProbeMap()).kind(), Kind::Empty);
  EXPECT_EQ(E::delete_(Probe{1, 1}, probes({{1, 1}})).kind(), Kind::Empty);
}

TEST_F(SingleKey, LookupsReportTheStoredValueAndItsPosition) {
  const ProbeMap m = probes({{1, 4}, {2, 9}, {3, 9}, {4, 9}});
  const auto inLeaf = E::lookupRecordCollision(4, Probe{1, 4}, m);
  ASSERT_TRUE(inLeaf.isPresent());
  // Position -1 marks a hit in a Leaf; positions from 0 up are indexes into a Collision. Keys 2, 3
  // and 4 share hash 9, so key 4 is at position 2.
  EXPECT_EQ(inLeaf.position(), -1);
  const auto third = E::lookupRecordCollision(9, Probe{4, 9}, m);
  EXPECT_EQ(third.position(), 2);
  EXPECT_EQ(third.value().force(), 40);
  EXPECT_EQ(E::lookupRecordCollision(9, Probe{5, 9}, m).tag(), E::LookupRes<int>::Tag::Absent);
  EXPECT_EQ(E::atMaybe(m, Probe{3, 9})->force(), E::lookup(Probe{3, 9}, m)->force());

  // Forcing this cell throws, so the checks below show where a default or a stored value is passed
  // on without being demanded.
  const Lazy<int> failing = Lazy<int>::defer([]() -> int { throw std::runtime_error("demanded"); });
  EXPECT_EQ(E::findWithDefault(failing, Probe{2, 9}, m).force(), 20);
  EXPECT_EQ(E::lookupDefault(7, Probe{8, 9}, m).force(), 7);
  const ProbeMap withFailing = E::insert(Probe{9, 1}, failing, m);
  const Lazy<int> stored = E::at(withFailing, Probe{9, 1});  // returned, not demanded
  EXPECT_THROW(stored.force(), std::runtime_error);
}

TEST_F(SingleKey, LookupCallsTheEqualityOnlyOnEqualHashesWithTheSearchedKeyFirst) {
  const ProbeMap m = probes({{1, 4}, {2, 9}, {3, 9}});
  takeLog();
  // Key 5 has the hash of key 1, so the keys must be compared, with the searched key as the first
  // argument.
  EXPECT_FALSE(E::member(Probe{5, 4}, m));
  EXPECT_EQ(takeLog(), (Log{"hash 5", "eq 5 1"}));
  // Hash 8 finds its bit clear at the root, so the answer comes without any comparison.
  EXPECT_FALSE(E::member(Probe{6, 8}, m));
  EXPECT_EQ(takeLog(), (Log{"hash 6"}));
  // A Collision is scanned from the front and the scan stops at the match, here after keys 2 and
  // 3.
  EXPECT_TRUE(E::member(Probe{3, 9}, m));
  EXPECT_EQ(takeLog(), (Log{"hash 3", "eq 3 2", "eq 3 3"}));
  // The key is hashed before the map is looked at, so even an empty map costs one hash call.
  EXPECT_FALSE(E::member(Probe{7, 1}, ProbeMap()));
  EXPECT_EQ(takeLog(), (Log{"hash 7"}));
}

TEST_F(SingleKey, InsertionAndDeletionPutTheStoredKeyFirstAtALeafAndTheGivenKeyFirstInACollision) {
  const ProbeMap leaf = probes({{1, 4}});
  const ProbeMap collision = probes({{2, 9}, {3, 9}});
  takeLog();
  // The given keys carry copy 1, so the log shows which side each argument of the equality came
  // from: "eq 1 1.1" has the stored key first, "eq 3.1 2" the given one. An equality that is not
  // symmetric would notice the difference.
  E::insert(Probe{1, 4, 1}, 0, leaf);
  E::insert(Probe{3, 9, 1}, 0, collision);
  EXPECT_EQ(takeLog(), (Log{"hash 1.1", "eq 1 1.1", "hash 3.1", "eq 3.1 2", "eq 3.1 3"}));
  E::delete_(Probe{1, 4, 1}, leaf);
  E::delete_(Probe{3, 9, 1}, collision);
  EXPECT_EQ(takeLog(), (Log{"hash 1.1", "eq 1 1.1", "hash 3.1", "eq 3.1 2", "eq 3.1 3"}));
}

TEST_F(SingleKey, InsertWithStoresTheDeferredCombinationNewValueFirst) {
  int calls = 0;
  const ProbeMap m = probes({{1, 4}});
  // The combination is stored as a deferred cell. The new value is the first argument, so 7 and
  // the old 10 give 7 * 100 + 10 = 710. The second lookup reads the evaluated cell, which is why
  // one call is counted for two demands.
  const ProbeMap combined = E::insertWith([&calls](int newer, int older) {
    ++calls;
    return newer * 100 + older;
  }, Probe{1, 4}, 7, m);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(E::lookup(Probe{1, 4}, combined)->force(), 710);
  EXPECT_EQ(E::lookup(Probe{1, 4}, combined)->force(), 710);
  EXPECT_EQ(calls, 1);

  // A throwing function does not disturb the insertion; its error appears when the value is
  // demanded. With an absent key there is nothing to combine, so 3 is stored and the function is
  // not run.
  const ProbeMap failing = E::insertWith([](int, int) -> int { throw std::runtime_error("f"); }, Probe{1, 4}, 7, m);
  EXPECT_THROW(E::lookup(Probe{1, 4}, failing)->force(), std::runtime_error);
  EXPECT_EQ(E::lookup(Probe{2, 5}, E::insertWith([](int, int) -> int { throw std::runtime_error("f"); }, Probe{2, 5}, 3, m))->force(), 3);
}

TEST_F(SingleKey, InsertWithForcesNeitherValueBeforeTheCombination) {
  int forced = 0;
  const auto deferred = [&forced](int v) { return Lazy<int>::defer([&forced, v] { ++forced; return v; }); };
  const auto combine = [](int newer, int older) { return newer * 100 + older; };
  // Key 1 joins key 2 in a Collision of hash 4, so the three insertions below go through the
  // Collision path and not the Leaf path.
  const ProbeMap m = E::insert(Probe{1, 4}, deferred(3), probes({{2, 4}}));
  const ProbeMap bothDeferred = E::insertWith(combine, Probe{1, 4}, deferred(7), m);
  const ProbeMap oldDeferred = E::insertWith(combine, Probe{1, 4}, 8, m);
  const ProbeMap newDeferred = E::insertWith(combine, Probe{2, 4}, deferred(9), m);
  EXPECT_EQ(forced, 0);
  // This forces the new 7 and the stored 3. The next lookup, 8 * 100 + 3, finds the 3 already
  // evaluated, so the count stays at 2.
  EXPECT_EQ(E::lookup(Probe{1, 4}, bothDeferred)->force(), 703);
  EXPECT_EQ(E::lookup(Probe{1, 4}, oldDeferred)->force(), 803);
  EXPECT_EQ(forced, 2);  // the stored 3 once, shared by both maps
  EXPECT_EQ(E::lookup(Probe{2, 4}, newDeferred)->force(), 900 + E::lookup(Probe{2, 4}, m)->force());
  EXPECT_EQ(forced, 3);
}

TEST_F(SingleKey, AModifierReturningItsArgumentLeavesTheMap) {
  // The modifier works on cells and hands back the stored one, so identity shows that nothing
  // changed and the map can be returned, for a Leaf and for a Collision.
  const auto same = [](const Lazy<int>& old) { return old; };
  const ProbeMap leaf = probes({{1, 4}});
  const ProbeMap collision = probes({{2, 9}, {3, 9}});
  EXPECT_TRUE(ptrEq(E::insertModifying(0, same, Probe{1, 4}, leaf), leaf));
  EXPECT_TRUE(ptrEq(E::insertModifying(0, same, Probe{3, 9}, collision), collision));
  EXPECT_TRUE(ptrEq(E::adjustH(same, Probe{3, 9}, collision), collision));
  // A function on plain numbers has its result put in a new deferred cell. Nobody can know that
  // the number will be equal without running it, so the map is rebuilt.
  EXPECT_FALSE(ptrEq(E::adjust([](int v) { return v; }, Probe{3, 9}, collision), collision));
  EXPECT_EQ(E::lookup(Probe{5, 9}, E::insertModifying(50, same, Probe{5, 9}, collision))->force(), 50);
}

TEST_F(SingleKey, AdjustRunsItsFunctionOnDemandAndStoresTheGivenKey) {
  int calls = 0;
  const ProbeMap m = probes({{1, 4}, {2, 9}, {3, 9}});
  // The given key object 2.1 replaces the stored one at once, while the addition waits in the new
  // cell until the lookup demands it: 20 + 1 = 21.
  const ProbeMap adjusted = E::adjust([&calls](int v) { return ++calls, v + 1; }, Probe{2, 9, 1}, m);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(keyNames(adjusted), (Log{"1", "2.1", "3"}));
  EXPECT_EQ(E::lookup(Probe{2, 9}, adjusted)->force(), 21);
  EXPECT_EQ(calls, 1);
  // Key 5 shares hash 9 but matches neither pair, so the map comes back as it is and the function
  // is not called.
  EXPECT_TRUE(ptrEq(E::adjust([&calls](int v) { return ++calls, v; }, Probe{5, 9}, m), m));
  EXPECT_EQ(calls, 1);
}

TEST_F(SingleKey, AlterComparesKeysOnlyInItsLookupAndKeepsUnchangedMaps) {
  const ProbeMap m = probes({{1, 4}, {2, 9}, {3, 9}});
  const auto keep = [](const platform::Maybe<Lazy<int>>& old) { return old; };
  takeLog();
  // Each call logs one hash and one scan of the Collision. Getting the same cell back, or nothing
  // for an absent key, ends the work without a second scan.
  EXPECT_TRUE(ptrEq(E::alter(keep, Probe{3, 9}, m), m));
  EXPECT_TRUE(ptrEq(E::alter(keep, Probe{5, 9}, m), m));
  EXPECT_EQ(takeLog(), (Log{"hash 3", "eq 3 2", "eq 3 3", "hash 5", "eq 5 2", "eq 5 3"}));

  const auto set = [](const platform::Maybe<Lazy<int>>&) { return platform::Maybe<Lazy<int>>(Lazy<int>(8)); };
  // An absent key is appended to the Collision of its hash. For a present key the given object,
  // 2.1, takes the old place.
  const ProbeMap added = E::alter(set, Probe{5, 9}, m);
  EXPECT_EQ(keyNames(added), (Log{"1", "2", "3", "5"}));
  const ProbeMap replaced = E::alter(set, Probe{2, 9, 1}, m);
  EXPECT_EQ(keyNames(replaced), (Log{"1", "2.1", "3"}));
  takeLog();

  const auto remove = [](const platform::Maybe<Lazy<int>>&) { return platform::Maybe<Lazy<int>>(); };
  EXPECT_EQ(E::alter(remove, Probe{1, 4}, probes({{1, 4}})).kind(), Kind::Empty);
  const ProbeMap left = E::alter(remove, Probe{2, 9}, probes({{2, 9}, {3, 9}}));
  ASSERT_EQ(left.kind(), Kind::Leaf);
  EXPECT_EQ(left.pair().key.id, 3);

  int calls = 0;
  // Key 7 is absent, so update has no value to pass on: the function is not called and the map is
  // returned.
  EXPECT_TRUE(ptrEq(E::update([&calls](const Lazy<int>& v) { return ++calls, platform::Maybe<Lazy<int>>(v); }, Probe{7, 1}, m), m));
  EXPECT_EQ(calls, 0);
}

TEST_F(SingleKey, AlterFEagerMatchesAlterInIdentityAndWritesNothingInConst) {
  using platform::Identity;
  using platform::Maybe;
  const ProbeMap m = probes({{1, 4}, {2, 9}});
  // The eager form hands over the finished lookup result, so the function can test it directly: 20
  // becomes 40 for key 2, and an absent key gets 1.
  const auto twice = [](const Maybe<Lazy<int>>& old) { return Identity<Maybe<Lazy<int>>>{Lazy<int>(old ? old->force() * 2 : 1)}; };
  const ProbeMap viaFunctor = E::alterFEager(twice, Probe{2, 9}, m).runIdentity;
  EXPECT_EQ(E::lookup(Probe{2, 9}, viaFunctor)->force(), 40);
  EXPECT_EQ(E::lookup(Probe{3, 9}, E::alterFEager(twice, Probe{3, 9}, m).runIdentity)->force(), 1);

  // Const carries the function's number in place of a map, so the result is just what the function
  // saw: 10 for key 1 and -1 for the absent key 8.
  const auto seen = [](const Maybe<Lazy<int>>& old) { return platform::Const<int, Maybe<Lazy<int>>>{old ? old->force() : -1}; };
  EXPECT_EQ(E::alterFEager(seen, Probe{1, 4}, m).getConst, 10);
  EXPECT_EQ(E::alterFWeird(0, 0, seen, Probe{8, 4}, m).getConst, -1);
}

TEST_F(SingleKey, AlterFLooksTheKeyUpOnlyWhenItNeedsTo) {
  using platform::Identity;
  using platform::Maybe;
  const ProbeMap m = probes({{1, 4}, {2, 9}});
  using Looked = Lazy<Maybe<Lazy<int>>>;
  takeLog();
  // The function gets the lookup as a deferred value and ignores it, so that lookup does not run.
  // Otherwise "eq 2 2" would be logged twice.
  const ProbeMap set = E::alterF([](const Looked&) { return Identity<Maybe<Lazy<int>>>{Lazy<int>(3)}; }, Probe{2, 9}, m).runIdentity;
  EXPECT_EQ(takeLog(), (Log{"hash 2", "eq 2 2"}));  // only insert' compares
  EXPECT_EQ(E::lookup(Probe{2, 9}, set)->force(), 3);
  takeLog();

  const auto remove = [](const Looked&) { return Identity<Maybe<Lazy<int>>>{Maybe<Lazy<int>>()}; };
  // Hash 1 has a clear bit at the root. The deletion finds nothing to compare and returns the map
  // itself.
  EXPECT_TRUE(ptrEq(E::alterF(remove, Probe{7, 1}, m).runIdentity, m));
  EXPECT_EQ(takeLog(), (Log{"hash 7"}));
  EXPECT_FALSE(E::member(Probe{1, 4}, E::alterF(remove, Probe{1, 4}, m).runIdentity));
}

TEST_F(SingleKey, PositionWorkersSkipComparisonsAndRejectPositionsThatDoNotMatch) {
  const ProbeMap m = probes({{1, 4}, {2, 9}, {3, 9}});
  takeLog();
  // The caller passes the hash and the position of the pair, 0 for key 2 in its Collision, so the
  // worker can go straight there. As no key is hashed or compared, the log must stay empty.
  const ProbeMap replaced = E::insertKeyExists(0, 9, Probe{2, 9, 1}, 5, m);
  EXPECT_EQ(keyNames(replaced), (Log{"1", "2.1", "3"}));
  const ProbeMap removed = E::deleteKeyExists(-1, 4, Probe{1, 4}, m);
  EXPECT_FALSE(ptrEq(removed, m));
  EXPECT_EQ(keyNames(removed), (Log{"2", "3"}));
  // insertNewKey relies on the caller's word that the key is absent, and appends it without
  // looking for an equal one.
  EXPECT_EQ(keyNames(E::insertNewKey(9, Probe{4, 9}, 5, m)), (Log{"1", "2", "3", "4"}));
  EXPECT_EQ(takeLog(), Log{});

  // Arguments that do not fit the trie must raise: position 5 in a Collision of two pairs, a hash
  // 6 whose root bit is clear, and two equal hash words that no fragment can separate.
  EXPECT_THROW(E::insertKeyExists(5, 9, Probe{2, 9}, 5, m), platform::ErrorCall);
  EXPECT_THROW(E::deleteKeyExists(0, 6, Probe{2, 6}, m), platform::ErrorCall);
  EXPECT_THROW(E::two(0, 3, Probe{1, 3}, 1, 3, probes({{2, 3}})), platform::ErrorCall);
}

TEST_F(SingleKey, HashWordsThatNoFragmentFromTheShiftOnTellsApartRaiseInsteadOfRecursing) {
  const std::string refused = "Daru.VovoRuz.Ezurezez.two: the shift must lie in 0 to 63 and the hash words differ at or above it";
  const ProbeMap leaf0 = probes({{2, 0}});
  // 1 and 0 differ only below shift 5.
  EXPECT_EQ(testing_support::errorText([&] { E::two(5, 1, Probe{1, 1}, 1, 0, leaf0); }), refused);
  // The words 1 and 0 do differ at shift 0, so here it is the negative shift alone that is
  // refused.
  EXPECT_EQ(testing_support::errorText([&] { E::two(-5, 1, Probe{1, 1}, 1, 0, leaf0); }), refused);
  // A hand-built trie whose Leaf of hash word 1 sits at fragment 0: a key of hash word 0 meets it
  // at shift 5, where the two words no longer differ.
  const ProbeMap misplaced = ProbeMap::BitmapIndexed(0b1, A::singleton(probes({{1, 1}})));
  EXPECT_EQ(testing_support::errorText([&] { E::insert(Probe{2, 0}, 2, misplaced); }), refused);
  // The union walks down to the same two Leaves at shift 5 and must stop with the same error.
  EXPECT_EQ(testing_support::errorText([&] { E::union_(misplaced, leaf0); }), refused);
}

TEST_F(SingleKey, KeyNotFoundNamesTheRaisingSiteThenTheCaller) {
  const ProbeMap m = probes({{1, 4}});
  try {
    // The call has to stand in this file, because the second stack entry is checked for the file
    // name of the place that called at.
    E::at(m, Probe{2, 4});
    FAIL() << "no error";
  } catch (const platform::ErrorCall& e) {
    EXPECT_STREQ(e.what(), "Daru.VovoRuz.Ezurezez.(!): key not found");
    ASSERT_EQ(e.callStack().size(), 2u);
    EXPECT_EQ(e.callStack()[0].function, "error");
    EXPECT_EQ(e.callStack()[0].package, "hashtrie");
    EXPECT_EQ(e.callStack()[0].module, "Daru.VovoRuz.Ezurezez");
    EXPECT_EQ(e.callStack()[1].function, "!");
    EXPECT_NE(e.callStack()[1].file.find("SingleKey_test.cpp"), std::string::npos);
  }
  // These two raise without recording their caller, so the stack has one entry. The rfind from
  // position 0 tests that the message begins with the given text.
  for (auto raise : {&E::test_bottom, &E::bogusH}) {
    try {
      raise();
    } catch (const platform::ErrorCall& e) {
      EXPECT_EQ(std::string(e.what()).rfind("Hashtrie.alterF internal error: hit ", 0), 0u);
      ASSERT_EQ(e.callStack().size(), 1u);
      EXPECT_EQ(e.callStack()[0].module, "Daru.VovoRuz.Ezurezez");
    }
  }
}

TEST_F(SingleKey, NodeConstructorsRejectArraysThatDoNotMatchTheirBitmap) {
  const A::Array<ProbeMap> one = A::singleton(probes({{1, 0}}));
  // Two bits are set for one child. The next two calls break the other rules: bit 40 lies outside
  // the 32 fragments, and a Full node needs 32 children.
  EXPECT_THROW(ProbeMap::BitmapIndexed(0b11, one), platform::ErrorCall);
  EXPECT_THROW(ProbeMap::BitmapIndexed(Word{1} << 40, one), platform::ErrorCall);
  EXPECT_THROW(ProbeMap::Full(one), platform::ErrorCall);
  EXPECT_THROW(probes({{1, 0}}).bitmap(), platform::ErrorCall);
  EXPECT_EQ(ProbeMap::BitmapIndexed(0b100, one).bitmap(), 0b100u);
  const ProbeMap leaf = probes({{1, 0}});
  // The number of set bits decides the kind: 31 of them keep the bitmap, and a bitmap with all 32
  // set gives a Full node.
  EXPECT_EQ(E::bitmapIndexedOrFull(0x7fffffff, A::unsafeFreeze(A::new_<ProbeMap>(31, leaf))).kind(), Kind::BitmapIndexed);
  EXPECT_EQ(E::bitmapIndexedOrFull(0xffffffff, A::unsafeFreeze(A::new_<ProbeMap>(32, leaf))).kind(), Kind::Full);
}

TEST_F(SingleKey, FragmentHelpersFollowTheirDefinitions) {
  // The index of a child is the number of set bits below its own bit. Below bit 4, 0b10110 has
  // bits 1 and 2 set, hence 2.
  EXPECT_EQ(E::sparseIndex(0b10110, 0b10000), 2);
  // 0b1000101 shifted right by 5 is 2, so the fragment is 2 and its mask is 1 shifted left by 2,
  // 0b100.
  EXPECT_EQ(E::mask(0b1000101, 5), 0b100u);
  EXPECT_EQ(E::nextShift(55), 60);
  EXPECT_EQ(E::size(probes({{1, 9}, {2, 9}, {3, 9}, {4, 1}})), 4);
  EXPECT_EQ(E::size(ProbeMap()), 0);
  EXPECT_TRUE(E::null(ProbeMap()));
  EXPECT_FALSE(E::null(probes({{1, 9}})));
  const ProbeMap c = E::collision(5, E::L(Probe{2, 5}, Lazy<int>(2)), E::L(Probe{1, 5}, Lazy<int>(1)));
  EXPECT_EQ(keyNames(c), (Log{"2", "1"}));
}

}  // namespace single_key_test
}  // namespace hashtrie_test
