// The indexed records of hash trie maps: every slot against the map's pairs in trie order
// (collisions and deep paths included), grouping per node, which applications run and in what
// order, stopping, empty maps.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Support.hpp"

namespace keyedwalk_test::hash_maps_test {

namespace E = Daru::VovoRuz::Ezurezez;
using E::HashMap;
using E::HashMap_;
using E::Kind;

using KeyMap = HashMap<Key, int>;
using Entry = std::pair<int, int>;
using Entries = List<Entry>;

static_assert(std::is_same_v<FunctorWithIndex<HashMap_<Key>>::Functor, Functor<HashMap_<Key>>>);
static_assert(std::is_same_v<FoldableWithIndex<HashMap_<Key>>::Foldable, Foldable<HashMap_<Key>>>);
static_assert(std::is_same_v<TraversableWithIndex<HashMap_<Key>>::Traversable, Traversable<HashMap_<Key>>>);
static_assert(std::is_same_v<FoldableWithIndex<HashMap_<Key>>::Index, Key>);

// The map of these keys, each with the value 3 * id.
KeyMap keyMap(const std::vector<Key>& keys) {
  KeyMap m;
  for (const Key& k : keys) m = E::insert(k, 3 * k.id, m);
  return m;
}

// Keys with a weak hash: 5 × 40 hash words, which share their low fragments or differ only in
// bits 60 to 63, so that collisions, Full nodes and paths down to the last level all occur.
KeyMap weakMap(const std::vector<int>& ids) {
  std::vector<Key> keys;
  for (int id : ids) {
    const Word u = static_cast<Word>(id);
    keys.push_back({id, ((u % 5) << 60) | ((u / 5) % 40)});
  }
  return keyMap(keys);
}

// The model: the map's pairs in the order of its own lazy right fold.
std::vector<Entry> pairsOf(const KeyMap& m) {
  const auto cons = [](const Key& k, int v, Lazy<Entries> rest) { return Entries::cons(Entry(k.id, v), rest); };
  return toVector(E::foldrWithKey(cons, Entries(), m));
}

std::vector<std::string> names(const std::vector<Entry>& entries) {
  std::vector<std::string> out;
  for (const auto& [k, v] : entries) out.push_back(std::to_string(k));
  return out;
}

// Keys from 0 to 399: every hash word is shared by two keys.
std::vector<int> drawKeys() {
  return *rc::gen::resize(60, rc::gen::container<std::vector<int>>(rc::gen::inRange(0, 400)));
}

RC_GTEST_PROP(HashMapIndexed, EverySlotMeetsThePairsInTrieOrder, ()) {
  const KeyMap m = weakMap(drawKeys());
  const std::vector<Entry> model = pairsOf(m);
  const std::vector<Entry> backwards(model.rbegin(), model.rend());

  const auto single = [](const Key& k, int v) { return Entries{Entry(k.id, v)}; };
  RC_ASSERT(toVector(ifoldMap(single, m)) == model);
  RC_ASSERT(toVector(ifoldMapP(single, m)) == model);
  const auto cons = [](const Key& k, int v, Lazy<Entries> rest) { return Entries::cons(Entry(k.id, v), rest); };
  const auto consP = [](const Key& k, int v, Entries rest) { return Entries::cons(Entry(k.id, v), rest); };
  const auto snoc = [](const Key& k, Lazy<Entries> acc, int v) { return Entries::cons(Entry(k.id, v), acc.force()); };
  const auto snocP = [](const Key& k, Entries acc, int v) { return Entries::cons(Entry(k.id, v), acc); };
  RC_ASSERT(toVector(ifoldr(cons, Entries(), m)) == model);
  RC_ASSERT(toVector(ifoldrP(consP, Entries(), m)) == model);
  RC_ASSERT(toVector(ifoldl(snoc, Entries(), m)) == backwards);
  RC_ASSERT(toVector(ifoldlP(snocP, Entries(), m)) == backwards);
  RC_ASSERT(ifoldMapP([](const Key& k, int) { return Shape{std::to_string(k.id)}; }, m).text ==
            leftNested(names(model)));

  const auto mapped = imap([](const Key& k, int v) { return k.id * 1000 + v; }, m);
  std::vector<Entry> expected;
  for (const auto& [k, v] : model) expected.emplace_back(k, k * 1000 + v);
  RC_ASSERT(toVector(E::foldrWithKey([](const Key& k, int v, Lazy<Entries> rest) { return Entries::cons(Entry(k.id, v), rest); },
                                     Entries(), mapped)) == expected);

  // The writer applicative: effects in trie order, the map rebuilt with the results.
  const auto [log, traversed] = itraverse([](const Key& k, int v) { return Logged<int>(std::to_string(k.id) + ";", -v); }, m);
  std::string expectedLog;
  for (const auto& [k, v] : model) expectedLog += std::to_string(k) + ";";
  RC_ASSERT(log == expectedLog);
  RC_ASSERT(pairsOf(traversed) == pairsOf(E::map([](int v) { return -v; }, m)));

  // With a monoid whose left operand decides, f runs up to the first pair that decides.
  std::vector<int> calls;
  const auto even = [&calls](const Key& k, int) { return calls.push_back(k.id), Any{k.id % 2 == 0}; };
  std::vector<int> upToFirstEven;
  for (const auto& [k, v] : model) {
    upToFirstEven.push_back(k);
    if (k % 2 == 0) break;
  }
  const bool anyEven = !upToFirstEven.empty() && upToFirstEven.back() % 2 == 0;
  RC_ASSERT(ifoldMap(even, m).getAny == anyEven);
  RC_ASSERT(calls == upToFirstEven);
  calls.clear();
  RC_ASSERT(ifoldMapP(even, m).getAny == anyEven);
  RC_ASSERT(calls == upToFirstEven);
}

const auto shapeOfKey = [](const Key& k, int) { return Shape{std::to_string(k.id)}; };

// ifoldMap nests each node's parts to the right and closes them with the one empty element;
// ifoldMapP appends every pair to the accumulator from the left.
TEST(HashMapIndexed, FoldMapGroupsAsTheNodesNest) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    Kind root;
    const char* lazy;
    const char* strict;
  };
  const std::vector<Case> cases = {
      {"one Leaf", {{1, 7}}, Kind::Leaf, "1", "(e 1)"},
      {"a Collision", {{1, 7}, {2, 7}}, Kind::Collision, "(1 (2 e))", "((e 1) 2)"},
      {"two Leaves", {{2, 2}, {1, 1}}, Kind::BitmapIndexed, "(1 (2 e))", "((e 1) 2)"},
      {"a Leaf and a Collision", {{1, 1}, {2, 2}, {3, 2}}, Kind::BitmapIndexed, "(1 ((2 (3 e)) e))", "(((e 1) 2) 3)"},
      {"a node below", {{1, 1}, {2, 33}, {3, 2}}, Kind::BitmapIndexed, "((1 (2 e)) (3 e))", "(((e 1) 2) 3)"},
  };
  for (const Case& c : cases) {
    const KeyMap m = keyMap(c.keys);
    ASSERT_EQ(m.kind(), c.root) << c.what;
    memptyCount() = 0;
    EXPECT_EQ(ifoldMap(shapeOfKey, m).text, c.lazy) << c.what;
    EXPECT_LE(memptyCount(), 1) << c.what;
    EXPECT_EQ(ifoldMapP(shapeOfKey, m).text, c.strict) << c.what;
  }

  // A Full root: 32 Leaf children, right-nested in fragment order.
  std::vector<Key> keys;
  std::vector<std::string> order;
  for (int f = 31; f >= 0; --f) keys.push_back({f, static_cast<Word>(f)});
  for (int f = 0; f < 32; ++f) order.push_back(std::to_string(f));
  const KeyMap full = keyMap(keys);
  ASSERT_EQ(full.kind(), Kind::Full);
  memptyCount() = 0;
  EXPECT_EQ(ifoldMap(shapeOfKey, full).text, rightNested(order));
  EXPECT_EQ(memptyCount(), 1);
  EXPECT_EQ(ifoldMapP(shapeOfKey, full).text, leftNested(order));
}

TEST(HashMapIndexed, EmptyMapsGiveTheEmptyElementTheInitialValueAndPure) {
  const KeyMap none;
  const auto never = [](const Key&, int) -> Shape { throw std::logic_error("called"); };
  EXPECT_EQ(imap([](const Key&, int v) { return v; }, none).kind(), Kind::Empty);
  EXPECT_EQ(ifoldMap(never, none).text, "e");
  EXPECT_EQ(ifoldMapP(never, none).text, "e");
  EXPECT_EQ(ifoldr([](const Key&, int, Lazy<int>) { return 0; }, 7, none), 7);
  EXPECT_EQ(ifoldl([](const Key&, Lazy<int>, int) { return 0; }, 7, none), 7);
  EXPECT_EQ(ifoldrP([](const Key&, int, int) { return 0; }, 8, none), 8);
  EXPECT_EQ(ifoldlP([](const Key&, int, int) { return 0; }, Lazy<int>::defer([] { return 9; }), none), 9);
  const Maybe<KeyMap> traversed = itraverse([](const Key&, int v) { return Just(v); }, none);
  ASSERT_TRUE(traversed);
  EXPECT_EQ(traversed->kind(), Kind::Empty);
}

// Trie order of these keys: 1 (fragment 1), then 2 and 3 (a Collision at fragment 2), then 4.
KeyMap fourKeys() { return keyMap({{4, 4}, {2, 2}, {1, 1}, {3, 2}}); }

TEST(HashMapIndexed, FoldsMakeExactlyTheirApplicationsInTheirOrder) {
  const KeyMap m = fourKeys();
  std::vector<int> calls;
  const Lazy<int> failing = Lazy<int>::defer([]() -> int { throw std::runtime_error("initial"); });

  // ifoldl applies f to the last pair only; the earlier applications, which would fail, are
  // never demanded.
  const auto lastOnly = [&calls](const Key& k, Lazy<int>, int v) {
    calls.push_back(k.id);
    if (k.id != 4) throw std::runtime_error("an earlier application");
    return v;
  };
  EXPECT_EQ(ifoldl(lastOnly, failing, m), 12);
  EXPECT_EQ(calls, std::vector<int>{4});

  // ifoldlP evaluates every accumulator, in trie order, so the failing one fails.
  calls.clear();
  EXPECT_THROW(ifoldlP([&](const Key& k, int acc, int v) { return lastOnly(k, Lazy<int>(acc), v); }, 0, m), std::runtime_error);
  EXPECT_EQ(calls, std::vector<int>{1});
  calls.clear();
  EXPECT_EQ(ifoldlP([&calls](const Key& k, int acc, int v) { return calls.push_back(k.id), acc * 10 + v / 3; }, 0, m), 1234);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 4}));

  // ifoldrP from the last pair in trie order, each result passed on.
  calls.clear();
  EXPECT_EQ(ifoldrP([&calls](const Key& k, int v, int acc) { return calls.push_back(k.id), acc * 10 + v / 3; }, 0, m), 4321);
  EXPECT_EQ(calls, (std::vector<int>{4, 3, 2, 1}));

  // ifoldr stops where f does not demand the rest.
  calls.clear();
  const auto untilTwo = [&calls](const Key& k, int, Lazy<int> rest) { return calls.push_back(k.id), k.id == 2 ? 2 : rest.force(); };
  EXPECT_EQ(ifoldr(untilTwo, failing, m), 2);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST(HashMapIndexed, TraversalStopsAfterADecidingEffect) {
  const KeyMap m = fourKeys();
  std::vector<int> calls;
  const auto belowThree = [&calls](const Key& k, int v) { return calls.push_back(k.id), k.id < 3 ? Just(v) : Maybe<int>(); };
  EXPECT_EQ(itraverse(belowThree, m), Maybe<KeyMap>());
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));

  calls.clear();
  const auto [log, result] = itraverse([&calls](const Key& k, int v) { return calls.push_back(k.id), Logged<int>(std::to_string(k.id), v); }, m);
  EXPECT_EQ(log, "1234");
  EXPECT_EQ(result.kind(), Kind::BitmapIndexed);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace keyedwalk_test::hash_maps_test
