// Ordered maps and sets against std::map and std::set, the size, balance and key order of every
// tree checked after each operation; the laziness of values, the order and stopping of
// traversals, and the records.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <functional>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "MapsTestSupport.hpp"
#include "platform/Either.hpp"
#include "platform/Containers/Map.hpp"
#include "platform/Containers/Set.hpp"
#include "testing/Errors.hpp"

namespace ord_map_test {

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

using IntMapOf = Map<Int, int>;
using Model = std::map<Int, int>;

// ---- The test-only checker ----

// The size of a tree whose stored sizes add up and whose every node is weight-balanced, or -1.
template <class E>
Int checkedSize(const detail::BalancedTree<E>& t) {
  const auto* n = t.node();
  if (!n) return 0;
  const Int l = checkedSize(n->left), r = checkedSize(n->right);
  if (l < 0 || r < 0 || n->size != l + r + 1) return -1;
  if (l + r > 1 && (l > detail::balanceDelta * r || r > detail::balanceDelta * l)) return -1;
  return n->size;
}

// Sizes, balance and strictly ascending keys.
template <class Container, class KeyOfEntry>
bool sound(const Container& c, KeyOfEntry keyOf) {
  if (checkedSize(c.tree()) < 0) return false;
  bool first = true;
  Int previous = 0;
  for (const auto& entry : c) {
    const Int key = keyOf(entry);
    if (!first && !(previous < key)) return false;
    first = false;
    previous = key;
  }
  return true;
}

bool soundMap(const IntMapOf& m) {
  return sound(m, [](const auto& entry) { return entry.first; });
}
bool soundSet(const Set<Int>& s) {
  return sound(s, [](Int x) { return x; });
}

std::vector<Int> keysOf(const Model& model) {
  std::vector<Int> keys;
  for (const auto& entry : model) keys.push_back(entry.first);
  return keys;
}

// ---- Against the model ----

RC_GTEST_PROP(OrdMap, BuildsAndLooksUpLikeTheModel, ()) {
  const auto pairs = drawPairs();
  const Model model = modelOf(pairs);
  const IntMapOf built = ordmap::fromList(pairs);
  RC_ASSERT(soundMap(built));
  RC_ASSERT(modelOf(built) == model);
  RC_ASSERT(ordmap::size(built) == static_cast<Int>(model.size()));
  IntMapOf inserted;
  for (const auto& [k, v] : pairs) {
    inserted = ordmap::insert(k, v, inserted);
    RC_ASSERT(soundMap(inserted));
  }
  RC_ASSERT(modelOf(inserted) == model);
  std::vector<Int> probes{drawKey(), drawKey(), drawKey()};
  for (const auto& pair : pairs) probes.push_back(pair.first);
  for (Int k : probes) {
    const auto found = model.find(k);
    const Maybe<Lazy<int>> value = ordmap::lookup(k, built);
    RC_ASSERT(value.has_value() == (found != model.end()));
    RC_ASSERT(ordmap::member(k, built) == value.has_value());
    if (value) RC_ASSERT(value->force() == found->second);
  }
  std::vector<std::pair<Int, int>> listed;
  for (const auto& [k, v] : ordmap::toList(built)) listed.emplace_back(k, v.force());
  RC_ASSERT((listed == std::vector<std::pair<Int, int>>(model.begin(), model.end())));
}

// Maps of like sizes are intersected by one walk of both, very different ones by splitting.
RC_GTEST_PROP(OrdMap, CombinesLikeTheModel, ()) {
  const Model a = drawModel(), b = drawModel();
  const IntMapOf ma = ordmap::fromList(a), mb = ordmap::fromList(b);
  Model united = a;
  for (const auto& entry : b) united.insert(entry);  // keeps a's value on a shared key
  const IntMapOf u = ordmap::union_(ma, mb);
  RC_ASSERT(soundMap(u));
  RC_ASSERT(modelOf(u) == united);
  Model common, keyed;
  for (const auto& [k, v] : a) {
    if (auto other = b.find(k); other != b.end()) {
      common[k] = v - other->second;
      keyed[k] = static_cast<int>(k % 7) + v * 2 + other->second;
    }
  }
  const IntMapOf i = ordmap::intersectionWith(Combining([](int x, int y) { return x - y; }), ma, mb);
  const IntMapOf ik = ordmap::intersectionWithKey(KeyCombining([](Int k, int x, int y) { return static_cast<int>(k % 7) + x * 2 + y; }), ma, mb);
  RC_ASSERT(soundMap(i));
  RC_ASSERT(soundMap(ik));
  RC_ASSERT(modelOf(i) == common);
  RC_ASSERT(modelOf(ik) == keyed);
}

RC_GTEST_PROP(OrdMap, MapsAndFiltersLikeTheModelInAscendingOrder, ()) {
  const Model model = modelOf(drawPairs());
  const IntMapOf m = ordmap::fromList(model);
  std::vector<Int> asked;
  const IntMapOf even = ordmap::filterWithKey(KeyPredicate([&](Int k, int v) {
    asked.push_back(k);
    return v % 2 == 0;
  }), m);
  RC_ASSERT(asked == keysOf(model));
  asked.clear();
  const IntMapOf halves = ordmap::mapMaybeWithKey(KeyValueToMaybe([&](Int k, int v) -> Maybe<int> {
    asked.push_back(k);
    if (v % 3 == 0) return Nothing;
    return v / 2;
  }), m);
  RC_ASSERT(asked == keysOf(model));
  Model expectedEven, expectedHalves, expectedMapped, expectedPositive;
  for (const auto& [k, v] : model) {
    if (v % 2 == 0) expectedEven[k] = v;
    if (v % 3 != 0) expectedHalves[k] = v / 2;
    expectedMapped[k] = v + static_cast<int>(k % 5);
    if (k > 0) expectedPositive[k] = v;
  }
  RC_ASSERT(soundMap(even) && soundMap(halves));
  RC_ASSERT(modelOf(even) == expectedEven);
  RC_ASSERT(modelOf(halves) == expectedHalves);
  RC_ASSERT(modelOf(ordmap::filter(ValuePredicate([](int v) { return v % 2 == 0; }), m)) == expectedEven);
  RC_ASSERT(modelOf(ordmap::mapMaybe(ValueToMaybe([](int v) { return v % 3 == 0 ? Maybe<int>() : Maybe<int>(v / 2); }), m)) == expectedHalves);
  RC_ASSERT(modelOf(ordmap::filterWithKey(KeyPredicate([](Int k, int) { return k > 0; }), m)) == expectedPositive);
  RC_ASSERT(modelOf(ordmap::mapWithKey(KeyValueFunction([](Int k, int v) { return v + static_cast<int>(k % 5); }), m)) == expectedMapped);
  // Keeping everything returns the map itself.
  RC_ASSERT(ptrEq(ordmap::filter(ValuePredicate([](int) { return true; }), m), m));
}

RC_GTEST_PROP(OrdMap, SplitLookupAndLinkRoundTrip, ()) {
  const Model model = modelOf(drawPairs());
  const IntMapOf m = ordmap::fromList(model);
  const Int key = drawInt(0, 1) == 0 || model.empty() ? drawKey() : model.begin()->first;
  const auto [below, found, above] = ordmap::splitLookup(key, m);
  RC_ASSERT(soundMap(below) && soundMap(above));
  RC_ASSERT(modelOf(below) == Model(model.begin(), model.lower_bound(key)));
  RC_ASSERT(modelOf(above) == Model(model.upper_bound(key), model.end()));
  RC_ASSERT(found.has_value() == model.contains(key));
  if (found) {
    RC_ASSERT(found->force() == model.at(key));
    const IntMapOf relinked = ordmap::link(key, *found, below, above);
    RC_ASSERT(soundMap(relinked));
    RC_ASSERT(modelOf(relinked) == model);
  } else {
    const IntMapOf linked = ordmap::link(key, 77, below, above);
    RC_ASSERT(soundMap(linked));
    RC_ASSERT(modelOf(linked) == modelOf(ordmap::insert(key, 77, m)));
  }
}

// Link and the merge behind filter join trees of any sizes, down to an empty one.
RC_GTEST_PROP(OrdMap, LinkAndMergeBalanceTreesOfVeryDifferentSizes, ()) {
  const Int lowCount = drawInt(0, 1) == 0 ? drawInt(0, 8) : drawInt(0, 3000);
  const Int highCount = drawInt(0, 1) == 0 ? drawInt(0, 8) : drawInt(0, 3000);
  IntMapOf low, high;
  Model model;
  for (Int i = 1; i <= lowCount; ++i) {
    low = ordmap::insert(-i, 1, low);
    model[-i] = 1;
  }
  for (Int i = 1; i <= highCount; ++i) {
    high = ordmap::insert(i, 2, high);
    model[i] = 2;
  }
  const IntMapOf linked = ordmap::link(Int{0}, 0, low, high);
  model[0] = 0;
  RC_ASSERT(soundMap(linked));
  RC_ASSERT(modelOf(linked) == model);
  // Dropping the middle key merges the two sides.
  const IntMapOf merged = ordmap::filterWithKey(KeyPredicate([](Int k, int) { return k != 0; }), linked);
  RC_ASSERT(soundMap(merged));
  RC_ASSERT(ordmap::size(merged) == lowCount + highCount);
}

// Keys whose order is no strict weak order (NaN compares GT both ways) give some map, safely.
TEST(OrdMap, BuildsSafelyUnderAnOrderThatIsNoOrder) {
  const double nan = std::nan("");
  std::vector<std::pair<double, int>> pairs;
  for (int i = 0; i < 300; ++i) pairs.emplace_back(i % 3 == 0 ? nan : static_cast<double>(i % 17), i);
  const Map<double, int> m = ordmap::fromList(pairs);
  EXPECT_GE(ordmap::size(m), 17);
  EXPECT_TRUE(checkedSize(m.tree()) == ordmap::size(m));
  // The sort underneath keeps every element, whatever the comparison answers.
  std::vector<int> elements(1000);
  for (int i = 0; i < 1000; ++i) elements[i] = i;
  unsigned state = 7;
  detail::sortStably(elements, [&state](int, int) { return ((state = state * 1103515245u + 12345u) >> 16) % 2 == 0; });
  std::vector<int> sorted = elements;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(sorted[i], i);
  std::vector<std::pair<int, int>> stable;
  for (int i = 0; i < 100; ++i) stable.emplace_back(i % 7, i);
  detail::sortStably(stable, [](const auto& a, const auto& b) { return a.first < b.first; });
  EXPECT_TRUE(std::is_sorted(stable.begin(), stable.end()));
}

// ---- Traversals ----

TEST(OrdMap, TraverseMaybeWithKeyRunsEffectsInAscendingKeyOrder) {
  const IntMapOf m = ordmap::fromList({std::pair<Int, int>{5, 50}, {-3, 31}, {0, 7}, {9, 90}});
  const auto logged = ordmap::traverseMaybeWithKey([](Int k, int v) {
    return std::pair<List<Int>, Maybe<int>>(List<Int>{k}, v % 2 == 0 ? Maybe<int>(v / 2) : Nothing);
  }, m);
  EXPECT_EQ(logged.first, (List<Int>{-3, 0, 5, 9}));
  EXPECT_EQ(modelOf(logged.second), (Model{{5, 25}, {9, 45}}));
  EXPECT_TRUE(soundMap(logged.second));
  const auto traversed = ordmap::traverseWithKey([](Int k, int v) { return std::pair<List<Int>, int>(List<Int>{k}, v + 1); }, m);
  EXPECT_EQ(traversed.first, (List<Int>{-3, 0, 5, 9}));
  EXPECT_EQ(modelOf(traversed.second), (Model{{-3, 32}, {0, 8}, {5, 51}, {9, 91}}));
}

// After an effect that decides alone, the element function is not called again.
TEST(OrdMap, TraversalsStopAfterADecidingEffect) {
  IntMapOf m;
  for (Int k = 1; k <= 10; ++k) m = ordmap::insert(k, static_cast<int>(k), m);
  std::vector<Int> calls;
  const auto failAtFour = [&](Int k, int v) {
    calls.push_back(k);
    return k == 4 ? Maybe<Maybe<int>>() : Maybe<Maybe<int>>(Maybe<int>(v));
  };
  EXPECT_FALSE(ordmap::traverseMaybeWithKey(failAtFour, m).has_value());
  EXPECT_EQ(calls, (std::vector<Int>{1, 2, 3, 4}));
  calls.clear();
  const auto leftAtSix = [&](Int k, int v) {
    calls.push_back(k);
    return k == 6 ? Either<std::string, int>::left("six") : Either<std::string, int>::right(v);
  };
  const auto result = ordmap::traverseWithKey(leftAtSix, m);
  ASSERT_TRUE(result.isLeft());
  EXPECT_EQ(result.fromLeft(), "six");
  EXPECT_EQ(calls, (std::vector<Int>{1, 2, 3, 4, 5, 6}));
  calls.clear();
  const auto viaRecord = traverse([&](int v) {
    calls.push_back(v);
    return v == 2 ? Maybe<int>() : Maybe<int>(v);
  }, m);
  EXPECT_FALSE(viaRecord.has_value());
  EXPECT_EQ(calls, (std::vector<Int>{1, 2}));
  const auto allJust = ordmap::traverseMaybeWithKey([](Int, int v) { return Maybe<Maybe<int>>(Maybe<int>(v * 10)); }, m);
  ASSERT_TRUE(allJust.has_value());
  EXPECT_EQ(ordmap::size(*allJust), 10);
  EXPECT_TRUE(soundMap(*allJust));
}

// ---- Deferred values ----

TEST(OrdMap, DeferredValuesStayUnforcedThroughMapUnionIntersectionAndSplit) {
  std::vector<std::pair<Int, Lazy<int>>> pairs;
  for (Int k = -20; k <= 20; k += 2) pairs.emplace_back(k, poisoned());
  const IntMapOf m = ordmap::fromList(pairs);
  const IntMapOf other = ordmap::fromList({std::pair<Int, Lazy<int>>{0, poisoned()}, {3, poisoned()}, {40, poisoned()}});
  const IntMapOf mapped = ordmap::map(ValueFunction([](int v) { return v + 1; }), m);
  const IntMapOf keyed = ordmap::mapWithKey(KeyValueFunction([](Int, int) -> int { throw std::runtime_error("f called"); }),
                                            ordmap::replace(Lazy<int>(0), m));
  const IntMapOf united = ordmap::union_(m, other);
  const IntMapOf common = ordmap::intersectionWith(Combining([](int a, int b) { return a + b; }), m, other);
  const auto [below, found, above] = ordmap::splitLookup(Int{0}, united);
  const IntMapOf linked = ordmap::link(Int{1}, poisoned(), below, above);
  for (const IntMapOf* result : {&mapped, &keyed, &united, &common, &below, &above, &linked}) {
    for (const auto& entry : *result) EXPECT_FALSE(entry.second.isEvaluated());
  }
  EXPECT_EQ(ordmap::size(keyed), 21);
  EXPECT_EQ(ordmap::size(united), 23);
  EXPECT_EQ(ordmap::size(common), 1);
  ASSERT_TRUE(found.has_value());
  EXPECT_FALSE(found->isEvaluated());
  EXPECT_EQ(testing_support::errorText([&] { return ordmap::lookup(Int{4}, keyed)->force(); }), "f called");
  EXPECT_EQ(testing_support::errorText([&] { return ordmap::lookup(Int{4}, mapped)->force(); }), "value demanded");
}

// ---- Size ----

TEST(OrdMap, LargeMapsBuildFoldListAndFreeWithoutDeepStacks) {
  constexpr Int n = 400000;  // far beyond what a walk recursing per entry could take on a thread's stack
  std::vector<std::pair<Int, int>> pairs;
  for (Int i = 0; i < n; ++i) pairs.emplace_back((i * 7919) % n, 1);
  const IntMapOf m = ordmap::fromList(pairs);
  EXPECT_EQ(ordmap::size(m), n);
  EXPECT_EQ(foldlP(std::function<Int(Int, int)>([](Int acc, int v) { return acc + v; }), Int{0}, m), n);
  EXPECT_EQ(foldrP(std::function<Int(int, Int)>([](int v, Int acc) { return acc + v; }), Int{0}, m), n);
  Int listed = 0;
  for (const auto& entry : ordmap::toList(m)) listed += entry.second.force();
  EXPECT_EQ(listed, n);
  // A lazy right fold that stops at once.
  EXPECT_EQ(ordmap::foldrWithKey([](Int k, int, const Lazy<Int>&) { return k; }, Int{-1}, m), 0);
  // One that demands every rest nests a call per entry, through deferred values.
  const IntMapOf smaller = ordmap::filterWithKey(KeyPredicate([](Int k, int) { return k < 100000; }), m);
  EXPECT_EQ(ordmap::foldrWithKey([](Int, int v, const Lazy<Int>& rest) { return v + rest.force(); }, Int{0}, smaller), 100000);
  EXPECT_EQ(ordmap::foldlWithKey([](const Lazy<Int>& before, Int, int v) { return before.force() + v; }, Int{0}, smaller), 100000);
  EXPECT_TRUE(checkedSize(m.tree()) == n);
}

RC_GTEST_PROP(OrdSet, BehavesLikeTheModel, ()) {
  std::vector<Int> elements;
  for (const auto& pair : drawPairs()) elements.push_back(pair.first);
  std::set<Int> model;
  Set<Int> s;
  for (Int x : elements) {
    const Maybe<Set<Int>> inserted = ordset::insertIfAbsent(x, s);
    RC_ASSERT(inserted.has_value() == !model.contains(x));
    RC_ASSERT(ordset::member(x, ordset::insert(x, s)));
    if (inserted) {
      RC_ASSERT(soundSet(*inserted));
      s = *inserted;
      model.insert(x);
    }
  }
  RC_ASSERT(std::vector<Int>(s.begin(), s.end()) == std::vector<Int>(model.begin(), model.end()));
  const Set<Int> built = ordset::fromList(elements);
  RC_ASSERT(soundSet(built));
  RC_ASSERT(built == s);
  RC_ASSERT(ordset::size(built) == static_cast<Int>(model.size()));
  const Int probe = drawKey();
  RC_ASSERT(ordset::member(probe, built) == model.contains(probe));
  RC_ASSERT(toVector(ordset::toList(built)) == std::vector<Int>(model.begin(), model.end()));
}

}  // namespace ord_map_test
