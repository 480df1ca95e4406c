// Filtering hash trie maps: every method against a std::map model under a weak hash (collisions,
// Full nodes and deep paths), every result checked by the trie's validator; hand-built tries for
// each way the rebuild collapses a node; the list applicative's independent maps.
#include "Sievable.hpp"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Daru/VovoRuz/Ezurezez/Debug.hpp"
#include "Models.hpp"

namespace sievable_test::hash_maps_test {

// A key with few distinct hash words, sharing low fragments or differing only in the top bits.
struct Weak {
  int value;
  friend bool operator==(Weak, Weak) = default;
};

// A key whose hash word is given: keys are equal when their ids are.
struct Hashed {
  int id;
  // Has to be the same for equal ids within one map, since equality ignores it: two copies of an
  // id under different hashes would be looked for along different paths.
  platform::Word hash;
  friend bool operator==(const Hashed& a, const Hashed& b) { return a.id == b.id; }
};

}  // namespace sievable_test::hash_maps_test

template <>
struct platform::Hashable<sievable_test::hash_maps_test::Weak>
    : platform::HashableDefaults<platform::Hashable<sievable_test::hash_maps_test::Weak>, sievable_test::hash_maps_test::Weak> {
  // The salt is ignored, so the hash depends on the key alone. The low part runs over 0 to 39 and
  // the top part over 0 to 4, giving 200 words: key 7 hashes to (2 << 60) | 1, keys 0 to 4 agree
  // in every bit below 60, and keys 0 and 200 collide fully. A negative key wraps to a large
  // unsigned word and is reduced in the same way.
  static Int hashWithSalt(Int, const sievable_test::hash_maps_test::Weak& k) {
    const Word u = static_cast<Word>(k.value);
    return static_cast<Int>(((u % 5) << 60) | ((u / 5) % 40));
  }
};

template <>
struct platform::Hashable<sievable_test::hash_maps_test::Hashed>
    : platform::HashableDefaults<platform::Hashable<sievable_test::hash_maps_test::Hashed>, sievable_test::hash_maps_test::Hashed> {
  static Int hashWithSalt(Int, const sievable_test::hash_maps_test::Hashed& k) { return static_cast<Int>(k.hash); }
};

namespace sievable_test::hash_maps_test {

namespace Trie = Daru::VovoRuz::Ezurezez;
using platform::Word;
using Model = std::map<int, int>;

template <class K, class V>
void assertValid(const Trie::HashMap<K, V>& m) {
  RC_ASSERT(Trie::Debug::valid(m).isValid());
}

// The entries of a map under Weak keys, each found again by lookup.
template <class V>
std::map<int, V> entries(const Trie::HashMap<Weak, V>& m) {
  assertValid(m);
  std::map<int, V> out;
  for (const auto& [key, value] : Trie::toList(m)) {
    out.emplace(key.value, value.force());
    // toList walks the nodes while lookupH follows the hash, so an entry left in the wrong place
    // by a rebuild would be listed but not found.
    const platform::Lazy<V>* found = Trie::lookupH(key, m);
    RC_ASSERT(found != nullptr);
    RC_ASSERT(found->force() == value.force());
  }
  RC_ASSERT(static_cast<std::size_t>(Trie::size(m)) == out.size());
  return out;
}

// The keys in trie order, each followed by ";".
std::string trieOrder(const Trie::HashMap<Weak, int>& m) {
  std::string log;
  for (const Weak& k : Trie::keys(m)) log += std::to_string(k.value) + ";";
  return log;
}

RC_GTEST_PROP(HashMapSievable, AgreesWithTheModelUnderAWeakHash, (const std::vector<std::pair<int, int>>& pairs)) {
  Model model;
  std::vector<std::pair<Weak, int>> keyed;
  for (const auto& [key, value] : pairs) {
    // A repeated key keeps its last value here, so fromList must resolve duplicates the same way
    // for the comparisons to hold.
    model[key] = value;
    keyed.emplace_back(Weak{key}, value);
  }
  const Trie::HashMap<Weak, int> m = Trie::fromList(keyed);
  // 6 becomes 3 and 7 is dropped; 0 gives a present 0, which must not be taken for a missing
  // value.
  const auto halveEven = [](int v) { return v % 2 == 0 ? Maybe<int>(v / 2) : Nothing; };
  const auto byThree = [](const Weak& k, int) { return k.value % 3 == 0; };
  Model halves, byThreeModel, positive;
  std::vector<std::pair<Weak, Maybe<int>>> maybes;
  for (const auto& [key, value] : model) {
    if (value % 2 == 0) halves.emplace(key, value / 2);
    if (key % 3 == 0) byThreeModel.emplace(key, value);
    if (value > 0) positive.emplace(key, value);
    // Every key of the model is entered, odd values as `Nothing`, so catMaybes has to do the
    // dropping that mapMaybe does in one step.
    maybes.emplace_back(Weak{key}, halveEven(value));
  }
  RC_ASSERT(entries(Sievable::mapMaybe(halveEven, m)) == halves);
  RC_ASSERT(entries(Sievable::catMaybes(Trie::fromList(maybes))) == halves);
  RC_ASSERT(entries(Sievable::filter([](int v) { return v > 0; }, m)) == positive);
  RC_ASSERT(entries(Sievable::ifilter(byThree, m)) == byThreeModel);
  RC_ASSERT(entries(Sievable::imapMaybe([&](const Weak& k, int v) { return byThree(k, v) ? Maybe<int>(v) : Nothing; }, m)) ==
            byThreeModel);

  // The effects run in trie order; the indexed forms see the key of each value.
  const std::string order = trieOrder(m);
  const auto logKey = [](const Weak& k, int v) { return Logged<Maybe<int>>{std::to_string(k.value) + ";", k.value % 3 == 0 ? Maybe<int>(v) : Nothing}; };
  const auto logValue = [](int v) { return Logged<Maybe<int>>{std::to_string(v) + ";", v % 2 == 0 ? Maybe<int>(v / 2) : Nothing}; };
  std::string values;
  // The expected log is built from the key order and the model and covers dropped values too,
  // because an element is logged whether or not it is kept.
  for (const Weak& k : Trie::keys(m)) values += std::to_string(model.at(k.value)) + ";";
  const auto withered = Sievable::wither(logValue, m);
  RC_ASSERT(withered.first == values);
  RC_ASSERT(entries(withered.second) == halves);
  RC_ASSERT(Sievable::witherM(logValue, m) == withered);
  const auto filtered = Sievable::filterA([](int v) { return Logged<bool>{std::to_string(v) + ";", v > 0}; }, m);
  RC_ASSERT(filtered.first == values);
  RC_ASSERT(entries(filtered.second) == positive);
  const auto indexed = Sievable::iwither(logKey, m);
  RC_ASSERT(indexed.first == order);
  RC_ASSERT(entries(indexed.second) == byThreeModel);
  RC_ASSERT(Sievable::iwitherM(logKey, m) == indexed);
  const auto indexedFilter = Sievable::ifilterA([](const Weak& k, int) { return Logged<bool>{std::to_string(k.value) + ";", k.value % 3 == 0}; }, m);
  RC_ASSERT(indexedFilter.first == order);
  RC_ASSERT(entries(indexedFilter.second) == byThreeModel);
}

// ---------------------------------------------------------------------------------------------
// Hand-built tries: keys whose hash is the given word, values Just id or Nothing.

using Node = Trie::HashMap<Hashed, Maybe<int>>;

// The value's presence carries the verdict: catMaybes keeps the leaf with the value `id` when
// `kept` is set and removes it otherwise.
Node leaf(int id, Word hash, bool kept) {
  return Node::Leaf(hash, Hashed{id, hash}, platform::Lazy<Maybe<int>>(kept ? Maybe<int>(id) : Nothing));
}

// The bitmap needs one set bit per child, and the children must stand in ascending bit order:
// 0b1100000 takes two, for fragments 5 and 6. Nothing is checked here; `pruned` validates the
// finished trie.
Node inner(Word bitmap, const std::vector<Node>& children) {
  return Node::BitmapIndexed(bitmap, Trie::Array::fromList(Int(children.size()), platform::fromVector(children)));
}

Node collision(Word hash, const std::vector<std::pair<int, bool>>& pairs) {
  std::vector<Node::Pair> stored;
  for (const auto& [id, kept] : pairs) stored.push_back(Trie::L(Hashed{id, hash}, platform::Lazy<Maybe<int>>(kept ? Maybe<int>(id) : Nothing)));
  return Node::Collision(hash, Trie::Array::fromList(Int(stored.size()), platform::fromVector(stored)));
}

// Validates the input as well as the result, so a wrongly hand-built trie is reported as such and
// not blamed on the filtering.
Trie::HashMap<Hashed, int> pruned(const Node& m) {
  const Trie::HashMap<Hashed, int> result = Sievable::catMaybes(m);
  EXPECT_TRUE(Trie::Debug::valid(m).isValid());
  EXPECT_TRUE(Trie::Debug::valid(result).isValid());
  return result;
}

std::vector<int> idsInOrder(const Trie::HashMap<Hashed, int>& m) {
  std::vector<int> ids;
  for (const Hashed& k : Trie::keys(m)) ids.push_back(k.id);
  return ids;
}

TEST(HashMapPruning, EmptiedNodesDisappearUpToTheRoot) {
  EXPECT_EQ(Sievable::catMaybes(Node()).kind(), Trie::Kind::Empty);
  // Fragments 0 and 1 at the root; below fragment 0, the hashes 0 and 32 (fragments 0 and 1).
  const Node deep = inner(0b11, {inner(0b11, {leaf(0, 0, false), leaf(32, 32, false)}), leaf(1, 1, false)});
  EXPECT_EQ(pruned(deep).kind(), Trie::Kind::Empty);
  // A child emptied entirely has its bit cleared: the root keeps fragments 1 and 2 only.
  const Node partly = inner(0b111, {inner(0b11, {leaf(0, 0, false), leaf(32, 32, false)}), leaf(1, 1, true), leaf(2, 2, true)});
  const auto kept = pruned(partly);
  ASSERT_EQ(kept.kind(), Trie::Kind::BitmapIndexed);
  EXPECT_EQ(kept.bitmap(), Word{0b110});
  EXPECT_EQ(idsInOrder(kept), (std::vector<int>{1, 2}));
}

TEST(HashMapPruning, ALoneLeafOrCollisionTakesItsParentsPlace) {
  // The leaf of hash 32 is lifted twice, to the root.
  const Node deep = inner(0b11, {inner(0b11, {leaf(0, 0, false), leaf(32, 32, true)}), leaf(1, 1, false)});
  const auto lifted = pruned(deep);
  ASSERT_EQ(lifted.kind(), Trie::Kind::Leaf);
  // The lifted leaf still has its full hash of 32. A leaf stores the whole word and not a
  // position, so it can stand at any depth.
  EXPECT_EQ(lifted.hash(), Word{32});
  EXPECT_EQ(lifted.pair().value.force(), 32);

  // Bits 5 and 6 are set for the hashes 5 and 6. Once leaf 6 is dropped the collision is the only
  // child, and as its pairs share one full hash it can move up like a leaf.
  const Node withCollision = inner(0b1100000, {collision(5, {{50, true}, {51, true}}), leaf(6, 6, false)});
  const auto collisionLifted = pruned(withCollision);
  ASSERT_EQ(collisionLifted.kind(), Trie::Kind::Collision);
  EXPECT_EQ(idsInOrder(collisionLifted), (std::vector<int>{50, 51}));
}

TEST(HashMapPruning, ALoneInnerChildStaysBelowAOneChildBitmapIndexed) {
  const Node deep = inner(0b11, {inner(0b11, {leaf(0, 0, true), leaf(32, 32, true)}), leaf(1, 1, false)});
  const auto kept = pruned(deep);
  ASSERT_EQ(kept.kind(), Trie::Kind::BitmapIndexed);
  // A bitmap node is tied to its depth: the child's bits stand for the second fragment, by which 0
  // and 32 differ. Lifted to the root they would be read as first fragments, where both hashes
  // have 0, and 32 would no longer be found.
  EXPECT_EQ(kept.bitmap(), Word{0b1});
  const auto child = Trie::Array::index(kept.children(), 0);
  ASSERT_EQ(child.kind(), Trie::Kind::BitmapIndexed);
  EXPECT_EQ(child.bitmap(), Word{0b11});
}

TEST(HashMapPruning, AFullNodeLosingAChildBecomesBitmapIndexed) {
  const auto full = [](int dropped) {
    std::vector<Node> children;
    for (int f = 0; f < 32; ++f) children.push_back(leaf(f, Word(f), f != dropped));
    return Node::Full(Trie::Array::fromList(32, platform::fromVector(children)));
  };
  const auto allKept = pruned(full(-1));
  EXPECT_EQ(allKept.kind(), Trie::Kind::Full);
  EXPECT_EQ(Trie::size(allKept), 32);
  const auto oneLost = pruned(full(7));
  ASSERT_EQ(oneLost.kind(), Trie::Kind::BitmapIndexed);
  // The mask has 32 ones, one for each child, with bit 7 cleared for the lost leaf; its 31 set
  // bits match the 31 children left.
  EXPECT_EQ(oneLost.bitmap(), Word{0xffffffff} & ~(Word{1} << 7));
  EXPECT_EQ(Trie::Array::length(oneLost.children()), 31);
}

TEST(HashMapPruning, ACollisionKeepsItsPairsInOrderOrBecomesALeaf) {
  const auto both = pruned(collision(9, {{1, true}, {2, true}}));
  ASSERT_EQ(both.kind(), Trie::Kind::Collision);
  EXPECT_EQ(idsInOrder(both), (std::vector<int>{1, 2}));
  // A collision needs at least two pairs, so a single survivor becomes a leaf under the shared
  // hash 9, and with no survivors the node is Empty.
  const auto one = pruned(collision(9, {{1, false}, {2, true}}));
  ASSERT_EQ(one.kind(), Trie::Kind::Leaf);
  EXPECT_EQ(one.hash(), Word{9});
  EXPECT_EQ(one.pair().key.id, 2);
  const auto two = pruned(collision(9, {{1, true}, {2, false}, {3, true}}));
  ASSERT_EQ(two.kind(), Trie::Kind::Collision);
  EXPECT_EQ(idsInOrder(two), (std::vector<int>{1, 3}));
  EXPECT_EQ(pruned(collision(9, {{1, false}, {2, false}})).kind(), Trie::Kind::Empty);
}

// Each combination of outcomes is a map of its own: no node of one is a node of another.
TEST(HashMapSievable, TheListApplicativeGivesIndependentMaps) {
  std::vector<std::pair<Weak, int>> keyed;
  // Under the weak hash these keys fall into three root fragments: 0 to 4, 5 to 9, and 10 with 11.
  // The root therefore has the children compared below.
  for (int k = 0; k < 12; ++k) keyed.emplace_back(Weak{k}, k);
  const Trie::HashMap<Weak, int> m = Trie::fromList(keyed);
  // Only the values 0 and 1 have two outcomes, the other ten have one, so the applicative gives 2
  // * 2 = 4 maps.
  const auto keepOrDropSmall = [](int v) { return v < 2 ? List<Maybe<int>>{Maybe<int>(v), Nothing} : List<Maybe<int>>{Maybe<int>(v)}; };
  const auto keyed2 = [&](const Weak&, int v) { return keepOrDropSmall(v); };
  for (const auto& outcomes : {Sievable::wither(keepOrDropSmall, m), Sievable::iwither(keyed2, m)}) {
    ASSERT_EQ(platform::length(outcomes), 4);
    std::vector<Trie::HashMap<Weak, int>> maps(outcomes.begin(), outcomes.end());
    for (std::size_t i = 0; i < maps.size(); ++i) {
      EXPECT_TRUE(Trie::Debug::valid(maps[i]).isValid());
      // Map 0 keeps both small values, map 3 loses both, and maps 1 and 2 lose one each: sizes 12,
      // 11, 11 and 10.
      EXPECT_EQ(Trie::size(maps[i]), 12 - Int(i == 0 ? 0 : i == 3 ? 2 : 1));
      for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(ptrEq(maps[i], maps[j]));
    }
    // The first outcome keeps every pair: its root's children are new nodes too.
    const auto original = m.children();
    const auto rebuilt = maps[0].children();
    ASSERT_EQ(Trie::Array::length(rebuilt), Trie::Array::length(original));
    for (Int i = 0; i < Trie::Array::length(rebuilt); ++i) {
      EXPECT_FALSE(ptrEq(Trie::Array::index(rebuilt, i), Trie::Array::index(original, i)));
      // Map 1 has lost just one of the keys 0 and 1, and its first child still holds the rest of 0
      // to 4, so it too has three children and index i stays in range.
      EXPECT_FALSE(ptrEq(Trie::Array::index(rebuilt, i), Trie::Array::index(maps[1].children(), i)));
    }
  }
}

}  // namespace sievable_test::hash_maps_test
