// Aligning, zipping, unaligning and unzipping hash trie maps: against a std::map model with a
// weak hash (collisions and deep paths), every result checked by the trie's validator; the
// collision tables on hand-built tries; and what aligning leaves unforced.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Daru/VovoRuz/Ezurezez/Debug.hpp"
#include "Data/Interlace/Internal.hpp"
#include "Models.hpp"
#include "platform/Error.hpp"

namespace interlace_test::hash_map_walks_test {

// A key whose hash word the test sets; keys are equal when their ids are, and `copy` tells
// equal key objects apart.
struct Key {
  // The trie finds a key by its hash first, so keys with the same id must carry the same hash;
  // otherwise equal keys could be stored twice. weak and the tables below keep to this.
  int id;
  platform::Word hash;
  int copy = 0;
};

// Few distinct hash words, differing in low fragments or only in bits 60 to 63.
inline platform::Word weakHash(int v) {
  const auto u = static_cast<platform::Word>(v < 0 ? -v : v);
  // u % 5 lands in bits 60 to 62 and (u / 5) % 40 in the low six bits. Ids 200 apart get the same
  // word: 7 gives (2 << 60) | 1, and so does 207, so the two collide. Ids 7 and 8 differ only from
  // bit 60 up, which places their split at the last fragment, shift 60.
  return ((u % 5) << 60) | ((u / 5) % 40);
}

inline Key weak(int id) { return Key{id, weakHash(id)}; }

}  // namespace interlace_test::hash_map_walks_test

// The specialisations belong to namespace platform, so the test namespace is closed around them.
// They must stand before the first use of a map keyed by Key.
template <>
struct platform::Eq<interlace_test::hash_map_walks_test::Key> {
  using Key = interlace_test::hash_map_walks_test::Key;
  // Hash and copy are left out, so two copies of one id count as the same key.
  static bool eq(const Key& a, const Key& b) { return a.id == b.id; }
  static bool neq(const Key& a, const Key& b) { return !eq(a, b); }
};

template <>
struct platform::Hashable<interlace_test::hash_map_walks_test::Key> {
  using Eq = platform::Eq<interlace_test::hash_map_walks_test::Key>;
  // The salt is dropped and the stored word passed through, so a test decides the path in the trie
  // bit by bit.
  static Int hashWithSalt(Int, const interlace_test::hash_map_walks_test::Key& k) { return hash(k); }
  static Int hash(const interlace_test::hash_map_walks_test::Key& k) { return static_cast<Int>(k.hash); }
};

namespace interlace_test::hash_map_walks_test {

namespace I = Data::Interlace::Internal::detail;
namespace E = Daru::VovoRuz::Ezurezez;
using E::HashMap;
using E::Kind;
using platform::Lazy;
using T = Davu::Duvar::These<int, int>;

template <class V>
void expectValid(const HashMap<Key, V>& m) {
  EXPECT_TRUE(E::Debug::valid(m).isValid());
}

HashMap<Key, int> trieOf(const std::map<int, int>& m) {
  HashMap<Key, int> out;
  for (auto [k, v] : m) out = E::insert(weak(k), Lazy<int>(v), out);
  return out;
}

template <class V, class Show>
std::map<int, std::string> shownEntries(const HashMap<Key, V>& m, Show show) {
  // Collecting into a std::map sorts by id, so a comparison does not depend on the trie's order.
  // Each value is forced on the way, so a failing one would throw here.
  std::map<int, std::string> out;
  for (const auto& [k, v] : E::toList(m)) out[k.id] = show(v.force());
  return out;
}

template <class V>
std::map<int, int> entries(const HashMap<Key, V>& m) {
  std::map<int, int> out;
  for (const auto& [k, v] : E::toList(m)) out[k.id] = v.force();
  return out;
}

std::map<int, int> genModel() {
  // Ids run from 0 to 399 and weakHash repeats after 200, so a hash word is shared by at most two
  // ids. Repeated draws fall together in the map, and an empty draw gives an empty map.
  const auto keys = *rc::gen::container<std::vector<int>>(rc::gen::inRange(0, 400));
  std::map<int, int> m;
  for (int k : keys) m[k] = k * 3 + 1;
  return m;
}

RC_GTEST_PROP(HashMapAlignment, AgreesWithTheModel, ()) {
  const auto a = genModel();
  const auto b = genModel();
  const auto aligned = I::alignHashMaps(trieOf(a), trieOf(b));
  RC_ASSERT(E::Debug::valid(aligned).isValid());
  std::map<int, std::string> model;
  for (auto [k, x] : a) model[k] = b.count(k) ? "These " + std::to_string(x) + " " + std::to_string(b.at(k)) : "This " + std::to_string(x);
  for (auto [k, y] : b)
    if (!a.count(k)) model[k] = "That " + std::to_string(y);
  RC_ASSERT(shownEntries(aligned, [](const T& t) { return shown(t); }) == model);
  const auto indices = I::alignHashMapsWith([](const T& t) { return static_cast<int>(t.index()); }, trieOf(a), trieOf(b));
  RC_ASSERT(E::Debug::valid(indices).isValid());
  RC_ASSERT(E::size(indices) == static_cast<platform::Int>(model.size()));

  const auto zipped = I::zipHashMaps(trieOf(a), trieOf(b));
  RC_ASSERT(E::Debug::valid(zipped).isValid());
  std::map<int, int> firstModel, secondModel;
  for (auto [k, x] : a)
    if (b.count(k)) firstModel[k] = x, secondModel[k] = b.at(k);
  const auto [firsts, seconds] = I::unzipHashMap(zipped);
  RC_ASSERT(E::Debug::valid(firsts).isValid());
  RC_ASSERT(E::Debug::valid(seconds).isValid());
  RC_ASSERT(entries(firsts) == firstModel);
  RC_ASSERT(entries(seconds) == secondModel);
  const auto summed = I::zipHashMapsWith([](int x, int y) { return x + y; }, trieOf(a), trieOf(b));
  RC_ASSERT(E::Debug::valid(summed).isValid());
  // at throws for an absent key, so this also fails if summed holds a key that a or b lacks.
  for (const auto& [k, v] : entries(summed)) RC_ASSERT(v == a.at(k) + b.at(k));

  const auto [here, there] = I::unalignHashMap(aligned);
  RC_ASSERT(E::Debug::valid(here).isValid());
  RC_ASSERT(E::Debug::valid(there).isValid());
  RC_ASSERT(entries(here) == a);
  RC_ASSERT(entries(there) == b);
}

// Unaligning a map of arbitrary These values: each side keeps its parts and stays a valid trie
// (the collapse rules after dropping pairs and children).
RC_GTEST_PROP(HashMapAlignment, UnalignKeepsValidTries, ()) {
  // The upper bounds are exclusive: ids stop at 399, and the kinds are 0 for this_, 1 for that and
  // 2 for both.
  const auto kinds = *rc::gen::container<std::map<int, int>>(rc::gen::inRange(0, 400), rc::gen::inRange(0, 3));
  HashMap<Key, T> m;
  std::map<int, int> hereModel, thereModel;
  for (auto [k, kind] : kinds) {
    const T t = kind == 0 ? T::this_(k) : kind == 1 ? T::that(-k) : T(k, -k);
    // A key of kind 2 enters both models. The signs tell the sides apart: id 5 of kind 2 must come
    // out as 5 in here and -5 in there.
    if (kind != 1) hereModel[k] = k;
    if (kind != 0) thereModel[k] = -k;
    m = E::insert(weak(k), Lazy<T>(t), m);
  }
  const auto [here, there] = I::unalignHashMap(m);
  // Shape is checked apart from the entries, because a node that should have collapsed would still
  // list the right pairs.
  RC_ASSERT(E::Debug::valid(here).isValid());
  RC_ASSERT(E::Debug::valid(there).isValid());
  RC_ASSERT(entries(here) == hereModel);
  RC_ASSERT(entries(there) == thereModel);
}

// The keys of a Collision in stored order, as "id.copy:shown".
template <class V>
std::vector<std::string> collisionPairs(const HashMap<Key, V>& m) {
  // Reads pairs(), so m must be a Collision; the table test asserts the kind first. The copy
  // number shows which of two equal key objects was kept.
  std::vector<std::string> out;
  for (const auto& p : E::Array::toList(m.pairs())) out.push_back(std::to_string(p.key.id) + "." + std::to_string(p.key.copy) + ":" + shown(p.value.force()));
  return out;
}

HashMap<Key, int> pairsOf(std::initializer_list<std::pair<Key, int>> pairs) {
  HashMap<Key, int> m;
  for (const auto& [k, v] : pairs) m = E::insert(k, Lazy<int>(v), m);
  return m;
}

TEST(HashMapAlignment, CollisionTables) {
  // One hash word for all keys means no fragment can separate them, so two different ids must end
  // in a Collision.
  const platform::Word h = 7;
  struct Case {
    const char* name;
    HashMap<Key, int> first, second;
    std::vector<std::string> pairs;
  };
  // Where a single pair meets a Collision holding the same id, the single pair's key object is
  // kept: 2.1 when it comes from the first map, 2.2 when it comes from the second. Two Collisions
  // keep the first map's key. The values stay in argument order either way, hence These 20 10 in
  // the fourth case. New keys follow those of the Collision they join.
  const Case cases[] = {
      {"two single pairs of different keys", pairsOf({{Key{1, h}, 10}}), pairsOf({{Key{2, h}, 20}}), {"1.0:This 10", "2.0:That 20"}},
      {"single pair into a collision, common key", pairsOf({{Key{2, h, 1}, 10}}), pairsOf({{Key{1, h}, 30}, {Key{2, h, 2}, 20}}),
       {"1.0:That 30", "2.1:These 10 20"}},
      {"single pair into a collision, new key", pairsOf({{Key{3, h}, 10}}), pairsOf({{Key{1, h}, 30}, {Key{2, h}, 20}}),
       {"1.0:That 30", "2.0:That 20", "3.0:This 10"}},
      {"collision against a single pair, common key", pairsOf({{Key{1, h}, 30}, {Key{2, h, 1}, 20}}), pairsOf({{Key{2, h, 2}, 10}}),
       {"1.0:This 30", "2.2:These 20 10"}},
      {"collision against a single pair, new key", pairsOf({{Key{1, h}, 30}, {Key{2, h}, 20}}), pairsOf({{Key{3, h}, 10}}),
       {"1.0:This 30", "2.0:This 20", "3.0:That 10"}},
      {"two collisions", pairsOf({{Key{1, h}, 1}, {Key{2, h, 1}, 2}, {Key{3, h}, 3}}),
       pairsOf({{Key{4, h}, 4}, {Key{2, h, 2}, 5}, {Key{5, h}, 6}}),
       {"1.0:This 1", "2.1:These 2 5", "3.0:This 3", "4.0:That 4", "5.0:That 6"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto aligned = I::alignHashMaps(c.first, c.second);
    ASSERT_EQ(aligned.kind(), Kind::Collision);
    EXPECT_EQ(collisionPairs(aligned), c.pairs);
    expectValid(aligned);
  }
  // Two single pairs of equal keys: one Leaf holding the first map's key.
  const auto leaf = I::alignHashMaps(pairsOf({{Key{1, h, 1}, 1}}), pairsOf({{Key{1, h, 2}, 2}}));
  ASSERT_EQ(leaf.kind(), Kind::Leaf);
  EXPECT_EQ(leaf.pair().key.copy, 1);
  EXPECT_EQ(shown(leaf.pair().value.force()), "These 1 2");
}

TEST(HashMapAlignment, DifferentHashesSplitAtTheFirstDifferingFragment) {
  // Fragments 3 and 3 at shift 0, then 1 and 2 at shift 5.
  const auto aligned = I::alignHashMaps(pairsOf({{Key{1, 3 | (2 << 5)}, 1}}), pairsOf({{Key{2, 3 | (1 << 5)}, 2}}));
  ASSERT_EQ(aligned.kind(), Kind::BitmapIndexed);
  // Both keys have fragment 3 at shift 0, so the root has one child under bit 3 and the split
  // happens a level down.
  EXPECT_EQ(aligned.bitmap(), platform::Word{1} << 3);
  const auto inner = E::Array::index(aligned.children(), 0);
  ASSERT_EQ(inner.kind(), Kind::BitmapIndexed);
  EXPECT_EQ(inner.bitmap(), platform::Word{0b110});
  // Children are stored by rising bit. Key 2 has fragment 1 and key 1 has fragment 2, so the
  // second map's entry comes first.
  EXPECT_EQ(shown(E::Array::index(inner.children(), 0).pair().value.force()), "That 2");
  EXPECT_EQ(shown(E::Array::index(inner.children(), 1).pair().value.force()), "This 1");
}

TEST(HashMapAlignment, EmptySides) {
  // Ids 1 and 2 differ only from bit 60 up, while 6 differs from them in the low bits, so the
  // one-sided walk meets a long chain beside a short branch.
  const auto m = trieOf({{1, 10}, {2, 20}, {6, 60}});
  EXPECT_EQ(I::alignHashMaps(HashMap<Key, int>(), HashMap<Key, int>()).kind(), Kind::Empty);
  EXPECT_EQ(shownEntries(I::alignHashMaps(m, HashMap<Key, int>()), [](const T& t) { return shown(t); }),
            (std::map<int, std::string>{{1, "This 10"}, {2, "This 20"}, {6, "This 60"}}));
  EXPECT_EQ(shownEntries(I::alignHashMaps(HashMap<Key, int>(), m), [](const T& t) { return shown(t); }),
            (std::map<int, std::string>{{1, "That 10"}, {2, "That 20"}, {6, "That 60"}}));
  // Without a common key the result must be of kind Empty, not an inner node without children.
  EXPECT_EQ(I::zipHashMaps(trieOf({{1, 1}}), trieOf({{2, 2}})).kind(), Kind::Empty);
}

TEST(HashMapAlignment, AligningForcesNoStoredValue) {
  // Id 5 is in both maps with a value that throws when forced. Aligning and counting must leave it
  // alone, so the size is 3, for ids 1, 5 and 10.
  const auto first = E::insert(weak(5), failing(), trieOf({{1, 10}}));
  const auto second = E::insert(weak(5), failing(), trieOf({{10, 100}}));
  const auto aligned = I::alignHashMaps(first, second);
  EXPECT_EQ(E::size(aligned), 3);
  EXPECT_THROW(E::lookup(weak(5), aligned)->force(), std::runtime_error);
  EXPECT_EQ(shown(E::lookup(weak(1), aligned)->force()), "This 10");
  EXPECT_EQ(shown(E::lookup(weak(10), aligned)->force()), "That 100");

  // alignWith a failing function: every key is there; only a demanded value fails.
  const auto failingWith = I::alignHashMapsWith([](const T&) -> int { throw std::runtime_error("f"); }, first, second);
  EXPECT_EQ(E::size(failingWith), 3);
  expectValid(failingWith);
  EXPECT_THROW(E::lookup(weak(1), failingWith)->force(), std::runtime_error);

  // ialignWith passes the stored key.
  const auto keyed = I::ialignHashMapsWith([](const Key& k, const T& t) { return k.id * 10 + static_cast<int>(t.index()); },
                                           trieOf({{1, 0}, {5, 0}}), trieOf({{5, 0}, {10, 0}}));
  // The value is ten times the id plus the index: 1 is left-only, 10 + 0; 5 is in both, 50 + 2; 10
  // is right-only, 100 + 1.
  EXPECT_EQ(entries(keyed), (std::map<int, int>{{1, 10}, {5, 52}, {10, 101}}));

  // unzip of a map with a failing pair: both sides keep the key; only its value fails.
  const auto pairs = E::insert(weak(3), Lazy<std::pair<int, int>>::defer([]() -> std::pair<int, int> { throw std::runtime_error("pair"); }),
                               E::insert(weak(4), Lazy<std::pair<int, int>>(std::pair(1, 2)), HashMap<Key, std::pair<int, int>>()));
  const auto [firsts, seconds] = I::unzipHashMap(pairs);
  EXPECT_EQ(E::size(firsts), 2);
  EXPECT_EQ(E::lookup(weak(4), seconds)->force(), 2);
  EXPECT_THROW(E::lookup(weak(3), seconds)->force(), std::runtime_error);
}

// Deferred values stay deferred through align, each computed once when its aligned value is
// demanded; evaluated ones are merged at once.
TEST(HashMapAlignment, DeferredValuesAreComputedOnDemandOnce) {
  int runs = 0;
  auto counted = [&runs](int v) {
    // v is copied because the parameter is gone when the deferred body runs; runs is taken by
    // reference so the test sees the count.
    return Lazy<int>::defer([&runs, v] {
      ++runs;
      return v;
    });
  };
  // 7 and 207 have the same weak hash, so the first map is a Collision; in the second, 8 parts
  // from 7 only at the last fragment. Aligning has to bring the Collision down that long path
  // without running a deferred body.
  const auto first = E::insert(weak(7), counted(1), E::insert(weak(207), counted(2), HashMap<Key, int>()));
  const auto second = E::insert(weak(7), counted(3), E::insert(weak(8), Lazy<int>(4), HashMap<Key, int>()));
  const auto aligned = I::alignHashMaps(first, second);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(shown(E::lookup(weak(7), aligned)->force()), "These 1 3");
  // Demanding the value for 7 ran both of its bodies, while 207 stays untouched. The repeat below
  // must reuse the result, so the single body of 207 brings the count to 3.
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(shown(E::lookup(weak(7), aligned)->force()), "These 1 3");
  EXPECT_EQ(shown(E::lookup(weak(207), aligned)->force()), "This 2");
  EXPECT_EQ(runs, 3);
  EXPECT_TRUE(E::lookup(weak(8), aligned)->isEvaluated());
  EXPECT_EQ(shown(E::lookup(weak(8), aligned)->force()), "That 4");
}

TEST(HashMapAlignment, UnalignCollapseRules) {
  const platform::Word h = 9;
  HashMap<Key, T> m;
  m = E::insert(Key{1, h}, Lazy<T>(T::this_(1)), m);
  m = E::insert(Key{2, h}, Lazy<T>(T::that(2)), m);
  m = E::insert(Key{3, h}, Lazy<T>(T(3, 4)), m);
  ASSERT_EQ(m.kind(), Kind::Collision);
  const auto [here, there] = I::unalignHashMap(m);
  // Ids 1 and 3 remain on this side, and two pairs are enough to stay a Collision.
  EXPECT_EQ(here.kind(), Kind::Collision);
  EXPECT_EQ(entries(here), (std::map<int, int>{{1, 1}, {3, 3}}));
  EXPECT_EQ(entries(there), (std::map<int, int>{{2, 2}, {3, 4}}));

  // A Collision left with one pair becomes a Leaf, and the inner node left with one Leaf child
  // gives way to it.
  HashMap<Key, T> n = E::insert(Key{4, 1}, Lazy<T>(T::this_(4)), E::insert(Key{5, 1}, Lazy<T>(T::that(5)), HashMap<Key, T>()));
  n = E::insert(Key{6, 2}, Lazy<T>(T::that(6)), n);
  ASSERT_EQ(n.kind(), Kind::BitmapIndexed);
  const auto [nHere, nThere] = I::unalignHashMap(n);
  // On this side 5 and 6 are dropped: the Collision shrinks to id 4 and the branch of 6 vanishes,
  // so the root is the bare Leaf. The other side keeps 5 and 6 under different fragments and so
  // keeps its inner node.
  EXPECT_EQ(nHere.kind(), Kind::Leaf);
  EXPECT_EQ(nHere.pair().key.id, 4);
  ASSERT_EQ(nThere.kind(), Kind::BitmapIndexed);
  EXPECT_EQ(entries(nThere), (std::map<int, int>{{5, 5}, {6, 6}}));

  // An inner node left with one inner child keeps a one-child BitmapIndexed node above it.
  HashMap<Key, T> deep;
  deep = E::insert(Key{7, 1 | (1 << 5)}, Lazy<T>(T::this_(7)), deep);
  deep = E::insert(Key{8, 1 | (2 << 5)}, Lazy<T>(T::this_(8)), deep);
  deep = E::insert(Key{9, 2}, Lazy<T>(T::that(9)), deep);
  const auto [deepHere, deepThere] = I::unalignHashMap(deep);
  // The inner child is indexed by the fragment at shift 5. Lifted to the root it would be searched
  // with the fragment at shift 0, so the one-child node has to stay, with bit 1 set for the shared
  // fragment 1.
  ASSERT_EQ(deepHere.kind(), Kind::BitmapIndexed);
  EXPECT_EQ(deepHere.bitmap(), platform::Word{0b10});
  EXPECT_EQ(E::Array::index(deepHere.children(), 0).kind(), Kind::BitmapIndexed);
  expectValid(deepHere);
  // Id 9 alone remains here. A Leaf holds its whole key and does not depend on its depth, so it
  // can become the root.
  EXPECT_EQ(deepThere.kind(), Kind::Leaf);

  // Only These values: both sides have every key.
  HashMap<Key, T> both = E::insert(weak(1), Lazy<T>(T(1, 2)), E::insert(weak(2), Lazy<T>(T(3, 4)), HashMap<Key, T>()));
  const auto [bothHere, bothThere] = I::unalignHashMap(both);
  EXPECT_EQ(entries(bothHere), (std::map<int, int>{{1, 1}, {2, 3}}));
  EXPECT_EQ(entries(bothThere), (std::map<int, int>{{1, 2}, {2, 4}}));
}

TEST(HashMapAlignment, TheMergeRejectsSidesOutOfPlace) {
  using Cells = T;
  const Cells that = Cells::that(1);
  // Caught by hand because the message is checked too; FAIL reports the case where nothing is
  // thrown. The that in first place is what the merge rejects.
  try {
    I::mergeSides(that, that);
    FAIL() << "no error";
  } catch (const platform::ErrorCall& e) {
    EXPECT_STREQ(e.what(), "Vozo.Ravad: internal error: Align HashMap: merge");
  }
  EXPECT_THROW(I::mergeSides(Cells::this_(1), Cells::this_(2)), platform::ErrorCall);
  EXPECT_EQ(shown(I::mergeSides(Cells::this_(1), Cells::that(2))), "These 1 2");
}

// Through the records: the accessors, the defaults and the derived functions.
TEST(HashMapAlignment, Records) {
  namespace R = Data::Interlace::Internal;
  // Ids 1 and 201 share a hash, so m1 has a Collision that meets the single 201 of m2: 201 pairs
  // up and 1 stays left-only.
  const auto m1 = trieOf({{1, 10}, {2, 20}, {201, 30}});
  const auto m2 = trieOf({{2, 5}, {3, 6}, {201, 7}});
  EXPECT_EQ(shownEntries(R::align(m1, m2), [](const T& t) { return shown(t); }),
            (std::map<int, std::string>{{1, "This 10"}, {2, "These 20 5"}, {3, "That 6"}, {201, "These 30 7"}}));
  const auto asText = [](int x) { return std::to_string(x); };
  std::map<int, std::string> salign;
  // A key in both maps joins its texts, first map first: 20 and 5 give 205.
  for (const auto& [k, v] : E::toList(R::salign(E::map(asText, m1), E::map(asText, m2)))) salign[k.id] = v.force();
  EXPECT_EQ(salign, (std::map<int, std::string>{{1, "10"}, {2, "205"}, {3, "6"}, {201, "307"}}));
  EXPECT_EQ(entries(R::zipWith([](int x, int y) { return x * y; }, m1, m2)), (std::map<int, int>{{2, 100}, {201, 210}}));
  // The function gets the key and then both values: 2 + 20 + 5 = 27 and 201 + 30 + 7 = 238.
  EXPECT_EQ(entries(R::izipWith([](const Key& k, int x, int y) { return k.id + x + y; }, m1, m2)), (std::map<int, int>{{2, 27}, {201, 238}}));
  const auto [firsts, seconds] = R::unzip(R::zip(m1, m2));
  EXPECT_EQ(entries(firsts), (std::map<int, int>{{2, 20}, {201, 30}}));
  EXPECT_EQ(entries(seconds), (std::map<int, int>{{2, 5}, {201, 7}}));
  const auto [here, there] = R::unalign(R::align(m1, m2));
  EXPECT_EQ(entries(here), entries(m1));
  EXPECT_EQ(entries(there), entries(m2));
  const auto [u1, u2] = R::unzipWith([](int x) { return std::pair(x, -x); }, m1);
  EXPECT_EQ(entries(u2), (std::map<int, int>{{1, -10}, {2, -20}, {201, -30}}));
  EXPECT_EQ(E::size(R::nil<E::HashMap_<Key>, int>()), 0);
}

}  // namespace interlace_test::hash_map_walks_test
