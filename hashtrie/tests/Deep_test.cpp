// Tries nested far deeper by hand than the operations build them (a chain of single-child
// BitmapIndexed nodes down to one Leaf), walked, rebuilt and dropped on a small stack. Every key
// here hashes to 0, so its fragment is 0 at every level (past 13 levels every fragment is 0
// anyway) and lookups, insertions and deletions follow the chain's bit-0 children to the bottom.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Daru/VovoRuz/Ezurezez.hpp"
#include "Daru/VovoRuz/Ezurezez/Debug.hpp"
#include "Daru/VovoRuz/Ezurezez/Strict.hpp"
#include "Hashtrie/Set.hpp"
#include "platform/Interfaces/NFData.hpp"
#include "platform/Sanitizers.hpp"
#include "platform/Monoids/Wrappers.hpp"
#include "testing/SmallStack.hpp"

namespace hashtrie_deep_test {

namespace E = Daru::VovoRuz::Ezurezez;
namespace S = Daru::VovoRuz::Ezurezez::Strict;
namespace Set = Hashtrie::Set;
using E::Kind;
using platform::Int;
using platform::Lazy;
using platform::Maybe;
using platform::Unit;
using platform::Word;
using testing_support::runOnSmallStack;

// A key whose hash word is always 0.
struct Key {
  // Since the hash word is the same for each key, equality on id is all that tells two keys apart
  // once a lookup has reached the bottom node.
  int id;
  friend bool operator==(const Key&, const Key&) = default;
};

}  // namespace hashtrie_deep_test

template <>
struct platform::Hashable<hashtrie_deep_test::Key>
    : platform::HashableDefaults<platform::Hashable<hashtrie_deep_test::Key>, hashtrie_deep_test::Key> {
  // Unlike hash below, the salted form mixes in the id, so it can differ between keys. Only the
  // unsalted form has to be constant for these tests.
  static Int hashWithSalt(Int salt, const hashtrie_deep_test::Key& k) {
    return platform::hashWord(salt, static_cast<Word>(k.id));
  }
  static Int hash(const hashtrie_deep_test::Key&) { return 0; }
};

template <>
struct platform::Ord<hashtrie_deep_test::Key>
    : platform::OrdDefaults<platform::Ord<hashtrie_deep_test::Key>, hashtrie_deep_test::Key> {
  // Ordering two maps needs an order on keys. In the comparison of chain(7) with chain(8) below
  // the keys tie at id 0, so the values 7 and 8 decide and the result is LT.
  static Ordering compare(const hashtrie_deep_test::Key& a, const hashtrie_deep_test::Key& b) {
    return platform::compareValues(a.id, b.id);
  }
};

template <>
struct platform::Show<hashtrie_deep_test::Key>
    : platform::ShowDefaults<platform::Show<hashtrie_deep_test::Key>, hashtrie_deep_test::Key> {
  // Prints the bare id, which is why the chain of key 0 and value 7 shows as "fromList [(0,7)]".
  static void showsPrec(int d, const hashtrie_deep_test::Key& k, std::string& out) { platform::showsPrec(d, k.id, out); }
};

template <>
struct platform::NFData<hashtrie_deep_test::Key> {
  static void rnf(const hashtrie_deep_test::Key&) {}
};

namespace hashtrie_deep_test {

using Map = E::HashMap<Key, int>;
using Pairs = std::vector<std::pair<int, int>>;

// Deep enough that one stack frame per level would overflow the small stack many times over.
// The sanitizer build's walks cost several times more (larger frames, stack segments mapped and
// faulted in afresh), so it goes a fifth as deep.
#ifdef PLATFORM_ADDRESS_SANITIZER
constexpr int depth = 20000;
#else
// A path grows by 5 bits a level, so the bottom lies 500,000 bits down, far beyond the 64 bits of
// a hash word. Expectations that involve depth are computed from this constant, so it can be
// changed freely as long as it stays large.
constexpr int depth = 100000;
#endif

template <class V>
E::HashMap<Key, V> chainOver(E::HashMap<Key, V> bottom, int levels = depth) {
  // Builds from the bottom up without recursion: each round puts the trie so far under a new node
  // with bitmap 1, whose single child sits at bit 0. The node wrapped last is the root, and with
  // levels = 0 the bottom comes back unchanged.
  for (int level = 0; level < levels; ++level) bottom = E::HashMap<Key, V>::BitmapIndexed(1, E::Array::singleton(bottom));
  return bottom;
}

// The chain down to the Leaf of key 0 and the value.
Map chain(int value, int levels = depth) { return chainOver(Map::Leaf(0, Key{0}, Lazy<int>(value)), levels); }

// The pairs of a map by a strict fold, sorted by key.
Pairs pairsOf(const Map& m) {
  // The fold's own order for keys that share a hash word depends on insertion, so the pairs are
  // sorted afterwards. Inserting key 1 beside key 0 must give {0,7},{1,1} whichever of them the
  // node holds first.
  Pairs pairs = E::foldlWithKeyP([](Pairs acc, const Key& k, int v) {
    acc.emplace_back(k.id, v);
    return acc;
  }, Pairs(), m);
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

TEST(DeepTrie, QueriesAndInstancesWalkToTheBottom) {
  // The maps are locals of the lambda rather than of the test, so their destruction runs on the
  // small stack as well as the walks.
  runOnSmallStack([] {
    const Map m = chain(7);
    EXPECT_EQ(E::size(m), 1);
    EXPECT_EQ(E::lookup(Key{0}, m)->force(), 7);
    // Key 1 has hash word 0 too, so this lookup goes down the whole chain and fails only at the
    // Leaf, on key equality.
    EXPECT_FALSE(E::member(Key{1}, m));
    EXPECT_EQ(pairsOf(m), (Pairs{{0, 7}}));
    // Starting from 1 instead of 0 shows that the initial value reaches the result: 1 + 7 = 8 in
    // each of the three folds. The two lazy ones get the rest of the fold as a cell that they
    // force themselves.
    EXPECT_EQ(E::foldrP([](int v, int acc) { return acc + v; }, 1, m), 8);
    EXPECT_EQ(E::foldr([](int v, Lazy<int> rest) { return v + rest.force(); }, 1, m), 8);
    EXPECT_EQ(E::foldl([](Lazy<int> acc, int v) { return acc.force() + v; }, 1, m), 8);
    EXPECT_EQ(E::foldMapWithKey([](const Key&, int v) { return platform::Sum<int>{v}; }, m).getSum, 7);
    const auto list = E::toList(m);
    ASSERT_FALSE(list.null());
    EXPECT_EQ(list.head().first.id, 0);
    EXPECT_TRUE(list.tail().null());
    EXPECT_EQ(E::leavesAndCollisions(m).head().kind(), Kind::Leaf);

    const Map copy = chain(7);
    const Map otherValue = chain(8);
    // Holds the same single pair one level higher up. It must compare unequal to m, so equality
    // here depends on the nodes and not just on the pairs they hold.
    const Map shallower = chain(7, depth - 1);
    EXPECT_TRUE(m == copy);
    EXPECT_FALSE(m == otherValue);
    EXPECT_FALSE(m == shallower);
    EXPECT_TRUE(E::equalKeys(m, copy));
    EXPECT_EQ(platform::Ord<Map>::compare(m, otherValue), platform::Ordering::LT);
    EXPECT_EQ(platform::hashWithSalt(3, m), platform::hashWithSalt(3, copy));
    // The salted hash has to take in the value as well: the two chains differ in nothing but 7
    // against 8.
    EXPECT_NE(platform::hashWithSalt(3, m), platform::hashWithSalt(3, otherValue));
    EXPECT_EQ(platform::show(m), "fromList [(0,7)]");
    platform::NFData<Map>::rnf(m);
    EXPECT_TRUE(E::isSubmapOf(m, copy));
    EXPECT_FALSE(E::isSubmapOf(m, otherValue));
    // A Leaf at the root has quite another shape than the chain, yet it is a submap, because the
    // pair is looked for by key and not by position.
    EXPECT_TRUE(E::isSubmapOf(Map::Leaf(0, Key{0}, Lazy<int>(7)), m));

    // A single-child BitmapIndexed node breaks the trie's rules when its child is a Leaf, and only
    // the lowest node of the chain is like that. It lies depth - 1 levels below the root, so the
    // reported path is 5 * 99999 = 499995 bits long at full depth. The ASSERT keeps error() from
    // being asked of a valid result.
    const auto validity = E::Debug::valid(m);
    ASSERT_FALSE(validity.isValid());
    EXPECT_EQ(validity.error().tag(), E::Debug::Error<Key>::Tag::INV5_BitmapIndexed_invalid_single_subtree);
    EXPECT_EQ(validity.path().lengthInBits, 5 * Int{depth - 1});
  });
}

// Each operation on the chain of key 0 bound to 7, its result's pairs, and whether the result
// keeps the chain's depth (a lone Leaf left below single-child nodes moves up to the root).
struct Rebuild {
  const char* operation;
  std::function<Map(const Map&)> apply;
  Pairs pairs;
  // Read off the kind of the result's root alone. It is false both when the map becomes empty, as
  // after delete, and when the surviving Leaf has moved up to the root, as after intersection.
  bool deep;
};

TEST(DeepTrie, OperationsRebuildAtTheBottom) {
  // These helpers are declared before the table because several of its entries capture them by
  // reference and call them later. The plain functions go to the E operations, while the strict S
  // ones are handed lazy cells and force them.
  auto plus = [](int a, int b) { return a + b; };
  auto plusLazy = [](const Lazy<int>& a, const Lazy<int>& b) { return a.force() + b.force(); };
  auto toThree = [](const Maybe<Lazy<int>>&) { return Maybe<Lazy<int>>(Lazy<int>(3)); };
  auto toNothing = [](const Maybe<Lazy<int>>&) { return Maybe<Lazy<int>>(); };
  auto lessOne = [](const Key&, int v) { return Maybe<int>(v - 1); };
  // Expected values follow from the 7 in the chain: insertWith adds 1 to give 8, the unions and
  // intersections with plus give 7 + 7 = 14, and lessOne gives 6. Operations that may drop pairs
  // expect a shallow result even when the pair stays, as "filter keeping" does, whereas those that
  // keep each key expect the chain's depth.
  const std::vector<Rebuild> cases = {
      {"insert over", [](const Map& m) { return E::insert(Key{0}, Lazy<int>(9), m); }, {{0, 9}}, true},
      {"insert beside", [](const Map& m) { return E::insert(Key{1}, Lazy<int>(1), m); }, {{0, 7}, {1, 1}}, true},
      {"insertWith", [&](const Map& m) { return E::insertWith(plus, Key{0}, Lazy<int>(1), m); }, {{0, 8}}, true},
      {"strict insertWith", [&](const Map& m) { return S::insertWith(plusLazy, Key{0}, Lazy<int>(1), m); }, {{0, 8}}, true},
      {"delete", [](const Map& m) { return E::delete_(Key{0}, m); }, {}, false},
      {"adjust", [](const Map& m) { return E::adjust([](int v) { return v + 1; }, Key{0}, m); }, {{0, 8}}, true},
      {"strict adjust", [](const Map& m) { return S::adjust([](const Lazy<int>& v) { return v.force() + 1; }, Key{0}, m); },
       {{0, 8}}, true},
      {"alter to a new value", [&](const Map& m) { return E::alter(toThree, Key{0}, m); }, {{0, 3}}, true},
      {"alter away", [&](const Map& m) { return E::alter(toNothing, Key{0}, m); }, {}, false},
      {"union", [](const Map& m) { return E::union_(m, chain(7)); }, {{0, 7}}, true},
      {"unionWith", [&](const Map& m) { return E::unionWith(plus, m, chain(7)); }, {{0, 14}}, true},
      {"strict unionWith", [&](const Map& m) { return S::unionWith(plusLazy, m, chain(7)); }, {{0, 14}}, true},
      {"intersection", [](const Map& m) { return E::intersection(m, chain(7)); }, {{0, 7}}, false},
      {"intersectionWith", [&](const Map& m) { return E::intersectionWith(plus, m, m); }, {{0, 14}}, false},
      {"strict intersectionWith", [&](const Map& m) { return S::intersectionWith(plusLazy, m, m); }, {{0, 14}}, false},
      {"difference", [](const Map& m) { return E::difference(m, chain(7)); }, {}, false},
      {"filter keeping", [](const Map& m) { return E::filter([](int v) { return v == 7; }, m); }, {{0, 7}}, false},
      {"filter dropping", [](const Map& m) { return E::filter([](int v) { return v != 7; }, m); }, {}, false},
      {"map", [](const Map& m) { return E::map([](int v) { return 2 * v; }, m); }, {{0, 14}}, true},
      {"strict map", [](const Map& m) { return S::map([](const Lazy<int>& v) { return 2 * v.force(); }, m); }, {{0, 14}}, true},
      {"mapMaybe", [](const Map& m) { return E::mapMaybe([](int v) { return Maybe<int>(v + 1); }, m); }, {{0, 8}}, false},
      {"traverseWithKey", [&](const Map& m) { return *E::traverseWithKey(lessOne, m); }, {{0, 6}}, true},
  };
  runOnSmallStack([&] {
    const Map m = chain(7);
    for (const Rebuild& c : cases) {
      SCOPED_TRACE(c.operation);
      // The same m serves each case in turn, so an operation that altered its argument would spoil
      // the expectations of the cases after it.
      const Map result = c.apply(m);
      EXPECT_EQ(pairsOf(result), c.pairs);
      EXPECT_EQ(result.kind() == Kind::BitmapIndexed, c.deep);
    }
    // Deleting the second key again takes the bottom node from two pairs back to one, which none
    // of the table's cases does.
    EXPECT_EQ(pairsOf(E::delete_(Key{1}, E::insert(Key{1}, Lazy<int>(1), m))), (Pairs{{0, 7}}));
  });
}

TEST(DeepTrie, TheLastHandleFreesTheChainLevelByLevel) {
  runOnSmallStack([] {
    Map m = chain(7);
    // Both handles now share one chain. Dropping m must leave it whole, which the lookup through
    // other checks.
    Map other = m;
    m = Map();
    EXPECT_EQ(E::lookup(Key{0}, other)->force(), 7);
    // The last handle goes here, inside the small stack, so the whole chain is released at this
    // point. A destructor that recursed from parent to child would need a frame per level.
    other = Map();
    EXPECT_TRUE(E::null(other));
  });
}

TEST(DeepTrie, SetWalksReachTheBottom) {
  using KeySet = Set::HashSet<Key>;
  runOnSmallStack([] {
    // A set is a map whose values are Unit, so the chain is built as a map and then wrapped. Each
    // call makes fresh nodes, so comparing s with chainSet() cannot be settled by the two sharing
    // a root.
    const auto chainSet = [](int levels = depth) {
      return Set::fromMap(chainOver(E::HashMap<Key, Unit>::Leaf(0, Key{0}, Lazy<Unit>(platform::unit)), levels));
    };
    const KeySet s = chainSet();
    EXPECT_EQ(Set::size(s), 1);
    EXPECT_TRUE(Set::member(Key{0}, s));
    // The new key joins key 0 at the bottom, giving 2. Since s itself is unchanged, deleting key 0
    // from it on the next line leaves nothing.
    EXPECT_EQ(Set::size(Set::insert(Key{1}, s)), 2);
    EXPECT_TRUE(Set::null(Set::delete_(Key{0}, s)));
    EXPECT_TRUE(s == chainSet());
    EXPECT_FALSE(s == chainSet(depth - 1));
    EXPECT_EQ(platform::hashWithSalt(3, s), platform::hashWithSalt(3, chainSet()));
    EXPECT_EQ(platform::show(s), "fromList [0]");
    // The id is 0, so summing ids alone would give 0 whether or not the key was visited. Adding 1
    // per key makes the visit show in the result.
    EXPECT_EQ(Set::foldlP([](int acc, const Key& k) { return acc + k.id + 1; }, 0, s), 1);
    EXPECT_EQ(Set::toList(s).head().id, 0);
    EXPECT_EQ(Set::size(Set::union_(s, chainSet())), 1);
    EXPECT_EQ(Set::size(Set::intersection(s, chainSet())), 1);
    EXPECT_TRUE(Set::null(Set::difference(s, chainSet())));
    EXPECT_TRUE(Set::isSubsetOf(s, chainSet()));
    EXPECT_EQ(Set::size(Set::filter([](const Key& k) { return k.id == 0; }, s)), 1);
    // Mapping changes the key from 0 to 1, so the set is made anew from the new key rather than
    // kept in its old nodes.
    EXPECT_EQ(Set::size(Set::map([](const Key& k) { return Key{k.id + 1}; }, s)), 1);
    platform::NFData<KeySet>::rnf(s);
  });
}

}  // namespace hashtrie_deep_test
