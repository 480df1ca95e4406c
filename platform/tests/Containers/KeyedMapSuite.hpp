// The cases the ordered map (`Map<Int, int>`, OrdMap_test.cpp) and the integer map
// (`IntMap<int>`, IntMap_test.cpp) share: each is a function template over `Ops`, which names the
// map type, forwards to the operations of its namespace, and says how a map is checked:
//   Ops::sound(m)                the map's own invariants hold;
//   Ops::shapeFollowsKeys(a, b)  for a trie, a and b (same keys) have the same shape; true where
//                                the shape also depends on how the map was built.
// The property tests call them from their RC_GTEST_PROPs, the others from their TESTs; what only
// one of the maps has stays in its own file.
#pragma once

#include <gtest/gtest.h>
#include <rapidcheck.h>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "MapsTestSupport.hpp"
#include "platform/Either.hpp"
#include "platform/Folds/Traversable.hpp"
#include "platform/Containers/List.hpp"
#include "testing/Errors.hpp"

// Forwards `space::name` as a static function of an Ops struct.
#define KEYED_MAP_SUITE_FORWARD(space, name)                            \
  template <class... A>                                               \
  static auto name(A&&... a) -> decltype(space::name(std::forward<A>(a)...)) { \
    return space::name(std::forward<A>(a)...);                        \
  }

// The operations the suite calls, forwarded from the map's namespace.
#define KEYED_MAP_SUITE_OPERATIONS(space)                \
  KEYED_MAP_SUITE_FORWARD(space, fromList)               \
  KEYED_MAP_SUITE_FORWARD(space, insert)                 \
  KEYED_MAP_SUITE_FORWARD(space, lookup)                 \
  KEYED_MAP_SUITE_FORWARD(space, member)                 \
  KEYED_MAP_SUITE_FORWARD(space, size)                   \
  KEYED_MAP_SUITE_FORWARD(space, null)                   \
  KEYED_MAP_SUITE_FORWARD(space, toList)                 \
  KEYED_MAP_SUITE_FORWARD(space, union_)                 \
  KEYED_MAP_SUITE_FORWARD(space, intersectionWith)       \
  KEYED_MAP_SUITE_FORWARD(space, intersectionWithKey)    \
  KEYED_MAP_SUITE_FORWARD(space, filter)                 \
  KEYED_MAP_SUITE_FORWARD(space, filterWithKey)          \
  KEYED_MAP_SUITE_FORWARD(space, map)                    \
  KEYED_MAP_SUITE_FORWARD(space, mapWithKey)             \
  KEYED_MAP_SUITE_FORWARD(space, mapMaybe)               \
  KEYED_MAP_SUITE_FORWARD(space, mapMaybeWithKey)        \
  KEYED_MAP_SUITE_FORWARD(space, replace)                \
  KEYED_MAP_SUITE_FORWARD(space, splitLookup)            \
  KEYED_MAP_SUITE_FORWARD(space, traverseWithKey)        \
  KEYED_MAP_SUITE_FORWARD(space, traverseMaybeWithKey)   \
  KEYED_MAP_SUITE_FORWARD(space, foldMapWithKey)         \
  KEYED_MAP_SUITE_FORWARD(space, foldrWithKey)           \
  KEYED_MAP_SUITE_FORWARD(space, foldlWithKey)

namespace keyed_map_suite {

using namespace platform;
using maps_test::Combining;
using maps_test::drawInt;
using maps_test::drawKey;
using maps_test::drawModel;
using maps_test::drawPairs;
using maps_test::KeyCombining;
using maps_test::KeyPredicate;
using maps_test::KeyValueFunction;
using maps_test::KeyValueToMaybe;
using maps_test::modelOf;
using maps_test::poisoned;
using maps_test::ValueFunction;
using maps_test::ValuePredicate;
using maps_test::ValueToMaybe;

using Model = std::map<Int, int>;
using Pairs = std::vector<std::pair<Int, int>>;

inline std::vector<Int> keysOf(const Model& model) {
  std::vector<Int> keys;
  for (const auto& entry : model) keys.push_back(entry.first);
  return keys;
}

// ---- Against the model (called from properties) ----

template <class Ops>
void buildsAndLooksUpLikeTheModel() {
  using M = typename Ops::Map;
  const auto pairs = drawPairs();
  const Model model = modelOf(pairs);
  const M built = Ops::fromList(pairs);
  RC_ASSERT(Ops::sound(built));
  RC_ASSERT(modelOf(built) == model);
  RC_ASSERT(Ops::size(built) == static_cast<Int>(model.size()));
  M inserted;
  for (const auto& [k, v] : pairs) {
    inserted = Ops::insert(k, v, inserted);
    RC_ASSERT(Ops::sound(inserted));
  }
  RC_ASSERT(Ops::shapeFollowsKeys(inserted, built));
  RC_ASSERT(modelOf(inserted) == model);
  std::vector<Int> probes{drawKey(), drawKey(), drawKey()};
  for (const auto& pair : pairs) probes.push_back(pair.first);
  for (Int k : probes) {
    const auto found = model.find(k);
    const Maybe<Lazy<int>> value = Ops::lookup(k, built);
    RC_ASSERT(value.has_value() == (found != model.end()));
    RC_ASSERT(Ops::member(k, built) == value.has_value());
    if (value) RC_ASSERT(value->force() == found->second);
  }
  Pairs listed;
  for (const auto& [k, v] : Ops::toList(built)) listed.emplace_back(k, v.force());
  RC_ASSERT((listed == Pairs(model.begin(), model.end())));
}

// Maps of like sizes and of very different sizes (drawModel).
template <class Ops>
void combinesLikeTheModel() {
  using M = typename Ops::Map;
  const Model a = drawModel(), b = drawModel();
  const M ma = Ops::fromList(a), mb = Ops::fromList(b);
  Model united = a;
  for (const auto& entry : b) united.insert(entry);  // keeps a's value on a shared key
  const M u = Ops::union_(ma, mb);
  RC_ASSERT(Ops::sound(u));
  RC_ASSERT(modelOf(u) == united);
  RC_ASSERT(Ops::shapeFollowsKeys(u, Ops::fromList(united)));
  Model common, keyed;
  for (const auto& [k, v] : a) {
    if (auto other = b.find(k); other != b.end()) {
      common[k] = v - other->second;
      keyed[k] = static_cast<int>(k % 7) + v * 2 + other->second;
    }
  }
  const M i = Ops::intersectionWith(Combining([](int x, int y) { return x - y; }), ma, mb);
  const M ik = Ops::intersectionWithKey(KeyCombining([](Int k, int x, int y) { return static_cast<int>(k % 7) + x * 2 + y; }), ma, mb);
  RC_ASSERT(Ops::sound(i));
  RC_ASSERT(Ops::sound(ik));
  RC_ASSERT(modelOf(i) == common);
  RC_ASSERT(modelOf(ik) == keyed);
  RC_ASSERT(ptrEq(Ops::union_(ma, M()), ma));
  RC_ASSERT(ptrEq(Ops::union_(ma, ma), ma));
}

template <class Ops>
void mapsAndFiltersLikeTheModelInAscendingOrder() {
  using M = typename Ops::Map;
  const Model model = modelOf(drawPairs());
  const M m = Ops::fromList(model);
  std::vector<Int> asked;
  const M even = Ops::filterWithKey(KeyPredicate([&](Int k, int v) {
    asked.push_back(k);
    return v % 2 == 0;
  }), m);
  RC_ASSERT(asked == keysOf(model));
  asked.clear();
  const M halves = Ops::mapMaybeWithKey(KeyValueToMaybe([&](Int k, int v) -> Maybe<int> {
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
  RC_ASSERT(Ops::sound(even) && Ops::sound(halves));
  RC_ASSERT(modelOf(even) == expectedEven);
  RC_ASSERT(modelOf(halves) == expectedHalves);
  RC_ASSERT(modelOf(Ops::filter(ValuePredicate([](int v) { return v % 2 == 0; }), m)) == expectedEven);
  RC_ASSERT(modelOf(Ops::mapMaybe(ValueToMaybe([](int v) { return v % 3 == 0 ? Maybe<int>() : Maybe<int>(v / 2); }), m)) == expectedHalves);
  RC_ASSERT(modelOf(Ops::filterWithKey(KeyPredicate([](Int k, int) { return k > 0; }), m)) == expectedPositive);
  const M mapped = Ops::mapWithKey(KeyValueFunction([](Int k, int v) { return v + static_cast<int>(k % 5); }), m);
  RC_ASSERT(Ops::shapeFollowsKeys(mapped, m));
  RC_ASSERT(modelOf(mapped) == expectedMapped);
  // Keeping everything returns the map itself.
  RC_ASSERT(ptrEq(Ops::filter(ValuePredicate([](int) { return true; }), m), m));
}

// The split of m (the map of model) at key against the model; the pieces, for the round trips
// of each map.
template <class Ops>
auto splitsLikeTheModel(const Model& model, const typename Ops::Map& m, Int key) {
  auto split = Ops::splitLookup(key, m);
  const auto& [below, found, above] = split;
  RC_ASSERT(Ops::sound(below) && Ops::sound(above));
  RC_ASSERT(modelOf(below) == Model(model.begin(), model.lower_bound(key)));
  RC_ASSERT(modelOf(above) == Model(model.upper_bound(key), model.end()));
  RC_ASSERT(found.has_value() == model.contains(key));
  if (found) RC_ASSERT(found->force() == model.at(key));
  return split;
}

// ---- Traversals ----

// A map, the function of traverseMaybeWithKey (keeping what it gives), and what it keeps and
// what traverseWithKey adding one gives.
struct TraversalCase {
  Pairs pairs;
  KeyValueToMaybe keep;
  Model kept;
  Model incremented;
};

inline std::vector<TraversalCase> traversalCases() {
  return {
      {{{7, 70}, {0, 1}, {-1, 10}, {-5, 50}},
       [](Int, int v) { return v % 20 == 10 ? Maybe<int>(v) : Nothing; },
       {{-5, 50}, {-1, 10}, {7, 70}},
       {{-5, 51}, {-1, 11}, {0, 2}, {7, 71}}},
      {{{5, 50}, {-3, 31}, {0, 7}, {9, 90}},
       [](Int, int v) { return v % 2 == 0 ? Maybe<int>(v / 2) : Nothing; },
       {{5, 25}, {9, 45}},
       {{-3, 32}, {0, 8}, {5, 51}, {9, 91}}},
  };
}

// Effects, folds and their results go in ascending (signed) key order.
template <class Ops>
void traversalsRunEffectsInAscendingKeyOrder() {
  using M = typename Ops::Map;
  for (const TraversalCase& c : traversalCases()) {
    const M m = Ops::fromList(c.pairs);
    const Model model = modelOf(c.pairs);
    std::vector<Int> ascending = keysOf(model);
    const List<Int> keys = fromVector(ascending);
    std::reverse(ascending.begin(), ascending.end());
    const List<Int> descending = fromVector(ascending);
    const auto logged = Ops::traverseMaybeWithKey([&c](Int k, int v) { return std::pair<List<Int>, Maybe<int>>(List<Int>{k}, c.keep(k, v)); }, m);
    EXPECT_EQ(logged.first, keys);
    EXPECT_EQ(modelOf(logged.second), c.kept);
    EXPECT_TRUE(Ops::sound(logged.second));
    const auto nothingKept = Ops::traverseMaybeWithKey([](Int, int) { return Maybe<Maybe<int>>(Maybe<int>()); }, m);
    ASSERT_TRUE(nothingKept.has_value());
    EXPECT_TRUE(Ops::null(*nothingKept));
    const auto traversed = Ops::traverseWithKey([](Int k, int v) { return std::pair<List<Int>, int>(List<Int>{k}, v + 1); }, m);
    EXPECT_EQ(traversed.first, keys);
    EXPECT_TRUE(Ops::shapeFollowsKeys(traversed.second, m));
    EXPECT_EQ(modelOf(traversed.second), c.incremented);
    EXPECT_EQ(Ops::foldMapWithKey([](Int k, int) { return List<Int>{k}; }, m), keys);
    EXPECT_EQ(Ops::foldrWithKey([](Int k, int, const Lazy<List<Int>>& rest) { return List<Int>::cons(k, rest); }, List<Int>(), m), keys);
    EXPECT_EQ(Ops::foldlWithKey([](const Lazy<List<Int>>& before, Int k, int) { return List<Int>::cons(k, before); }, List<Int>(), m),
              descending);
  }
}

// The keys first..last (value = key), the key whose Maybe effect is Nothing and the one whose
// Either effect is Left.
struct StoppingCase {
  Int first;
  Int last;
  Int nothingAt;
  Int leftAt;
};

// After an effect that decides alone, the element function is not called again.
template <class Ops>
void traversalsStopAfterADecidingEffect() {
  using M = typename Ops::Map;
  for (const StoppingCase& c : {StoppingCase{-5, 5, 0, -2}, StoppingCase{1, 10, 4, 6}}) {
    M m;
    for (Int k = c.first; k <= c.last; ++k) m = Ops::insert(k, static_cast<int>(k), m);
    const auto keysUpTo = [&c](Int last) {
      std::vector<Int> keys;
      for (Int k = c.first; k <= last; ++k) keys.push_back(k);
      return keys;
    };
    std::vector<Int> calls;
    const auto nothingThere = [&](Int k, int v) {
      calls.push_back(k);
      return k == c.nothingAt ? Maybe<Maybe<int>>() : Maybe<Maybe<int>>(Maybe<int>(v));
    };
    EXPECT_FALSE(Ops::traverseMaybeWithKey(nothingThere, m).has_value());
    EXPECT_EQ(calls, keysUpTo(c.nothingAt));
    calls.clear();
    const auto leftThere = [&](Int k, int v) {
      calls.push_back(k);
      return k == c.leftAt ? Either<std::string, int>::left(std::to_string(k)) : Either<std::string, int>::right(v);
    };
    const auto result = Ops::traverseWithKey(leftThere, m);
    ASSERT_TRUE(result.isLeft());
    EXPECT_EQ(result.fromLeft(), std::to_string(c.leftAt));
    EXPECT_EQ(calls, keysUpTo(c.leftAt));
    calls.clear();
    const auto viaRecord = traverse([&](int v) {
      calls.push_back(v);
      return v == c.nothingAt ? Maybe<int>() : Maybe<int>(v);
    }, m);
    EXPECT_FALSE(viaRecord.has_value());
    EXPECT_EQ(calls, keysUpTo(c.nothingAt));
    const auto allJust = Ops::traverseMaybeWithKey([](Int, int v) { return Maybe<Maybe<int>>(Maybe<int>(v * 10)); }, m);
    ASSERT_TRUE(allJust.has_value());
    EXPECT_EQ(Ops::size(*allJust), c.last - c.first + 1);
    EXPECT_TRUE(Ops::sound(*allJust));
  }
}

// ---- Deferred values ----

// Keys -20, -18, … 20, every value failing when demanded.
template <class Ops>
typename Ops::Map poisonedMap() {
  std::vector<std::pair<Int, Lazy<int>>> pairs;
  for (Int k = -20; k <= 20; k += 2) pairs.emplace_back(k, poisoned());
  return Ops::fromList(pairs);
}

template <class Ops>
void deferredValuesStayUnforcedThroughMapUnionIntersectionAndSplit() {
  using M = typename Ops::Map;
  const M m = poisonedMap<Ops>();
  const M other = Ops::fromList(std::vector<std::pair<Int, Lazy<int>>>{{0, poisoned()}, {3, poisoned()}, {40, poisoned()}});
  const M mapped = Ops::map(ValueFunction([](int v) { return v + 1; }), m);
  const M keyed = Ops::mapWithKey(KeyValueFunction([](Int, int) -> int { throw std::runtime_error("f called"); }),
                                  Ops::replace(Lazy<int>(0), m));
  const M united = Ops::union_(m, other);
  const M common = Ops::intersectionWith(Combining([](int a, int b) { return a + b; }), m, other);
  const M commonKeyed = Ops::intersectionWithKey(KeyCombining([](Int, int a, int b) { return a + b; }), m, other);
  const auto [below, found, above] = Ops::splitLookup(Int{0}, united);
  for (const M* result : {&mapped, &keyed, &united, &common, &commonKeyed, &below, &above}) {
    for (const auto& entry : *result) EXPECT_FALSE(entry.second.isEvaluated());
  }
  EXPECT_EQ(Ops::size(keyed), 21);
  EXPECT_EQ(Ops::size(united), 23);
  EXPECT_EQ(Ops::size(common), 1);
  EXPECT_EQ(Ops::size(commonKeyed), 1);
  ASSERT_TRUE(found.has_value());
  EXPECT_FALSE(found->isEvaluated());
  EXPECT_EQ(testing_support::errorText([&] { return Ops::lookup(Int{-4}, keyed)->force(); }), "f called");
  EXPECT_EQ(testing_support::errorText([&] { return Ops::lookup(Int{4}, keyed)->force(); }), "f called");
  EXPECT_EQ(testing_support::errorText([&] { return Ops::lookup(Int{-4}, mapped)->force(); }), "value demanded");
  EXPECT_EQ(testing_support::errorText([&] { return Ops::lookup(Int{4}, mapped)->force(); }), "value demanded");
}

// ---- Size ----

// A map of the keys (far more than a walk recursing per entry could take on a thread's stack),
// each with value 1: built, folded strictly and lazily, listed in ascending order and freed
// without deep stacks.
template <class Ops>
void largeMapsBuildFoldListAndFreeWithoutDeepStacks(const std::vector<Int>& keys) {
  using M = typename Ops::Map;
  const Int n = static_cast<Int>(keys.size());
  Pairs pairs;
  for (Int k : keys) pairs.emplace_back(k, 1);
  const M m = Ops::fromList(pairs);
  EXPECT_EQ(Ops::size(m), n);
  EXPECT_EQ(foldlP(std::function<Int(Int, int)>([](Int acc, int v) { return acc + v; }), Int{0}, m), n);
  EXPECT_EQ(foldrP(std::function<Int(int, Int)>([](int v, Int acc) { return acc + v; }), Int{0}, m), n);
  Int listed = 0, previous = INT64_MIN;
  bool ascending = true;
  for (const auto& entry : Ops::toList(m)) {
    ascending = ascending && entry.first >= previous;
    previous = entry.first;
    listed += entry.second.force();
  }
  EXPECT_TRUE(ascending);
  EXPECT_EQ(listed, n);
  // A lazy right fold that stops at once.
  const Int lowest = *std::min_element(keys.begin(), keys.end());
  EXPECT_EQ(Ops::foldrWithKey([](Int k, int, const Lazy<Int>&) { return k; }, Int{-1}, m), lowest);
  // Folds that demand every rest nest a call per entry, through deferred values.
  const M smaller = Ops::filterWithKey(KeyPredicate([](Int k, int) { return k < 100000; }), m);
  const Int smallerCount = std::count_if(keys.begin(), keys.end(), [](Int k) { return k < 100000; });
  EXPECT_EQ(Ops::foldrWithKey([](Int, int v, const Lazy<Int>& rest) { return v + rest.force(); }, Int{0}, smaller), smallerCount);
  EXPECT_EQ(Ops::foldlWithKey([](const Lazy<Int>& before, Int, int v) { return before.force() + v; }, Int{0}, smaller), smallerCount);
}

}  // namespace keyed_map_suite
