// Apply, Bind, Alt and Plus of hash trie maps against std::unordered_map models, with a weak
// hash so that unequal keys share hash words (Collision nodes).
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Stitchwork/Functor/Alt.hpp"
#include "Stitchwork/Functor/Bind/Class.hpp"
#include "Stitchwork/Functor/Plus.hpp"
#include "platform/Interfaces/Eq.hpp"
#include "platform/Interfaces/Hashable.hpp"
#include "platform/Int.hpp"
#include "platform/Containers/List.hpp"

namespace stitchwork_test::hash_map_test {

// A key whose hash keeps only a few bits of its id: many keys collide.
struct Key {
  // The whole id identifies the key. The hash below uses just three of its bits, so equal hashes
  // say nothing about equal keys.
  int id;
};

}  // namespace stitchwork_test::hash_map_test

// Compares full ids, which is what keeps keys with the same hash apart. For instance 1 and 5 share
// a hash but remain two entries.
template <>
struct platform::Eq<stitchwork_test::hash_map_test::Key> {
  static bool eq(const stitchwork_test::hash_map_test::Key& a, const stitchwork_test::hash_map_test::Key& b) { return a.id == b.id; }
  static bool neq(const stitchwork_test::hash_map_test::Key& a, const stitchwork_test::hash_map_test::Key& b) { return a.id != b.id; }
};

template <>
struct platform::Hashable<stitchwork_test::hash_map_test::Key> {
  using Eq = platform::Eq<stitchwork_test::hash_map_test::Key>;
  // The salt is ignored, so hashing again with another salt cannot separate colliding keys.
  static platform::Int hashWithSalt(platform::Int, const stitchwork_test::hash_map_test::Key& k) { return hash(k); }
  // Keeps bits 0 and 1 and moves bit 6 up to bit 10, which leaves eight possible hashes. Ids 1, 5,
  // 9 and 13 all hash to 1, while 65 hashes to 1025, so both full collisions and keys that differ
  // only in a higher bit occur.
  static platform::Int hash(const stitchwork_test::hash_map_test::Key& k) { return (k.id & 3) | ((k.id & 64) << 4); }
};

namespace stitchwork_test::hash_map_test {

// The keys a test Applicative's `pure` places its value under.
inline constexpr int pureKeys = 4;

}  // namespace stitchwork_test::hash_map_test

// A caller's Applicative for maps of Key (the maps have none of their own): `pure` places the
// value under the keys 0..3, `<*>` intersects; an empty first operand decides alone.
template <>
struct platform::Applicative<Daru::VovoRuz::Ezurezez::HashMap_<stitchwork_test::hash_map_test::Key>>
    : ApplicativeDefaults<Applicative<Daru::VovoRuz::Ezurezez::HashMap_<stitchwork_test::hash_map_test::Key>>,
                          Daru::VovoRuz::Ezurezez::HashMap_<stitchwork_test::hash_map_test::Key>> {
  // Copies the value under each of the keys 0 to 3. Since liftA2 intersects, combining a map with
  // a pure one leaves none of its keys outside that range.
  template <class A>
  static Daru::VovoRuz::Ezurezez::HashMap<stitchwork_test::hash_map_test::Key, A> pure(A a) {
    std::vector<std::pair<stitchwork_test::hash_map_test::Key, A>> pairs;
    for (int k = 0; k < stitchwork_test::hash_map_test::pureKeys; ++k) pairs.emplace_back(stitchwork_test::hash_map_test::Key{k}, a);
    return Daru::VovoRuz::Ezurezez::fromList(pairs);
  }
  template <class F, class A, class B>
  static auto liftA2(F f, const Daru::VovoRuz::Ezurezez::HashMap<stitchwork_test::hash_map_test::Key, A>& a,
                     const Daru::VovoRuz::Ezurezez::HashMap<stitchwork_test::hash_map_test::Key, B>& b) {
    return Daru::VovoRuz::Ezurezez::intersectionWith(std::move(f), a, b);
  }
  template <class F, class A, class B>
  static auto liftA2Lazy(F f, const Daru::VovoRuz::Ezurezez::HashMap<stitchwork_test::hash_map_test::Key, A>& a,
                         const Lazy<Daru::VovoRuz::Ezurezez::HashMap<stitchwork_test::hash_map_test::Key, B>>& b) {
    using C = ResultOf<F, A, B>;
    // The kind is tested before b is forced. An empty a settles the result alone, and some and
    // many rely on this: their second operand refers back to the computation itself, so forcing it
    // here would never end for an empty map.
    if (a.kind() == Daru::VovoRuz::Ezurezez::Kind::Empty) return Daru::VovoRuz::Ezurezez::HashMap<stitchwork_test::hash_map_test::Key, C>();
    return liftA2(std::move(f), a, b.force());
  }
};

namespace stitchwork_test::hash_map_test {

namespace C = Stitchwork::Functor::Bind::Class;
namespace Trie = Daru::VovoRuz::Ezurezez;
namespace Alt = Stitchwork::Functor::Alt;
namespace Plus = Stitchwork::Functor::Plus;

using Model = std::unordered_map<int, int>;
template <class V>
using Map = Trie::HashMap<Key, V>;

// Turns a model into a trie map. The model's iteration order is unspecified, but its keys are
// unique, so the order cannot change which value a key gets.
Map<int> build(const Model& model) {
  std::vector<std::pair<Key, int>> pairs;
  for (const auto& [k, v] : model) pairs.emplace_back(Key{k}, v);
  return Trie::fromList(pairs);
}

// Reads a map back into a model for comparison. It forces every value, so a map with a deferred
// value that throws would throw here.
template <class V>
std::unordered_map<int, V> modelOf(const Map<V>& m) {
  std::unordered_map<int, V> out;
  for (auto pairs = Trie::toList(m); !pairs.null(); pairs = pairs.tail()) out.emplace(pairs.head().first.id, pairs.head().second.force());
  return out;
}

// Draws a random model and so must be called inside an rc::check property. The upper bounds are
// excluded: keys run from 0 to 199 and values from -50 to 49. With at most eight hashes for 200
// keys, collisions are frequent.
Model smallModel() {
  return *rc::gen::container<Model>(rc::gen::inRange(0, 200), rc::gen::inRange(-50, 50));
}

TEST(HashMapApply, PropertiesAgainstAModel) {
  EXPECT_TRUE(rc::check("liftF2, ap, then and before keep the shared keys", [] {
    const Model a = smallModel();
    const Model b = smallModel();
    Model combined, left, right;
    // Builds the three expected results in one pass over the shared keys. Multiplying by 100 makes
    // the operand order visible: 1 and 2 give 102, and swapped they would give 201.
    for (const auto& [k, v] : a) {
      if (auto it = b.find(k); it != b.end()) {
        combined[k] = v * 100 + it->second;
        left[k] = v;
        right[k] = it->second;
      }
    }
    const auto ma = build(a);
    const auto mb = build(b);
    RC_ASSERT(modelOf(C::liftF2([](int x, int y) { return x * 100 + y; }, ma, mb)) == combined);
    // ap needs a map of functions, so the two-argument function is applied to the first value
    // here. The inner lambda captures x by value because it outlives the call that made it.
    const auto fs = C::Apply<Trie::HashMap_<Key>>::Functor::fmap([](int x) { return [x](int y) { return x * 100 + y; }; }, ma);
    RC_ASSERT(modelOf(C::ap(fs, mb)) == combined);
    RC_ASSERT(modelOf(C::then(ma, mb)) == right);
    RC_ASSERT(modelOf(C::before(ma, mb)) == left);
  }));
}

TEST(HashMapApply, ValuesAreDemandedOnlyWhenTheResultsAre) {
  int calls = 0;
  // Keys 1, 5, 9 and 13 share one hash, so this intersection happens among colliding keys. Only 5
  // and 9 are in both maps.
  const auto ma = build({{1, 1}, {5, 2}, {9, 3}});
  const auto mb = build({{5, 10}, {9, 20}, {13, 30}});
  const auto sums = C::liftF2([&calls](int x, int y) { ++calls; return x + y; }, ma, mb);
  // Building the intersection decides which keys stay but must not run the function.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Trie::lookupH(Key{5}, sums)->force(), 12);
  // Forcing the value under 5 computes 2 + 10 and nothing else; the value under 9 is still
  // pending.
  EXPECT_EQ(calls, 1);
  // then/before never look at the other map's values.
  const Map<int> undefinedValues = Trie::insert(Key{5}, platform::Lazy<int>::defer([]() -> int { throw std::runtime_error("undefined"); }), Map<int>());
  // Key 5 of the left map is needed to decide that the entry stays, but its value would throw if
  // demanded. The result 10 comes from mb.
  EXPECT_EQ(Trie::lookupH(Key{5}, C::then(undefinedValues, mb))->force(), 10);
  EXPECT_EQ(Trie::lookupH(Key{5}, C::before(ma, undefinedValues))->force(), 2);
}

TEST(HashMapBind, PropertiesAgainstAModel) {
  EXPECT_TRUE(rc::check("bind keeps k where the map for k's value holds k", [] {
    const Model a = smallModel();
    // The map for value v: every key of the range congruent to v modulo 3, valued key + v.
    const auto inner = [](int v) {
      Model m;
      // For v = 2 this yields the keys 2, 5, 8 and so on with the values 4, 7, 10. A negative k -
      // v does no harm, since the remainder is compared with zero alone.
      for (int k = 0; k < 200; ++k)
        if ((k - v) % 3 == 0) m[k] = k + v;
      return m;
    };
    Model expected;
    // An entry survives when the map made from its value contains the entry's own key, and it then
    // takes the value found there.
    for (const auto& [k, v] : a) {
      const Model i = inner(v);
      if (auto it = i.find(k); it != i.end()) expected[k] = it->second;
    }
    int calls = 0;
    const auto bound = C::bind(build(a), [&](int v) { ++calls; return build(inner(v)); });
    RC_ASSERT(modelOf(bound) == expected);
    // The function runs exactly once per entry, including the entries that are dropped because
    // their inner map lacks the key.
    RC_ASSERT(calls == static_cast<int>(a.size()));
  }));
}

TEST(HashMapBind, EdgeCases) {
  int calls = 0;
  const auto never = [&calls](int) { ++calls; return Map<int>(); };
  // Checks the kind and not just the absence of entries, so the result must be the proper Empty
  // node.
  EXPECT_EQ(C::bind(Map<int>(), never).kind(), Trie::Kind::Empty);
  EXPECT_EQ(calls, 0);
  // join keeps k only where the inner map holds k itself.
  std::vector<std::pair<Key, Map<int>>> outer{{Key{1}, build({{1, 10}, {2, 20}})}, {Key{2}, build({{1, 30}})}, {Key{5}, build({{5, 50}})}};
  // Key 1 finds 10 and key 5 finds 50 in their own inner maps. Key 2's inner map holds only key 1,
  // so the entry goes. Keys 1 and 5 collide, which puts the filtering to work inside a shared
  // hash.
  EXPECT_EQ(modelOf(C::join(Trie::fromList(outer))), (Model{{1, 10}, {5, 50}}));
  std::vector<std::pair<Key, Map<int>>> never2{{Key{1}, build({{2, 1}})}, {Key{2}, build({{1, 1}})}};
  // Neither inner map holds its outer key, so every entry is dropped, and what is left must again
  // be Empty and not a hollow inner node.
  EXPECT_EQ(C::join(Trie::fromList(never2)).kind(), Trie::Kind::Empty);
}

TEST(HashMapAlt, LeftBiasedUnionWithZeroAsUnit) {
  EXPECT_TRUE(rc::check("alt is the left-biased union", [] {
    const Model a = smallModel();
    const Model b = smallModel();
    Model expected = b;
    // Starts from b and overwrites with a, so the left operand's value wins for shared keys.
    for (const auto& [k, v] : a) expected[k] = v;
    RC_ASSERT(modelOf(Alt::alt(build(a), build(b))) == expected);
    RC_ASSERT(modelOf(Alt::alt(build(a), Plus::zero<Trie::HashMap_<Key>, int>())) == a);
    RC_ASSERT(modelOf(Alt::alt(Plus::zero<Trie::HashMap_<Key>, int>(), build(b))) == b);
  }));
  const std::vector<Map<int>> maps{build({{1, 1}}), build({{1, 2}, {2, 2}}), build({{3, 3}})};
  // Key 1 occurs in the first two maps, and the leftmost value, 1, is kept over 2.
  EXPECT_EQ(modelOf(Plus::psum(platform::fromVector(maps))), (Model{{1, 1}, {2, 2}, {3, 3}}));
}

TEST(HashMapAlt, SomeAndManyThroughTheCallersApplicative) {
  using MapTag = Trie::HashMap_<Key>;
  // many of the empty map: the union of nothing with pure [] under every pure key.
  const auto manyEmpty = Alt::many<MapTag>(Map<int>());
  // The values are lists, which a Model cannot hold, so they are mapped to their lengths. Length 0
  // under each of the keys 0 to 3 is the empty list placed there by pure.
  EXPECT_EQ(modelOf(C::Apply<MapTag>::Functor::fmap([](const platform::List<int>& xs) { return static_cast<int>(platform::length(xs)); }, manyEmpty)),
            (Model{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
  // some needs at least one result and has no pure alternative to fall back on, so the empty map
  // stays empty.
  EXPECT_EQ(Alt::some<MapTag>(Map<int>()).kind(), Trie::Kind::Empty);
  // A map that always has a result: the knot cannot finish.
  EXPECT_THROW((void)Alt::many<MapTag>(build({{1, 1}})), platform::NonTermination);
}

}  // namespace stitchwork_test::hash_map_test
