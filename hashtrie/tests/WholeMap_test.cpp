// Maps, folds, lists, filters, traversals and the interface records: trie order, what stays
// deferred, and which nodes are rebuilt.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Support.hpp"
#include "testing/EmptyFolds.hpp"

namespace hashtrie_test {
namespace whole_map_test {

using IntList = platform::List<int>;

// Keys 0x21 (root fragment 1) and 0x02 (root fragment 2): trie order puts 0x21 first.
const ProbeMap& ordered() {
  // Built on the first call and shared by the tests that use it. Key 2 is inserted first, so a
  // walk in insertion order would not pass for one in trie order.
  static const ProbeMap m = probes({{2, 0x02}, {21, 0x21}});
  return m;
}

// Forces the values in trie order, so a failing value makes the whole call throw.
std::vector<int> values(const ProbeMap& m) {
  std::vector<int> out;
  for (const Lazy<int>& v : E::elems(m)) out.push_back(v.force());
  return out;
}

TEST(WholeMap, EveryWalkFollowsTrieOrder) {
  const ProbeMap& m = ordered();
  EXPECT_EQ(keyNames(m), (Log{"21", "2"}));
  EXPECT_EQ(values(m), (std::vector<int>{210, 20}));
  std::vector<std::pair<std::string, int>> listed;
  for (const auto& [k, v] : E::toList(m)) listed.emplace_back(name(k), v.force());
  EXPECT_EQ(listed, (std::vector<std::pair<std::string, int>>{{"21", 210}, {"2", 20}}));

  // The rest of the fold arrives deferred, and forcing it continues the walk: 21 is put before the
  // list made from 2.
  const auto cons = [](const Probe& k, int, auto rest) { return IntList::cons(k.id, rest.force()); };
  EXPECT_EQ(platform::toVector(E::foldrWithKey(cons, IntList(), m)), (std::vector<int>{21, 2}));
  // The accumulator holds the keys before this one, so each later key lands in front and the list
  // comes out reversed.
  const auto snoc = [](auto before, const Probe& k, int) { return IntList::cons(k.id, before.force()); };
  EXPECT_EQ(platform::toVector(E::foldlWithKey(snoc, IntList(), m)), (std::vector<int>{2, 21}));
  std::vector<int> strictOrder;
  // The left fold appends 21, 2 and the right fold then appends 2, 21 to the same vector. The
  // accumulator passes through unchanged, as only the call order matters.
  E::foldlWithKeyP([&](int acc, const Probe& k, int) { return strictOrder.push_back(k.id), acc; }, 0, m);
  E::foldrWithKeyP([&](const Probe& k, int, int acc) { return strictOrder.push_back(k.id), acc; }, 0, m);
  EXPECT_EQ(strictOrder, (std::vector<int>{21, 2, 2, 21}));
  EXPECT_EQ(E::foldMapWithKey([](const Probe& k, int) { return std::to_string(k.id) + ","; }, m), "21,2,");
  EXPECT_EQ(E::foldMapWithKey([](const Probe& k, int) { return std::to_string(k.id); }, probes({{3, 3}})), "3");
  EXPECT_EQ(E::foldMapWithKey([](const Probe& k, int) { return std::to_string(k.id); }, ProbeMap()), "");
}

TEST(WholeMap, MappingDefersEachApplicationAndKeepsShapeAndOrder) {
  const ProbeMap m = probes({{1, 5}, {2, 5}, {3, 6}});
  int calls = 0;
  // The throw for key 2 stays inside that key's own deferred value: the map can be built, listed
  // and counted, and key 3 can be read, without meeting it.
  const auto mapped = E::mapWithKey([&calls](const Probe& k, int v) {
    ++calls;
    if (k.id == 2) throw std::runtime_error("two");
    return v + 1;
  }, m);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(keyNames(mapped), (Log{"1", "2", "3"}));
  EXPECT_EQ(E::size(mapped), 3);
  EXPECT_EQ(E::lookup(Probe{3, 6}, mapped)->force(), 31);
  EXPECT_EQ(E::lookup(Probe{3, 6}, mapped)->force(), 31);
  // The value of key 3 was forced twice, but its result is kept after the first time, so the
  // function ran once.
  EXPECT_EQ(calls, 1);
  EXPECT_THROW(E::lookup(Probe{2, 5}, mapped)->force(), std::runtime_error);
  // Mapping the identity still makes a new node, so callers cannot rely on pointer equality after
  // a map.
  EXPECT_FALSE(ptrEq(E::map([](int v) { return v; }, m), m));

  // The replacement is stored without being demanded, and all keys share that one cell, as the
  // pointer check shows.
  const auto replaced = E::replace(failingValue(), m);
  EXPECT_EQ(keyNames(replaced), (Log{"1", "2", "3"}));
  EXPECT_TRUE(ptrEq(*E::lookup(Probe{1, 5}, replaced), *E::lookup(Probe{3, 6}, replaced)));
}

TEST(WholeMap, LazyFoldsStopEarlyAndStrictFoldsDemandEverything) {
  ProbeMap m = probes({{1, 1}, {2, 2}});
  m = E::insert(Probe{3, 3}, failingValue(), m);
  const auto first = [](int v, const Lazy<int>&) { return v; };
  // The function returns the first value, 10, and does not touch the rest, so neither the failing
  // value of key 3 nor the failing start value is reached. On the Empty map the start value is
  // itself the result and does fail.
  EXPECT_EQ(E::foldr(first, failingValue(), m), 10);
  EXPECT_THROW(E::foldr(first, failingValue(), ProbeMap()), std::runtime_error);

  const ProbeMap lastFine = probes({{1, 1}, {2, 2}});
  // Hash word 0 puts the failing value first in trie order. The lazy left fold begins at the last
  // pair and returns 20 without forcing its accumulator; the strict one has to go through the
  // failing value first.
  const ProbeMap firstFails = E::insert(Probe{0, 0}, failingValue(), lastFine);
  const auto last = [](const Lazy<int>&, int v) { return v; };
  EXPECT_EQ(E::foldl(last, 0, firstFails), 20);
  EXPECT_THROW(E::foldlP([](int, int v) { return v; }, 0, firstFails), std::runtime_error);

  // A failing z fails the strict folds on every map, and the lazy ones only when reached.
  const auto ignore = [](const Probe&, int v, const auto&) { return v; };
  EXPECT_EQ(E::foldrWithKey(ignore, failingValue(), lastFine), 10);
  EXPECT_THROW(E::foldrWithKeyP([](const Probe&, int v, int) { return v; }, failingValue(), lastFine), std::runtime_error);
  EXPECT_EQ(E::foldlWithKey([](const auto&, const Probe&, int v) { return v; }, failingValue(), lastFine), 20);
  EXPECT_THROW(E::foldlWithKeyP([](int, const Probe&, int v) { return v; }, failingValue(), lastFine), std::runtime_error);
}

TEST(WholeMap, ToListBuildsCellsOnDemand) {
  ProbeMap m = probes({{1, 1}});
  m = E::insert(Probe{2, 2}, failingValue(), m);
  const auto list = E::toList(m);
  // Reading the head gives the first pair, and its key can be used while the values of both pairs
  // stay deferred.
  EXPECT_EQ(list.head().first.id, 1);
  EXPECT_EQ(platform::length(list), 2);  // values not demanded
}

TEST(WholeMap, FilteringRebuildsInnerNodesAndKeepsLeavesAndPairs) {
  // The root has three children: the Leaf of key 1, the Collision of keys 2 and 3, and the Leaf of
  // key 4. The child indexes below follow this order.
  const ProbeMap m = probes({{1, 1}, {2, 5}, {3, 5}, {4, 6}});
  const ProbeMap all = E::filter([](int) { return true; }, m);
  EXPECT_FALSE(ptrEq(all, m));
  EXPECT_TRUE(ptrEq(child(all, 0), child(m, 0)));  // the Leaf itself
  EXPECT_FALSE(ptrEq(child(all, 1), child(m, 1)));  // a new Collision ...
  EXPECT_TRUE(ptrEq(A::index(child(all, 1).pairs(), 0).value, A::index(child(m, 1).pairs(), 0).value));  // ... of the same pairs
  EXPECT_EQ(keyNames(all), keyNames(m));

  EXPECT_EQ(E::filter([](int) { return true; }, ProbeMap()).kind(), Kind::Empty);
  EXPECT_EQ(E::mapMaybe([](int) { return platform::Maybe<int>(); }, m).kind(), Kind::Empty);
  const ProbeMap oneLeaf = E::filterWithKey([](const Probe& k, int) { return k.id == 4; }, m);
  ASSERT_EQ(oneLeaf.kind(), Kind::Leaf);
  // The surviving Leaf becomes the root as the same node. A Leaf carries its full hash word, so it
  // is valid at any depth.
  EXPECT_TRUE(ptrEq(oneLeaf, child(m, 2)));
  const ProbeMap fromCollision = E::filterWithKey([](const Probe& k, int) { return k.id == 3; }, m);
  // A Collision left with one pair turns into a Leaf that takes over the Collision's hash word.
  ASSERT_EQ(fromCollision.kind(), Kind::Leaf);
  EXPECT_EQ(fromCollision.hash(), 5u);

  // Odd ids keep half their value and even ones are dropped. The Collision loses key 2 and keeps
  // key 3 with 30 / 2 = 15.
  const auto halves = E::mapMaybeWithKey([](const Probe& k, int v) { return k.id % 2 ? platform::Maybe<int>(v / 2) : platform::Nothing; }, m);
  EXPECT_EQ(keyNames(halves), (Log{"1", "3"}));
  EXPECT_EQ(E::lookup(Probe{3, 5}, halves)->force(), 15);
}

TEST(WholeMap, FilteringAFullNodeDropsOneBitAndAnInnerSurvivorStays) {
  ProbeMap full;
  for (int f = 0; f < 32; ++f) full = E::insert(Probe{f, static_cast<Word>(f)}, f, full);
  const ProbeMap less = E::filter([](int v) { return v != 7; }, full);
  ASSERT_EQ(less.kind(), Kind::BitmapIndexed);
  // The values equal the fragments, so dropping value 7 clears bit 7. With 31 children left the
  // node can no longer be Full, which requires all 32.
  EXPECT_EQ(less.bitmap(), 0xffffffffu & ~(Word{1} << 7));
  EXPECT_EQ(E::filter([](int) { return true; }, full).kind(), Kind::Full);

  // Keys 1 and 2 share root fragment 0 and separate one level down, while key 3 sits at fragment
  // 1. Removing key 3 leaves an inner node as the only child; it keeps its one-bit parent because
  // its own bitmap belongs to the second level.
  const ProbeMap nested = probes({{1, 0}, {2, 32}, {3, 1}});
  const ProbeMap survivor = E::filterWithKey([](const Probe& k, int) { return k.id != 3; }, nested);
  ASSERT_EQ(survivor.kind(), Kind::BitmapIndexed);
  EXPECT_EQ(survivor.bitmap(), 1u);
  expectValidTrie(survivor);
}

// An applicative that records its effects: (log, value).
using Logged = std::pair<std::string, int>;

TEST(WholeMap, TraversalRunsEffectsInTrieOrderAndKeepsTheShape) {
  const ProbeMap m = probes({{1, 5}, {2, 5}, {21, 0x21}, {4, 6}});
  // The string is the effect and the number the result. Combining pairs joins the strings, so the
  // log shows the order in which the effects ran.
  const auto step = [](const Probe& k, int v) { return Logged{std::to_string(k.id) + " ", v + 1}; };
  const auto [log, result] = E::traverseWithKey(step, m);
  EXPECT_EQ(log, "21 1 2 4 ");
  EXPECT_EQ(keyNames(result), keyNames(m));
  EXPECT_EQ(result.kind(), m.kind());
  EXPECT_EQ(result.bitmap(), m.bitmap());
  EXPECT_EQ(E::lookup(Probe{2, 5}, result)->force(), 21);

  // With no pairs the function is not called, so the result is a present Maybe holding the Empty
  // map and not Nothing.
  const auto none = platform::traverse([](int) { return platform::Maybe<int>(); }, ProbeMap());
  ASSERT_TRUE(none.has_value());
  EXPECT_EQ(none->kind(), Kind::Empty);
  // One missing value, here that of key 2, makes the whole result Nothing.
  EXPECT_FALSE(platform::traverse([](int v) { return v == 20 ? platform::Maybe<int>() : platform::Maybe<int>(v); }, m));
  const auto doubled = platform::traverse([](int v) { return platform::Maybe<int>(v * 2); }, m);
  EXPECT_EQ(E::lookup(Probe{4, 6}, *doubled)->force(), 80);
}

// After an effect that decides the combination alone, f is called on no further pair: in a
// Leaf child, inside a Collision array, or not at all when none decides.
TEST(WholeMap, TraversalStopsAfterADecidingEffect) {
  const ProbeMap m = probes({{1, 5}, {2, 5}, {21, 0x21}, {4, 6}});  // trie order 21, 1, 2, 4
  struct Case {
    int failing;
    Log calls;
  };
  // Keys 1 and 2 share a Collision, so failing at 1 shows that the array walk stops before its
  // next pair. No key has id 0, so the last case lets all four calls happen.
  for (const Case& c : {Case{21, {"21"}}, Case{1, {"21", "1"}}, Case{2, {"21", "1", "2"}},
                        Case{4, {"21", "1", "2", "4"}}, Case{0, {"21", "1", "2", "4"}}}) {
    Log calls;
    // A left Either decides the whole traversal and carries the failing id, which the check on
    // fromLeft reads back.
    const auto step = [&](const Probe& k, int v) {
      calls.push_back(name(k));
      return k.id == c.failing ? platform::Either<int, int>::left(k.id) : platform::Either<int, int>::right(v);
    };
    const auto result = E::traverseWithKey(step, m);
    EXPECT_EQ(result.isLeft(), c.failing != 0);
    if (c.failing != 0) {
      EXPECT_EQ(result.fromLeft(), c.failing);
    }
    EXPECT_EQ(calls, c.calls) << c.failing;

    calls.clear();
    // This traversal passes values without keys. The values are id * 10, so dividing by 10
    // recovers the name to log, and case 0 again matches nothing.
    const auto maybeStep = [&](int v) {
      calls.push_back(std::to_string(v / 10));
      return v == c.failing * 10 ? platform::Maybe<int>() : platform::Maybe<int>(v);
    };
    EXPECT_EQ(platform::traverse(maybeStep, m).has_value(), c.failing == 0);
    EXPECT_EQ(calls, c.calls) << c.failing;
  }
}

TEST(WholeMap, FoldableRecordFollowsTheValues) {
  using platform::Foldable;
  using Record = Foldable<E::HashMap_<Probe>>;
  const ProbeMap& m = ordered();
  EXPECT_EQ(platform::toVector(Record::toList(m)), (std::vector<int>{210, 20}));
  EXPECT_EQ(Record::length(m), 2);
  EXPECT_TRUE(Record::null(ProbeMap()));
  EXPECT_EQ(Record::sum(m), 230);
  EXPECT_EQ(Record::product(ProbeMap()), 1);
  EXPECT_EQ(Record::maximum(m), 210);
  EXPECT_EQ(Record::minimum(m), 20);
  EXPECT_TRUE(Record::elem(20, m));
  EXPECT_EQ(Record::foldMap([](int v) { return std::to_string(v) + ";"; }, m), "210;20;");
  const auto minus = [](int a, const Lazy<int>& b) { return a - b.force(); };
  // With two values both folds compute 210 - 20 = 190; they differ in which argument arrives
  // deferred.
  EXPECT_EQ(Record::foldr1(minus, m), 190);
  EXPECT_EQ(Record::foldl1([](const Lazy<int>& a, int b) { return a.force() - b; }, m), 190);

  int calls = 0;
  const ProbeMap one = E::insert(Probe{1, 1}, failingValue(), ProbeMap());
  // With a single value there is nothing to combine: its own exception comes out, or the value 10
  // itself below, and the function is not called in either case.
  EXPECT_THROW(Record::foldr1([&calls](int a, const Lazy<int>&) { return ++calls, a; }, one), std::runtime_error);
  EXPECT_EQ(Record::foldr1([&calls](int, const Lazy<int>&) { return ++calls, 0; }, probes({{1, 1}})), 10);
  EXPECT_EQ(calls, 0);

  // Each entry pairs a fold that is undefined on an empty structure with the exact message it must
  // raise. A fold that returns normally is reported as a failure, and the loop goes on to the
  // others.
  for (const auto& [message, call] : testing_support::emptyStructureFolds<int, Record>(ProbeMap())) {
    try {
      call();
      ADD_FAILURE() << message;
    } catch (const platform::ErrorCall& error) {
      EXPECT_EQ(std::string(error.what()), message);
      EXPECT_TRUE(error.callStack().empty());
    }
  }
}

TEST(WholeMap, ElemStopsAtTheFirstEqualValue) {
  // The matching 210 comes first in trie order and the failing value second, so the test passes
  // only if the search ends at the match.
  const ProbeMap m = E::insert(Probe{2, 0x02}, failingValue(), probes({{21, 0x21}}));
  EXPECT_TRUE(platform::Foldable<E::HashMap_<Probe>>::elem(210, m));
}

TEST(WholeMap, BifoldableRecordPutsEachKeyBeforeItsValue) {
  using Record = platform::Bifoldable<E::HashMap_<>>;
  const ProbeMap& m = ordered();
  const auto consKey = [](const Probe& k, const Lazy<IntList>& rest) { return IntList::cons(k.id, rest.force()); };
  const auto consValue = [](int v, const Lazy<IntList>& rest) { return IntList::cons(v, rest.force()); };
  // Keys and values go through separate functions but share one accumulator, so a single list
  // shows how they alternate.
  EXPECT_EQ(platform::toVector(Record::bifoldr(consKey, consValue, IntList(), m)), (std::vector<int>{21, 210, 2, 20}));
  const auto appendKey = [](const Lazy<IntList>& before, const Probe& k) { return IntList::cons(k.id, before.force()); };
  const auto appendValue = [](const Lazy<IntList>& before, int v) { return IntList::cons(v, before.force()); };
  // Each step puts its item in front, so the visiting order 21, 210, 2, 20 comes out reversed.
  EXPECT_EQ(platform::toVector(Record::bifoldl(appendKey, appendValue, IntList(), m)), (std::vector<int>{20, 2, 210, 21}));
  const auto part = [](const auto& x) { return std::to_string(x) + ";"; };
  EXPECT_EQ(Record::bifoldMap([&](const Probe& k) { return "k" + part(k.id); }, part, m), "k21;210;k2;20;");
}

TEST(WholeMap, FunctorRecordMapsAndReplaces) {
  using Record = platform::Functor<E::HashMap_<Probe>>;
  // The value type changes from int to string while the keys stay, so the same probe still finds
  // its entry.
  const auto strings = Record::fmap([](int v) { return std::to_string(v); }, ordered());
  EXPECT_EQ(E::lookup(Probe{21, 0x21}, strings)->force(), "210");
  const auto units = Record::replace(platform::unit, ordered());
  EXPECT_EQ(E::size(units), 2);
}

}  // namespace whole_map_test
}  // namespace hashtrie_test
