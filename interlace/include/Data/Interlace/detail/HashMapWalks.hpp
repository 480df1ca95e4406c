// The alignment of hash trie maps (`HashMap<K, V>`), and their zips, unaligns and unzips.
//
// `align` wraps every value of the second map as `That` and of the first as `This` (tries of the
// same shapes), then merges the two with the hash trie's value-forcing union walk, node kind
// against node kind from the stored hash words, collision arrays merged by
// `updateOrConcatWithKey` and `updateOrSnocWithKey`. So for keys under one hash word a common key
// keeps the first map's key object, but where the first map holds a Collision and the second a
// single pair, which keeps the second map's; two single pairs of different keys become [first,
// second]; a collision array and a single pair keep the array's order, the single pair appended
// last when new. The merge of a common key gets the first map's side first and raises
// "Vozo.Ravad: internal error: Align HashMap: merge" (through `oops`) unless it is This and the
// second That. No stored value is forced: an evaluated value is wrapped (and merged) at once, a
// deferred one in a deferred cell that forces it when the aligned value is demanded. Every node
// of the result is built before `align` returns.
//
// The walks over both maps recurse over the tries' depth only (at most 13 levels for a trie the
// map operations built).
#pragma once

#include <utility>

#include "Daru/VovoRuz/Ezurezez.hpp"
#include "Daru/VovoRuz/Ezurezez/Strict.hpp"
#include "Data/Interlace/detail/Interfaces.hpp"
#include "Davu/Duvar/Combinators.hpp"
#include "platform/Lazy.hpp"

namespace Data::Interlace::Internal {
namespace detail {

using Daru::VovoRuz::Ezurezez::HashMap;
using platform::Lazy;
namespace trie = Daru::VovoRuz::Ezurezez;

// The merge of a key in both maps: the first map's This and the second's That as These.
template <class A, class B>
These<A, B> mergeSides(const These<A, B>& first, const These<A, B>& second) {
  if (first.index() != 0) oops("Align HashMap: merge");
  if (second.index() != 1) oops("Align HashMap: merge");
  return These<A, B>(first.here(), second.there());
}

// A value as its side of an aligned value, stored as is: evaluated when the value is (nothing to
// force), otherwise deferred until the aligned value is demanded.
template <class T, class X, class Side>
Lazy<T> sideOf(const Lazy<X>& x, Side side) {
  if (x.isEvaluated()) return Lazy<T>(side(x.force()));
  return Lazy<T>::defer([x, side] { return T(side(x.force())); });
}

// The union walk's policy for aligning: a key of both maps gets the merge of its two sides,
// evaluated when both are, deferred otherwise; a single pair appended to the other side's
// Collision is stored as it is (its side is already built, so there is nothing to force).
template <class K, class A, class B>
struct AlignedUnion {
  using T = These<A, B>;
  static constexpr bool forcesAppendedValues = false;

  Lazy<T> combine(const K&, const Lazy<T>& first, const Lazy<T>& second) const {
    if (first.isEvaluated() && second.isEvaluated()) return Lazy<T>(mergeSides(first.force(), second.force()));
    return Lazy<T>::defer([first, second] { return mergeSides(first.force(), second.force()); });
  }
  HashMap<K, T> equalLeaves(const HashMap<K, T>&, const trie::detail::LeafNode<K, T>& n1, const trie::detail::LeafNode<K, T>& n2) const {
    return trie::detail::Nodes<K, T>::makeLeaf(n1.hash, n1.pair.key, combine(n1.pair.key, n1.pair.value, n2.pair.value));
  }
};

// align: the second map wrapped as That, then the first as This (each a trie of the same shape,
// every node rebuilt), merged by the trie's union walk from shift 0.
template <class K, class A, class B>
HashMap<K, These<A, B>> alignHashMaps(const HashMap<K, A>& m1, const HashMap<K, B>& m2) {
  using T = These<A, B>;
  auto asThat = [](const K&, const Lazy<B>& y) { return sideOf<T>(y, [](const B& v) { return T::that(v); }); };
  auto asThis = [](const K&, const Lazy<A>& x) { return sideOf<T>(x, [](const A& v) { return T::this_(v); }); };
  HashMap<K, T> second = trie::detail::mapValues<T>(asThat, m2);
  HashMap<K, T> first = trie::detail::mapValues<T>(asThis, m1);
  AlignedUnion<K, A, B> policy;
  return trie::detail::unionWalk(policy, 0, first, second);
}

// alignWith, ialignWith: the aligned map, then the lazy map of f over it.
template <class F, class K, class A, class B>
auto alignHashMapsWith(F f, const HashMap<K, A>& m1, const HashMap<K, B>& m2) {
  return trie::map(std::move(f), alignHashMaps(m1, m2));
}

template <class F, class K, class A, class B>
auto ialignHashMapsWith(F f, const HashMap<K, A>& m1, const HashMap<K, B>& m2) {
  return trie::mapWithKey(std::move(f), alignHashMaps(m1, m2));
}

// zip: the keys of both maps with the pair of their values, built at once when both are computed
// and deferred otherwise (no stored value is forced).
template <class K, class A, class B>
HashMap<K, std::pair<A, B>> zipHashMaps(const HashMap<K, A>& m1, const HashMap<K, B>& m2) {
  using P = std::pair<A, B>;
  auto pairOf = [](const K&, const Lazy<A>& x, const Lazy<B>& y) {
    if (x.isEvaluated() && y.isEvaluated()) return Lazy<P>(P(x.force(), y.force()));
    return Lazy<P>::defer([x, y] { return P(x.force(), y.force()); });
  };
  return trie::intersectionWithKeyH(pairOf, m1, m2);
}

// zipWith, izipWith: the value-forcing intersection, f of the two values (forced for it) called
// and its result forced during the walk.
template <class F, class K, class A, class B>
auto zipHashMapsWith(F f, const HashMap<K, A>& m1, const HashMap<K, B>& m2) {
  return trie::Strict::intersectionWith([&f](const Lazy<A>& x, const Lazy<B>& y) { return f(x.force(), y.force()); }, m1, m2);
}

template <class F, class K, class A, class B>
auto izipHashMapsWith(F f, const HashMap<K, A>& m1, const HashMap<K, B>& m2) {
  return trie::Strict::intersectionWithKey(
      [&f](const K& k, const Lazy<A>& x, const Lazy<B>& y) { return f(k, x.force(), y.force()); }, m1, m2);
}

// unalign: each side the value-forcing filter walk keeping its part (forced), with the trie's
// shrinking rules: a Collision left with one pair becomes a Leaf, an inner node left with one
// Leaf or Collision child gives way to it.
template <class K, class A, class B>
auto unalignHashMap(const HashMap<K, These<A, B>>& m) {
  auto here = [](const Lazy<These<A, B>>& t) { return Davu::Duvar::Combinators::justHere(t.force()); };
  auto there = [](const Lazy<These<A, B>>& t) { return Davu::Duvar::Combinators::justThere(t.force()); };
  return std::pair(trie::Strict::mapMaybe(here, m), trie::Strict::mapMaybe(there, m));
}

template <class F, class K, class V>
auto unalignHashMapWith(F f, const HashMap<K, V>& m) {
  return unalignHashMap(trie::map(std::move(f), m));
}

// unzip: two lazy maps of m's shape, each value the deferred component of m's pair.
template <class K, class A, class B>
auto unzipHashMap(const HashMap<K, std::pair<A, B>>& m) {
  auto first = [](const std::pair<A, B>& p) { return p.first; };
  auto second = [](const std::pair<A, B>& p) { return p.second; };
  return std::pair(trie::map(first, m), trie::map(second, m));
}

template <class F, class K, class V>
auto unzipHashMapWith(F f, const HashMap<K, V>& m) {
  return unzipHashMap(trie::map(std::move(f), m));
}

}  // namespace detail
}  // namespace Data::Interlace::Internal
