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

#include "Containers/KeyedMapSuite.hpp"
#include "MapsTestSupport.hpp"
#include "platform/Either.hpp"
#include "platform/Containers/Map.hpp"
#include "platform/Containers/Set.hpp"
#include "testing/Errors.hpp"

namespace ord_map_test {

using namespace platform;
using maps_test::drawInt;
using maps_test::drawKey;
using maps_test::modelOf;
using maps_test::KeyPredicate;
using maps_test::drawPairs;
using maps_test::poisoned;

using OrderedMap = Map<Int, int>;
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

bool soundMap(const OrderedMap& m) {
  return sound(m, [](const auto& entry) { return entry.first; });
}
bool soundSet(const Set<Int>& s) {
  return sound(s, [](Int x) { return x; });
}

// The operations and checks of the cases shared with the integer map (KeyedMapSuite.hpp).
struct OrderedMapOps {
  using Map = OrderedMap;
  KEYED_MAP_SUITE_OPERATIONS(ordmap)
  static bool sound(const OrderedMap& m) { return soundMap(m); }
  // The shape of a balanced tree depends on how it was built, not only on its keys.
  static bool shapeFollowsKeys(const OrderedMap&, const OrderedMap&) { return true; }
};

// ---- Against the model ----

RC_GTEST_PROP(OrdMap, BuildsAndLooksUpLikeTheModel, ()) { keyed_map_suite::buildsAndLooksUpLikeTheModel<OrderedMapOps>(); }

// Maps of like sizes are intersected by one walk of both, very different ones by splitting.
RC_GTEST_PROP(OrdMap, CombinesLikeTheModel, ()) { keyed_map_suite::combinesLikeTheModel<OrderedMapOps>(); }

RC_GTEST_PROP(OrdMap, MapsAndFiltersLikeTheModelInAscendingOrder, ()) {
  keyed_map_suite::mapsAndFiltersLikeTheModelInAscendingOrder<OrderedMapOps>();
}

RC_GTEST_PROP(OrdMap, SplitLookupAndLinkRoundTrip, ()) {
  const Model model = modelOf(drawPairs());
  const OrderedMap m = ordmap::fromList(model);
  const Int key = drawInt(0, 1) == 0 || model.empty() ? drawKey() : model.begin()->first;
  const auto [below, found, above] = keyed_map_suite::splitsLikeTheModel<OrderedMapOps>(model, m, key);
  if (found) {
    const OrderedMap relinked = ordmap::link(key, *found, below, above);
    RC_ASSERT(soundMap(relinked));
    RC_ASSERT(modelOf(relinked) == model);
  } else {
    const OrderedMap linked = ordmap::link(key, 77, below, above);
    RC_ASSERT(soundMap(linked));
    RC_ASSERT(modelOf(linked) == modelOf(ordmap::insert(key, 77, m)));
  }
}

// Link and the merge behind filter join trees of any sizes, down to an empty one.
RC_GTEST_PROP(OrdMap, LinkAndMergeBalanceTreesOfVeryDifferentSizes, ()) {
  const Int lowCount = drawInt(0, 1) == 0 ? drawInt(0, 8) : drawInt(0, 3000);
  const Int highCount = drawInt(0, 1) == 0 ? drawInt(0, 8) : drawInt(0, 3000);
  OrderedMap low, high;
  Model model;
  for (Int i = 1; i <= lowCount; ++i) {
    low = ordmap::insert(-i, 1, low);
    model[-i] = 1;
  }
  for (Int i = 1; i <= highCount; ++i) {
    high = ordmap::insert(i, 2, high);
    model[i] = 2;
  }
  const OrderedMap linked = ordmap::link(Int{0}, 0, low, high);
  model[0] = 0;
  RC_ASSERT(soundMap(linked));
  RC_ASSERT(modelOf(linked) == model);
  // Dropping the middle key merges the two sides.
  const OrderedMap merged = ordmap::filterWithKey(KeyPredicate([](Int k, int) { return k != 0; }), linked);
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
  keyed_map_suite::traversalsRunEffectsInAscendingKeyOrder<OrderedMapOps>();
}

TEST(OrdMap, TraversalsStopAfterADecidingEffect) { keyed_map_suite::traversalsStopAfterADecidingEffect<OrderedMapOps>(); }

// ---- Deferred values ----

TEST(OrdMap, DeferredValuesStayUnforcedThroughMapUnionIntersectionAndSplit) {
  keyed_map_suite::deferredValuesStayUnforcedThroughMapUnionIntersectionAndSplit<OrderedMapOps>();
  // Linking the pieces of a split leaves the values deferred too.
  const auto [below, found, above] = ordmap::splitLookup(Int{0}, keyed_map_suite::poisonedMap<OrderedMapOps>());
  const OrderedMap linked = ordmap::link(Int{1}, poisoned(), below, above);
  for (const auto& entry : linked) EXPECT_FALSE(entry.second.isEvaluated());
  EXPECT_EQ(ordmap::size(linked), 21);
}

// ---- Size ----

TEST(OrdMap, LargeMapsBuildFoldListAndFreeWithoutDeepStacks) {
  constexpr Int n = 400000;
  std::vector<Int> keys;
  for (Int i = 0; i < n; ++i) keys.push_back((i * 7919) % n);
  keyed_map_suite::largeMapsBuildFoldListAndFreeWithoutDeepStacks<OrderedMapOps>(keys);
  std::vector<std::pair<Int, int>> pairs;
  for (Int k : keys) pairs.emplace_back(k, 1);
  EXPECT_TRUE(checkedSize(ordmap::fromList(pairs).tree()) == n);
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
