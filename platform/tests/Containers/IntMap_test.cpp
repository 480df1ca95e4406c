// Integer maps against std::map, with the Patricia invariants of every trie checked after each
// operation (keys of both signs and keys sharing long prefixes); the node interface, the order
// and stopping of traversals, the laziness of values, and the records.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "MapsTestSupport.hpp"
#include "platform/Either.hpp"
#include "platform/Containers/IntMap.hpp"
#include "testing/Errors.hpp"

namespace int_map_test {

using namespace platform;
using maps_test::Combining;
using maps_test::drawInt;
using maps_test::drawKey;
using maps_test::drawModel;
using maps_test::modelOf;
using maps_test::KeyCombining;
using maps_test::KeyPredicate;
using maps_test::KeyValueFunction;
using maps_test::KeyValueToMaybe;
using maps_test::ValueFunction;
using maps_test::ValuePredicate;
using maps_test::ValueToMaybe;
using maps_test::drawPairs;
using maps_test::poisoned;

using Trie = IntMap<int>;
using Model = std::map<Int, int>;

// ---- The test-only checker ----

// Collects the keys of t into keys; false when a node breaks an invariant of the header: a Nil
// below a Bin, a mask without exactly one bit, a prefix with bits at or below its mask bit, a
// key on the wrong side or off its prefix, a child mask not smaller than its parent's. Returns
// the depth in depth.
bool checkNode(const Trie& t, std::vector<Int>& keys, int& depth) {
  switch (t.kind()) {
    case IntMapKind::Nil:
      return false;
    case IntMapKind::Tip:
      keys.push_back(t.key());
      depth = 1;
      return true;
    case IntMapKind::Bin:
      break;
  }
  const Word p = t.prefix(), m = t.mask();
  if (!std::has_single_bit(m) || (p & (m | (m - 1))) != 0) return false;
  std::vector<Int> left, right;
  int leftDepth = 0, rightDepth = 0;
  if (!checkNode(t.left(), left, leftDepth) || !checkNode(t.right(), right, rightDepth)) return false;
  for (const Trie* child : {&t.left(), &t.right()}) {
    if (child->kind() == IntMapKind::Bin && !(child->mask() < m)) return false;
  }
  for (Int k : left) {
    if (!intmap::matchesPrefix(static_cast<Word>(k), p, m) || (static_cast<Word>(k) & m) != 0) return false;
  }
  for (Int k : right) {
    if (!intmap::matchesPrefix(static_cast<Word>(k), p, m) || (static_cast<Word>(k) & m) == 0) return false;
  }
  keys.insert(keys.end(), left.begin(), left.end());
  keys.insert(keys.end(), right.begin(), right.end());
  depth = 1 + std::max(leftDepth, rightDepth);
  return true;
}

// The invariants, and iteration in strictly ascending signed order.
bool sound(const Trie& t) {
  if (t.kind() == IntMapKind::Nil) return t.begin() == t.end();
  std::vector<Int> keys;
  int depth = 0;
  if (!checkNode(t, keys, depth) || depth > 65) return false;
  std::vector<Int> iterated;
  for (const auto& entry : t) iterated.push_back(entry.first);
  std::sort(keys.begin(), keys.end());
  return std::adjacent_find(iterated.begin(), iterated.end(), [](Int a, Int b) { return a >= b; }) == iterated.end() &&
         iterated == keys;
}

// Same kinds, prefixes, masks and keys throughout (the values are not looked at).
bool sameShape(const Trie& a, const Trie& b) {
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case IntMapKind::Nil:
      return true;
    case IntMapKind::Tip:
      return a.key() == b.key();
    case IntMapKind::Bin:
      break;
  }
  return a.prefix() == b.prefix() && a.mask() == b.mask() && sameShape(a.left(), b.left()) && sameShape(a.right(), b.right());
}

std::vector<Int> keysOf(const Model& model) {
  std::vector<Int> keys;
  for (const auto& entry : model) keys.push_back(entry.first);
  return keys;
}

// ---- Against the model ----

RC_GTEST_PROP(IntMapProps, BuildsAndLooksUpLikeTheModel, ()) {
  const auto pairs = drawPairs();
  const Model model = modelOf(pairs);
  const Trie built = intmap::fromList(pairs);
  RC_ASSERT(sound(built));
  RC_ASSERT(modelOf(built) == model);
  RC_ASSERT(intmap::size(built) == static_cast<Int>(model.size()));
  Trie inserted;
  for (const auto& [k, v] : pairs) {
    inserted = intmap::insert(k, v, inserted);
    RC_ASSERT(sound(inserted));
  }
  // The shape of a trie is fixed by its keys.
  RC_ASSERT(sameShape(inserted, built));
  RC_ASSERT(modelOf(inserted) == model);
  std::vector<Int> probes{drawKey(), drawKey(), drawKey()};
  for (const auto& pair : pairs) probes.push_back(pair.first);
  for (Int k : probes) {
    const auto found = model.find(k);
    const Maybe<Lazy<int>> value = intmap::lookup(k, built);
    RC_ASSERT(value.has_value() == (found != model.end()));
    RC_ASSERT(intmap::member(k, built) == value.has_value());
    if (value) RC_ASSERT(value->force() == found->second);
  }
  std::vector<std::pair<Int, int>> listed;
  for (const auto& [k, v] : intmap::toList(built)) listed.emplace_back(k, v.force());
  RC_ASSERT((listed == std::vector<std::pair<Int, int>>(model.begin(), model.end())));
}

RC_GTEST_PROP(IntMapProps, CombinesLikeTheModel, ()) {
  const Model a = drawModel(), b = drawModel();
  const Trie ta = intmap::fromList(a), tb = intmap::fromList(b);
  Model united = a;
  for (const auto& entry : b) united.insert(entry);  // keeps a's value on a shared key
  const Trie u = intmap::union_(ta, tb);
  RC_ASSERT(sound(u));
  RC_ASSERT(modelOf(u) == united);
  RC_ASSERT(sameShape(u, intmap::fromList(united)));
  Model common, keyed;
  for (const auto& [k, v] : a) {
    if (auto other = b.find(k); other != b.end()) {
      common[k] = v - other->second;
      keyed[k] = static_cast<int>(k % 7) + v * 2 + other->second;
    }
  }
  const Trie i = intmap::intersectionWith(Combining([](int x, int y) { return x - y; }), ta, tb);
  const Trie ik = intmap::intersectionWithKey(KeyCombining([](Int k, int x, int y) { return static_cast<int>(k % 7) + x * 2 + y; }), ta, tb);
  RC_ASSERT(sound(i) && sound(ik));
  RC_ASSERT(modelOf(i) == common);
  RC_ASSERT(modelOf(ik) == keyed);
  RC_ASSERT(ptrEq(intmap::union_(ta, Trie()), ta));
  RC_ASSERT(ptrEq(intmap::union_(ta, ta), ta));
}

RC_GTEST_PROP(IntMapProps, MapsAndFiltersLikeTheModelInAscendingOrder, ()) {
  const Model model = modelOf(drawPairs());
  const Trie t = intmap::fromList(model);
  std::vector<Int> asked;
  const Trie even = intmap::filterWithKey(KeyPredicate([&](Int k, int v) {
    asked.push_back(k);
    return v % 2 == 0;
  }), t);
  RC_ASSERT(asked == keysOf(model));
  asked.clear();
  const Trie halves = intmap::mapMaybeWithKey(KeyValueToMaybe([&](Int k, int v) -> Maybe<int> {
    asked.push_back(k);
    if (v % 3 == 0) return Nothing;
    return v / 2;
  }), t);
  RC_ASSERT(asked == keysOf(model));
  Model expectedEven, expectedHalves, expectedMapped;
  for (const auto& [k, v] : model) {
    if (v % 2 == 0) expectedEven[k] = v;
    if (v % 3 != 0) expectedHalves[k] = v / 2;
    expectedMapped[k] = v + static_cast<int>(k % 5);
  }
  RC_ASSERT(sound(even) && sound(halves));
  RC_ASSERT(modelOf(even) == expectedEven);
  RC_ASSERT(modelOf(halves) == expectedHalves);
  RC_ASSERT(modelOf(intmap::filter(ValuePredicate([](int v) { return v % 2 == 0; }), t)) == expectedEven);
  RC_ASSERT(modelOf(intmap::mapMaybe(ValueToMaybe([](int v) { return v % 3 == 0 ? Maybe<int>() : Maybe<int>(v / 2); }), t)) == expectedHalves);
  const Trie mapped = intmap::mapWithKey(KeyValueFunction([](Int k, int v) { return v + static_cast<int>(k % 5); }), t);
  RC_ASSERT(sameShape(mapped, t));
  RC_ASSERT(modelOf(mapped) == expectedMapped);
  RC_ASSERT(ptrEq(intmap::filter(ValuePredicate([](int) { return true; }), t), t));
}

RC_GTEST_PROP(IntMapProps, SplitLookupAndLinkRoundTrip, ()) {
  const Model model = modelOf(drawPairs());
  const Trie t = intmap::fromList(model);
  const int choice = drawInt(0, 3);
  const Int key = choice == 0 ? drawKey() : choice == 1 && !model.empty() ? model.begin()->first : choice - 3;
  const auto [below, found, above] = intmap::splitLookup(key, t);
  RC_ASSERT(sound(below) && sound(above));
  RC_ASSERT(modelOf(below) == Model(model.begin(), model.lower_bound(key)));
  RC_ASSERT(modelOf(above) == Model(model.upper_bound(key), model.end()));
  RC_ASSERT(found.has_value() == model.contains(key));
  // The pieces put back together give the trie itself, node for node.
  Trie whole = intmap::union_(below, above);
  if (found) whole = intmap::insert(key, *found, whole);
  RC_ASSERT(sameShape(whole, t));
  // Linking the two halves of a Bin gives that Bin back.
  if (t.kind() == IntMapKind::Bin) {
    const auto prefixOrKey = [](const Trie& x) { return x.kind() == IntMapKind::Bin ? x.prefix() : static_cast<Word>(x.key()); };
    const Trie relinked = intmap::link(prefixOrKey(t.left()), t.left(), prefixOrKey(t.right()), t.right());
    RC_ASSERT(sameShape(relinked, t));
    RC_ASSERT(relinked.prefix() == t.prefix() && relinked.mask() == t.mask());
  }
}

// ---- The node interface ----

TEST(IntMapNodes, TheSignMaskSplitsNegativeFromNonNegativeKeysAtTheRoot) {
  const Trie t = intmap::fromList({std::pair<Int, int>{-1, 1}, {1, 2}, {-7, 3}, {6, 4}});
  ASSERT_EQ(t.kind(), IntMapKind::Bin);
  EXPECT_EQ(t.mask(), intmap::signMask);
  EXPECT_EQ(t.prefix(), Word{0});
  EXPECT_EQ(modelOf(t.left()), (Model{{1, 2}, {6, 4}}));
  EXPECT_EQ(modelOf(t.right()), (Model{{-7, 3}, {-1, 1}}));
  EXPECT_EQ(keysOf(modelOf(t)), (std::vector<Int>{-7, -1, 1, 6}));
  std::vector<Int> iterated;
  for (const auto& entry : t) iterated.push_back(entry.first);
  EXPECT_EQ(iterated, (std::vector<Int>{-7, -1, 1, 6}));
}

TEST(IntMapNodes, BuiltByHandTheyKeepTheInvariants) {
  const Trie two = Trie::Tip(2, 20), three = Trie::Tip(3, 30), eight = Trie::Tip(8, 80);
  const Trie low = Trie::Bin(2, 1, two, three);
  const Trie whole = Trie::Bin(0, 8, low, eight);
  EXPECT_TRUE(sound(whole));
  EXPECT_EQ(modelOf(whole), (Model{{2, 20}, {3, 30}, {8, 80}}));
  EXPECT_TRUE(sameShape(whole, intmap::fromList({std::pair<Int, int>{8, 0}, {3, 0}, {2, 0}})));
  EXPECT_EQ(intmap::lookup(3, whole)->force(), 30);
  const auto raises = [](auto build) { return testing_support::errorText(build); };
  EXPECT_EQ(raises([&] { Trie::Bin(0, 6, two, eight); }), "platform.IntMap.Bin: the mask must have exactly one bit set");
  EXPECT_EQ(raises([&] { Trie::Bin(0, 0, two, eight); }), "platform.IntMap.Bin: the mask must have exactly one bit set");
  EXPECT_EQ(raises([&] { Trie::Bin(3, 1, two, three); }),
            "platform.IntMap.Bin: the prefix must have the mask bit and every lower bit clear");
  const std::string misplaced =
      "platform.IntMap.Bin: each subtree must be a Tip or a Bin of a smaller mask whose key or prefix matches the prefix, "
      "with the mask bit clear on the left and set on the right";
  EXPECT_EQ(raises([&] { Trie::Bin(0, 8, eight, low); }), misplaced);       // sides swapped
  EXPECT_EQ(raises([&] { Trie::Bin(16, 8, low, eight); }), misplaced);      // off the prefix
  EXPECT_EQ(raises([&] { Trie::Bin(0, 1, low, three); }), misplaced);       // child mask not smaller
  EXPECT_EQ(raises([&] { Trie::Bin(0, 8, Trie::Nil(), eight); }), misplaced);  // a Nil child
  EXPECT_EQ(raises([&] { return two.mask(); }), "platform.IntMap.mask: the node has no such field");
  EXPECT_EQ(raises([&] { return low.key(); }), "platform.IntMap.key: the node has no such field");
  EXPECT_EQ(raises([&] { return Trie().left(); }), "platform.IntMap.left: the node has no such field");
  EXPECT_EQ(raises([&] { return intmap::link(Word{5}, two, Word{5}, three); }), "platform.IntMap.link: the two prefixes must differ");
  EXPECT_TRUE(sameShape(intmap::link(Word{8}, eight, Word{2}, low), whole));
  EXPECT_EQ(static_cast<int>(IntMapKind::Bin), 1);
  EXPECT_EQ(static_cast<int>(IntMapKind::Nil), 3);
}

// ---- Traversals ----

TEST(IntMapTraversals, RunEffectsInAscendingSignedKeyOrder) {
  const Trie t = intmap::fromList({std::pair<Int, int>{7, 70}, {0, 1}, {-1, 10}, {-5, 50}});
  const auto logged = intmap::traverseMaybeWithKey([](Int k, int v) {
    return std::pair<List<Int>, Maybe<int>>(List<Int>{k}, v % 20 == 10 ? Maybe<int>(v) : Nothing);
  }, t);
  EXPECT_EQ(logged.first, (List<Int>{-5, -1, 0, 7}));
  EXPECT_EQ(modelOf(logged.second), (Model{{-5, 50}, {-1, 10}, {7, 70}}));
  EXPECT_TRUE(sound(logged.second));
  const auto nothingKept = intmap::traverseMaybeWithKey([](Int, int) { return Maybe<Maybe<int>>(Maybe<int>()); }, t);
  ASSERT_TRUE(nothingKept.has_value());
  EXPECT_EQ(nothingKept->kind(), IntMapKind::Nil);
  const auto traversed = intmap::traverseWithKey([](Int k, int v) { return std::pair<List<Int>, int>(List<Int>{k}, v + 1); }, t);
  EXPECT_EQ(traversed.first, (List<Int>{-5, -1, 0, 7}));
  EXPECT_TRUE(sameShape(traversed.second, t));
  EXPECT_EQ(modelOf(traversed.second), (Model{{-5, 51}, {-1, 11}, {0, 2}, {7, 71}}));
  EXPECT_EQ(intmap::foldMapWithKey([](Int k, int) { return List<Int>{k}; }, t), (List<Int>{-5, -1, 0, 7}));
  EXPECT_EQ(intmap::foldrWithKey([](Int k, int, const Lazy<List<Int>>& rest) { return List<Int>::cons(k, rest); }, List<Int>(), t),
            (List<Int>{-5, -1, 0, 7}));
  EXPECT_EQ(intmap::foldlWithKey([](const Lazy<List<Int>>& before, Int k, int) { return List<Int>::cons(k, before); }, List<Int>(), t),
            (List<Int>{7, 0, -1, -5}));
}

TEST(IntMapTraversals, StopAfterADecidingEffect) {
  Trie t;
  for (Int k = -5; k <= 5; ++k) t = intmap::insert(k, static_cast<int>(k), t);
  std::vector<Int> calls;
  const auto failAtZero = [&](Int k, int v) {
    calls.push_back(k);
    return k == 0 ? Maybe<Maybe<int>>() : Maybe<Maybe<int>>(Maybe<int>(v));
  };
  EXPECT_FALSE(intmap::traverseMaybeWithKey(failAtZero, t).has_value());
  EXPECT_EQ(calls, (std::vector<Int>{-5, -4, -3, -2, -1, 0}));
  calls.clear();
  const auto leftAtMinusTwo = [&](Int k, int v) {
    calls.push_back(k);
    return k == -2 ? Either<Int, int>::left(k) : Either<Int, int>::right(v);
  };
  const auto result = intmap::traverseWithKey(leftAtMinusTwo, t);
  ASSERT_TRUE(result.isLeft());
  EXPECT_EQ(result.fromLeft(), -2);
  EXPECT_EQ(calls, (std::vector<Int>{-5, -4, -3, -2}));
}

// ---- Deferred values ----

TEST(IntMapLaziness, DeferredValuesStayUnforcedThroughMapUnionIntersectionAndSplit) {
  std::vector<std::pair<Int, Lazy<int>>> pairs;
  for (Int k = -20; k <= 20; k += 2) pairs.emplace_back(k, poisoned());
  const Trie t = intmap::fromList(pairs);
  const Trie other = intmap::fromList({std::pair<Int, Lazy<int>>{0, poisoned()}, {3, poisoned()}, {40, poisoned()}});
  const Trie mapped = intmap::map(ValueFunction([](int v) { return v + 1; }), t);
  const Trie keyed = intmap::mapWithKey(KeyValueFunction([](Int, int) -> int { throw std::runtime_error("f called"); }), intmap::replace(Lazy<int>(0), t));
  const Trie united = intmap::union_(t, other);
  const Trie common = intmap::intersectionWithKey(KeyCombining([](Int, int a, int b) { return a + b; }), t, other);
  const auto [below, found, above] = intmap::splitLookup(0, united);
  for (const Trie* result : {&mapped, &keyed, &united, &common, &below, &above}) {
    for (const auto& entry : *result) EXPECT_FALSE(entry.second.isEvaluated());
  }
  EXPECT_EQ(intmap::size(united), 23);
  EXPECT_EQ(intmap::size(common), 1);
  ASSERT_TRUE(found.has_value());
  EXPECT_FALSE(found->isEvaluated());
  EXPECT_EQ(testing_support::errorText([&] { return intmap::lookup(-4, keyed)->force(); }), "f called");
  EXPECT_EQ(testing_support::errorText([&] { return intmap::lookup(-4, mapped)->force(); }), "value demanded");
}

// ---- Size ----

TEST(IntMapSize, LargeTriesStayShallowAndFoldListAndFreeWithoutDeepStacks) {
  constexpr Int n = 400000;  // far beyond what a walk recursing per entry could take on a thread's stack
  std::vector<std::pair<Int, int>> pairs;
  for (Int i = 0; i < n; ++i) pairs.emplace_back(static_cast<Int>(static_cast<Word>(i) * 0x9E3779B97F4A7C15ULL), 1);
  const Trie t = intmap::fromList(pairs);
  EXPECT_EQ(intmap::size(t), n);
  EXPECT_EQ(foldlP(std::function<Int(Int, int)>([](Int acc, int v) { return acc + v; }), Int{0}, t), n);
  EXPECT_EQ(foldrP(std::function<Int(int, Int)>([](int v, Int acc) { return acc + v; }), Int{0}, t), n);
  Int listed = 0, previous = INT64_MIN;
  bool ascending = true;
  for (const auto& entry : intmap::toList(t)) {
    ascending = ascending && entry.first >= previous;
    previous = entry.first;
    listed += entry.second.force();
  }
  EXPECT_TRUE(ascending);
  EXPECT_EQ(listed, n);
  // A chain of keys each sharing all but its lowest set bit with the next reaches the 64-level bound.
  Trie chain;
  for (int bit = 0; bit < 64; ++bit) chain = intmap::insert(static_cast<Int>(Word{1} << bit), bit, chain);
  chain = intmap::insert(0, -1, chain);
  EXPECT_TRUE(sound(chain));
  EXPECT_EQ(intmap::size(chain), 65);
}

}  // namespace int_map_test
