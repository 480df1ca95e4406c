// Apply, Bind, Alt and Plus records of sequences, trees, zip lists, ordered and integer maps and
// the monoids First and Last of optional values.
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "Stitchwork/Functor/Alt.hpp"
#include "Stitchwork/Functor/Bind/Class.hpp"
#include "Stitchwork/Functor/Plus.hpp"
#include "Support.hpp"
#include "platform/Containers/IntMap.hpp"
#include "platform/Containers/Map.hpp"
#include "platform/Monoids/FirstLast.hpp"
#include "platform/Containers/Seq.hpp"
#include "platform/Containers/Tree.hpp"
#include "platform/Containers/ZipList.hpp"

namespace stitchwork_test::containers_test {

namespace C = Stitchwork::Functor::Bind::Class;
namespace Alt = Stitchwork::Functor::Alt;
namespace Plus = Stitchwork::Functor::Plus;
using platform::Int;
using platform::Maybe;
using platform::Nothing;

// Copies into a vector so that a failed check can compare and print the elements in sequence
// order.
template <class A>
std::vector<A> elements(const platform::Seq<A>& xs) {
  return std::vector<A>(xs.begin(), xs.end());
}

platform::Seq<int> seqOf(std::vector<int> xs) { return platform::seq::fromList(platform::fromVector(std::move(xs))); }

// Walks the list form of the map. Each mapped value is held in a wrapper, and force() gets the
// value out. The pairs come in the order of toList, which the expected vectors rely on.
template <class K, class V>
std::vector<std::pair<K, V>> pairsOf(const platform::Map<K, V>& m) {
  std::vector<std::pair<K, V>> out;
  for (auto xs = platform::ordmap::toList(m); !xs.null(); xs = xs.tail()) out.emplace_back(xs.head().first, xs.head().second.force());
  return out;
}

// The overload for integer maps, chosen by the argument type. It differs in the fixed key type Int
// and in the toList it walks.
template <class V>
std::vector<std::pair<Int, V>> pairsOf(const platform::IntMap<V>& m) {
  std::vector<std::pair<Int, V>> out;
  for (auto xs = platform::intmap::toList(m); !xs.null(); xs = xs.tail()) out.emplace_back(xs.head().first, xs.head().second.force());
  return out;
}

// The lengths differ, 2 and 3, so swapped loops would give another pattern: the left element must
// stay fixed for three results in a row.
TEST(SeqApply, EveryElementAgainstEveryElement) {
  const auto as = seqOf({1, 2});
  const auto bs = seqOf({10, 20, 30});
  EXPECT_EQ(elements(C::before(as, bs)), (std::vector<int>{1, 1, 1, 2, 2, 2}));
  EXPECT_EQ(elements(C::then(as, bs)), (std::vector<int>{10, 20, 30, 10, 20, 30}));
  EXPECT_EQ(elements(C::liftF2(plus, as, bs)), (std::vector<int>{11, 21, 31, 12, 22, 32}));
  // `join` places the inner sequences one after another, so it gives the same elements as `alt` on
  // the same two sequences below.
  EXPECT_EQ(elements(C::join(platform::seq::fromList(platform::fromVector(std::vector{as, bs})))), (std::vector<int>{1, 2, 10, 20, 30}));
  EXPECT_EQ(elements(Stitchwork::Functor::Alt::alt(as, bs)), (std::vector<int>{1, 2, 10, 20, 30}));
  EXPECT_TRUE((Plus::zero<platform::Seq_, int>()).null());
}

// Trees without children reduce the check to the root labels: 1 + 2 = 3, and joining a tree of
// trees takes the inner root.
TEST(TreeAndZipListApply, MapThenThePlatformsAp) {
  const platform::Tree<int> leaf1{1, {}};
  const platform::Tree<int> leaf2{2, {}};
  EXPECT_EQ(C::liftF2(plus, leaf1, leaf2).rootLabel, 3);
  EXPECT_EQ(C::join(platform::Tree<platform::Tree<int>>{leaf2, {}}).rootLabel, 2);
  const platform::ZipList<int> xs{platform::fromVector(std::vector<int>{1, 2, 3})};
  const platform::ZipList<int> ys{platform::fromVector(std::vector<int>{10, 20})};
  // Zip lists pair by position and stop at the shorter one: 1 + 10 and 2 + 20, with the 3 unused.
  EXPECT_EQ(platform::toVector(C::liftF2(plus, xs, ys).getZipList), (std::vector<int>{11, 22}));
  // The shorter right operand cuts the result even though its values are dropped.
  EXPECT_EQ(platform::toVector(C::before(xs, ys).getZipList), (std::vector<int>{1, 2}));
}

// The keys overlap only in part: 1 is only in a, 4 only in b, and 2 and 3 are in both. Combining
// keeps just the shared keys.
TEST(KeyedMaps, IntersectionLookUpAndUnion) {
  using M = platform::Map<int, int>;
  const M a = platform::ordmap::fromList(std::vector<std::pair<int, int>>{{1, 10}, {2, 20}, {3, 30}});
  const M b = platform::ordmap::fromList(std::vector<std::pair<int, int>>{{2, 2}, {3, 3}, {4, 4}});
  // Values meet under their own key: 20 + 2 under key 2 and 30 + 3 under key 3.
  EXPECT_EQ(pairsOf(C::liftF2(plus, a, b)), (std::vector<std::pair<int, int>>{{2, 22}, {3, 33}}));
  EXPECT_EQ(pairsOf(C::then(a, b)), (std::vector<std::pair<int, int>>{{2, 2}, {3, 3}}));
  EXPECT_EQ(pairsOf(C::before(a, b)), (std::vector<std::pair<int, int>>{{2, 20}, {3, 30}}));
  // Key x stays when the map made from x's value holds x.
  const auto bound = C::bind(a, [](int v) { return platform::ordmap::fromList(std::vector<std::pair<int, int>>{{v / 10, v + 1}}); });
  // For key 1 the value 10 gives the map {1: 11}, which holds key 1, so 11 is taken. Keys 2 and 3
  // work the same way.
  EXPECT_EQ(pairsOf(bound), (std::vector<std::pair<int, int>>{{1, 11}, {2, 21}, {3, 31}}));
  // These maps are keyed by 10, 20 and 30. None holds the outer key it was made for, so every
  // entry disappears.
  const auto dropped = C::bind(a, [](int v) { return platform::ordmap::fromList(std::vector<std::pair<int, int>>{{v, v}}); });
  EXPECT_TRUE(pairsOf(dropped).empty());
  // Left-biased union.
  const M one = platform::ordmap::fromList(std::vector<std::pair<int, int>>{{1, 10}});
  const M two = platform::ordmap::fromList(std::vector<std::pair<int, int>>{{1, 20}, {2, 30}});
  EXPECT_EQ(pairsOf(Alt::alt(one, two)), (std::vector<std::pair<int, int>>{{1, 10}, {2, 30}}));
  // The sum keeps the list's order, so the earlier map wins key 1 with 10, just as with `alt`.
  EXPECT_EQ(pairsOf(Plus::psum(platform::fromVector(std::vector<M>{one, two}))), (std::vector<std::pair<int, int>>{{1, 10}, {2, 30}}));

  using I = platform::IntMap<int>;
  const I ia = platform::intmap::fromList(std::vector<std::pair<Int, int>>{{1, 10}, {2, 20}});
  const I ib = platform::intmap::fromList(std::vector<std::pair<Int, int>>{{2, 2}, {5, 5}});
  EXPECT_EQ(pairsOf(C::liftF2(plus, ia, ib)), (std::vector<std::pair<Int, int>>{{2, 22}}));
  const platform::IntMap<I> nested = platform::intmap::fromList(std::vector<std::pair<Int, I>>{{1, ia}, {5, ib}});
  // Each outer key is looked up in its own inner map: 1 in ia gives 10 and 5 in ib gives 5. Key 2
  // is in both inner maps but is not an outer key, so it is lost.
  EXPECT_EQ(pairsOf(C::join(nested)), (std::vector<std::pair<Int, int>>{{1, 10}, {5, 5}}));
  // Key 2 is in both maps, and the left map's 20 wins over 2.
  EXPECT_EQ(pairsOf(Alt::alt(ia, ib)), (std::vector<std::pair<Int, int>>{{1, 10}, {2, 20}, {5, 5}}));
}

TEST(OptionalMonoids, AsMaybeUnderTheWrapper) {
  using F = platform::monoid::First<int>;
  using L = platform::monoid::Last<int>;
  // Combining does not choose the first value as the monoid would: both are used, 1 + 2 = 3.
  EXPECT_EQ(C::liftF2(plus, F{1}, F{2}).getFirst, Maybe<int>(3));
  // One missing operand empties the result. The present 2 is not taken in its place, although the
  // wrapper is Last.
  EXPECT_EQ(C::liftF2(plus, L{Nothing}, L{2}).getLast, Maybe<int>());
  EXPECT_TRUE(C::Apply<platform::monoid::First_>::decidesAlone(F{Nothing}));
  EXPECT_EQ(C::join(platform::monoid::First<F>{F{4}}).getFirst, Maybe<int>(4));
  EXPECT_EQ(C::join(platform::monoid::Last<L>{Nothing}).getLast, Maybe<int>());
  EXPECT_EQ(C::then(F{1}, F{2}).getFirst, Maybe<int>(2));
}

}  // namespace stitchwork_test::containers_test
