// Filtering sequences, ordered maps and integer maps: effect order, stopping and results against
// std::map models.
#include "Sievable.hpp"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Models.hpp"

namespace sievable_test::maps_test {

using platform::Int;
using platform::IntMap;
using platform::List;
using platform::Map;
using platform::Maybe;
using platform::Nothing;

// Copying into a std::map sorts the entries, so comparing the copies says nothing about the order
// of effects. The logs check that separately.
template <class M>
std::map<Int, int> entries(const M& m) {
  std::map<Int, int> out;
  // The stored values are lazy and have to be forced before they can be compared as ints.
  for (const auto& [key, value] : m) out.emplace(key, value.force());
  return out;
}

// The keys of `model` in ascending order, each followed by ";".
std::string keyLog(const std::map<Int, int>& model) {
  std::string log;
  // A std::map with Int keys iterates in ascending signed order, so the keys 7, -5 and 0 give
  // "-5;0;7;".
  for (const auto& [key, value] : model) log += std::to_string(key) + ";";
  return log;
}

// Every effectful method of a map type against the std::map model: the writer logs the keys in
// ascending (signed) order, and the kept entries are those of the model.
template <class M>
void checkMapAgainstModel(const M& m, const std::map<Int, int>& model) {
  // The remainder test also works below zero: -4 becomes -2, while -3 leaves a remainder of -1 and
  // is dropped.
  const auto logValue = [](int v) { return Logged<Maybe<int>>{std::to_string(v) + ";", v % 2 == 0 ? Maybe<int>(v / 2) : Nothing}; };
  const auto logKey = [](Int k, int v) { return Logged<Maybe<int>>{std::to_string(k) + ";", k % 3 == 0 ? Maybe<int>(v) : Nothing}; };
  // One pass over the model works out the expected results. Kept entries stay under their old
  // keys, and only halves changes the values.
  std::map<Int, int> halves, byThree, positive;
  std::string values;
  for (const auto& [key, value] : model) {
    values += std::to_string(value) + ";";
    if (value % 2 == 0) halves.emplace(key, value / 2);
    if (key % 3 == 0) byThree.emplace(key, value);
    if (value > 0) positive.emplace(key, value);
  }
  const auto withered = Sievable::wither(logValue, m);
  // The values are expected in the order of their keys, not sorted by value, and dropped entries
  // are logged as well.
  RC_ASSERT(withered.first == values);
  RC_ASSERT(entries(withered.second) == halves);
  const auto monadic = Sievable::witherM(logValue, m);
  RC_ASSERT(monadic.first == values);
  RC_ASSERT(entries(monadic.second) == halves);
  const auto filtered = Sievable::filterA([](int v) { return Logged<bool>{std::to_string(v) + ";", v > 0}; }, m);
  RC_ASSERT(filtered.first == values);
  RC_ASSERT(entries(filtered.second) == positive);
  const auto indexed = Sievable::iwither(logKey, m);
  RC_ASSERT(indexed.first == keyLog(model));
  RC_ASSERT(entries(indexed.second) == byThree);
  // Compares the log and the map in one step; indexed has just been checked against the model, so
  // it can serve as the expected value.
  RC_ASSERT(Sievable::iwitherM(logKey, m) == indexed);
  const auto indexedFilter = Sievable::ifilterA([](Int k, int) { return Logged<bool>{std::to_string(k) + ";", k % 3 == 0}; }, m);
  RC_ASSERT(indexedFilter.first == keyLog(model));
  RC_ASSERT(entries(indexedFilter.second) == byThree);
  RC_ASSERT(entries(Sievable::mapMaybe([](int v) { return v % 2 == 0 ? Maybe<int>(v / 2) : Nothing; }, m)) == halves);
  RC_ASSERT(entries(Sievable::filter([](int v) { return v > 0; }, m)) == positive);
  RC_ASSERT(entries(Sievable::ifilter([](Int k, int) { return k % 3 == 0; }, m)) == byThree);
  RC_ASSERT(entries(Sievable::imapMaybe([](Int k, int v) { return k % 3 == 0 ? Maybe<int>(v) : Nothing; }, m)) == byThree);
}

RC_GTEST_PROP(MapSievable, AgreesWithTheModelInAscendingKeyOrder, (const std::vector<std::pair<int, int>>& pairs)) {
  std::map<Int, int> model;
  std::vector<std::pair<Int, int>> keyed;
  for (const auto& [key, value] : pairs) {
    // Assignment lets the last pair with a repeated key win, and fromList must do the same: (1, 5)
    // followed by (1, 6) leaves 6 in both.
    model[key] = value;
    keyed.emplace_back(key, value);
  }
  checkMapAgainstModel(platform::ordmap::fromList(keyed), model);
  checkMapAgainstModel(platform::intmap::fromList(keyed), model);
}

// The keys are given out of order and include negatives. Comparing them as unsigned numbers would
// put -5 and -1 after 7, which the logs below would show.
const IntMap<int> signedKeys = platform::intmap::fromList({std::pair<Int, int>{7, 70}, {0, 0}, {-1, -10}, {-5, -50}});

TEST(IntMapSievable, CombinesTheEffectsInAscendingSignedKeyOrder) {
  const auto logged = Sievable::iwither([](Int k, int v) { return Logged<Maybe<int>>{std::to_string(k) + ";", Maybe<int>(v)}; },
                                        signedKeys);
  EXPECT_EQ(logged.first, "-5;-1;0;7;");
  EXPECT_EQ(entries(logged.second), entries(signedKeys));
  EXPECT_EQ(Sievable::filterA([](int v) { return Logged<bool>{std::to_string(v) + ";", true}; }, signedKeys).first, "-50;-10;0;70;");

  // Dropping everything collapses the rebuilt shape to the empty map.
  const auto none = Sievable::wither([](int) { return Logged<Maybe<int>>{"x", Nothing}; }, signedKeys);
  // Four entries are visited and logged although none of them is kept.
  EXPECT_EQ(none.first, "xxxx");
  EXPECT_EQ(none.second.kind(), platform::IntMapKind::Nil);
  // The empty map never calls the element function.
  int calls = 0;
  const auto counted = [&calls](int v) {
    ++calls;
    return Maybe<Maybe<int>>(Maybe<int>(v));
  };
  // The effect succeeds without a call, so the outer Maybe is filled and can be dereferenced.
  EXPECT_EQ(Sievable::wither(counted, IntMap<int>())->kind(), platform::IntMapKind::Nil);
  EXPECT_EQ(calls, 0);
  // In Maybe, no element function runs after the first Nothing.
  const auto failAtMinusOne = [&calls](int v) {
    ++calls;
    // Compares the value and not the key: -10 is the value stored under the key -1.
    return v == -10 ? Maybe<Maybe<int>>() : Maybe<Maybe<int>>(Maybe<int>(v));
  };
  EXPECT_FALSE(Sievable::wither(failAtMinusOne, signedKeys));
  // Key -5 is visited first and passes, then key -1 fails, so 0 and 7 are never reached.
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(Sievable::wither(failAtMinusOne, platform::ordmap::fromList({std::pair<Int, int>{1, -10}, {2, 3}})));
  // The counter carries on from 2. Key 1 fails at once, which adds a single call, and key 2 is not
  // visited.
  EXPECT_EQ(calls, 3);
}

TEST(IntMapSievable, AllKeptGivesTheSameKeysAndValues) {
  const auto kept = Sievable::filterA([](int) { return Maybe<bool>(true); }, signedKeys);
  EXPECT_EQ(*kept, signedKeys);
  EXPECT_EQ(Sievable::filterA([](int) { return Maybe<bool>(false); }, signedKeys)->kind(), platform::IntMapKind::Nil);
  // Replaces each value with its own key, so the loop below would notice a result stored under the
  // wrong key. The value type also changes from int to Int.
  const auto keys = Sievable::iwither([](Int k, int) { return Maybe<Maybe<Int>>(Maybe<Int>(k)); }, signedKeys);
  for (const auto& [key, value] : *keys) EXPECT_EQ(value.force(), key);
}

TEST(SeqSievable, StopsAfterTheFirstNothingAndRebuildsFromTheKeptElements) {
  const platform::Seq<int> xs = platform::seq::fromList(List<int>{1, 2, 3, 4});
  int calls = 0;
  const auto failAtTwo = [&calls](int x) {
    ++calls;
    return x == 2 ? Maybe<Maybe<int>>() : Maybe<Maybe<int>>(Maybe<int>(x));
  };
  EXPECT_FALSE(Sievable::wither(failAtTwo, xs));
  // The elements 1 and 2 are visited; the failure at 2 leaves 3 and 4 alone.
  EXPECT_EQ(calls, 2);
  const auto odd = [](int x) { return x % 2 == 1; };
  EXPECT_EQ(Sievable::filter(odd, xs), platform::seq::fromList(List<int>{1, 3}));
  EXPECT_TRUE(Sievable::mapMaybe([](int) { return Maybe<int>(); }, xs).null());
  // The same check on a single element, so that emptying both a longer and a one-element sequence
  // is covered.
  EXPECT_TRUE(Sievable::mapMaybe([](int) { return Maybe<int>(); }, platform::seq::fromList(List<int>{1})).null());
  // Position 0 is dropped and the others give 1 * 10 + 2 = 12, 2 * 10 + 3 = 23 and 3 * 10 + 4 =
  // 34, so positions are those of the input.
  EXPECT_EQ(Sievable::imapMaybe([](Int i, int x) { return i == 0 ? Maybe<Int>() : Maybe<Int>(i * 10 + x); }, xs),
            platform::seq::fromList(List<Int>{12, 23, 34}));
}

}  // namespace sievable_test::maps_test
