// The alignment of hash trie maps (`HashMap<K, V>`), and their zips, unaligns and unzips.
//
// `align` wraps every value of the second map as `That` and of the first as `This` (a trie of
// the same shape, the stored cells kept unforced: Aligned<A, B> of Cells.hpp), merges the
// two with the hash trie's value-forcing union walk (`Strict::unionWithKey`): node kind against
// node kind from the stored hash words, collision arrays merged by `updateOrConcatWithKey` and
// `updateOrSnocWithKey`. So for keys under one hash word a common key keeps the first map's key
// object, but where the first map holds a Collision and the second a single pair, which keeps
// the second map's; two single pairs of different keys become [first, second]; a collision
// array and a single pair keep the array's order, the single pair appended last when new. The
// merge of a common key checks the sides it is given, `This` from the first map and `That` from
// the second, without forcing a stored value, and raises "Vozo.Ravad: internal error: Align
// HashMap: merge" (through `oops`) otherwise. The merged trie is then mapped, every node at once,
// to the deferred These of the values (or the deferred f of it, for `alignWith`), so no stored
// value is forced and every node of the result is built before `align` returns.
//
// The walks over both maps recurse over the tries' depth only (at most 13 levels for a trie the
// map operations built).
#pragma once

#include <utility>

#include "Daru/VovoRuz/Ezurezez.hpp"
#include "Daru/VovoRuz/Ezurezez/Strict.hpp"
#include "Data/Interlace/detail/Cells.hpp"
#include "Data/Interlace/detail/Interfaces.hpp"
#include "Davu/Duvar/Combinators.hpp"

namespace Data::Interlace::Internal {
namespace detail {

using Daru::VovoRuz::Ezurezez::HashMap;
namespace trie = Daru::VovoRuz::Ezurezez;

// The merge of a key in both maps: the first map's This and the second's That as These.
template <class A, class B>
Aligned<A, B> mergeSides(const Aligned<A, B>& first, const Aligned<A, B>& second) {
  if (first.index() != 0) oops("Align HashMap: merge");
  if (second.index() != 1) oops("Align HashMap: merge");
  return Aligned<A, B>(first.here(), second.there());
}

// The merged trie of the two maps' cells: the first map's as This, the second's as That, a key
// of both as These.
template <class K, class A, class B>
HashMap<K, Aligned<A, B>> mergeHashMaps(const HashMap<K, A>& m1, const HashMap<K, B>& m2) {
  using T = Aligned<A, B>;
  HashMap<K, T> second = trie::Strict::map([](const Lazy<B>& y) { return T::that(y); }, m2);
  HashMap<K, T> first = trie::Strict::map([](const Lazy<A>& x) { return T::this_(x); }, m1);
  auto merge = [](const K&, const Lazy<T>& x, const Lazy<T>& y) { return mergeSides(x.force(), y.force()); };
  return trie::Strict::unionWithKey(merge, first, second);
}

// align, alignWith, ialignWith: the merged trie, mapped (all its nodes at once) to the deferred
// These of the values, or to the deferred f of it.
template <class K, class A, class B>
HashMap<K, These<A, B>> alignHashMaps(const HashMap<K, A>& m1, const HashMap<K, B>& m2) {
  return trie::map(&valuesOf<A, B>, mergeHashMaps(m1, m2));
}

template <class F, class K, class A, class B>
auto alignHashMapsWith(F f, const HashMap<K, A>& m1, const HashMap<K, B>& m2) {
  return trie::map([f = std::move(f)](const Aligned<A, B>& t) { return f(valuesOf(t)); }, mergeHashMaps(m1, m2));
}

template <class F, class K, class A, class B>
auto ialignHashMapsWith(F f, const HashMap<K, A>& m1, const HashMap<K, B>& m2) {
  return trie::mapWithKey([f = std::move(f)](const K& k, const Aligned<A, B>& t) { return f(k, valuesOf(t)); },
                          mergeHashMaps(m1, m2));
}

// zip: the keys of both maps with the deferred pair of their values.
template <class K, class A, class B>
HashMap<K, std::pair<A, B>> zipHashMaps(const HashMap<K, A>& m1, const HashMap<K, B>& m2) {
  return trie::intersectionWith([](const A& x, const B& y) { return std::pair(x, y); }, m1, m2);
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
