// The alignment walks of the platform's ordered maps (`Map<K, V>`) and integer maps
// (`IntMap<V>`), and their zips, unaligns and unzips.
//
// The merges meet the stored cells of both maps as `Aligned<A, B>` (Cells.hpp) and store, for
// each key, `cell(t)`: the deferred These of the values (`align`) or the deferred application of
// the caller's function (`alignWith`). So a merge forces no stored value and calls no function of
// the caller; the result's keys and shape are complete when it returns.
//
// Integer maps: one walk of both Patricia tries; a subtree found in one map only is mapped whole
// without comparing its keys; masks and prefixes are compared as unsigned words (the sign bit
// is the shortest mask). Ordered maps: the second map is split (`splitLookup`) at each key of
// the first, the halves aligned (right first) and joined again with `link`; keys are compared
// through `Ord` only, and a key in both maps keeps the first map's key object. Both walks
// recurse over the depth of the first map's tree only (at most 64 levels for an integer map,
// logarithmic for a balanced ordered map).
#pragma once

#include <memory>
#include <utility>

#include "Data/Interlace/detail/Cells.hpp"
#include "Davu/Duvar/Combinators.hpp"
#include "platform/Containers/IntMap.hpp"
#include "platform/Containers/Map.hpp"

namespace Data::Interlace::Internal::detail {

using platform::Int;
using platform::IntMap;
using platform::IntMapKind;
using platform::Map;
using platform::Word;
using Davu::Duvar::These;

// ---- Integer maps ---------------------------------------------------------------------

template <class A, class B, class Cell>
class IntMapAlignment {
 public:
  using T = Aligned<A, B>;
  using C = typename std::invoke_result_t<Cell&, T>::value_type;

  explicit IntMapAlignment(Cell& cell) : cell_(cell) {}

  IntMap<C> go(const IntMap<A>& t1, const IntMap<B>& t2) {
    namespace im = platform::intmap;
    if (t2.kind() == IntMapKind::Nil) return onlyFirst(t1);
    if (t1.kind() == IntMapKind::Nil) return onlySecond(t2);
    if (t1.kind() == IntMapKind::Tip && t2.kind() == IntMapKind::Tip) return bothTips(t1, t2);
    if (t1.kind() == IntMapKind::Bin && t2.kind() == IntMapKind::Bin) {
      const Word p1 = t1.prefix(), q1 = t1.mask(), p2 = t2.prefix(), q2 = t2.mask();
      if (im::shorterMask(q1, q2)) {
        if (!im::matchesPrefix(p2, p1, q1)) return linked(p1, onlyFirst(t1), p2, onlySecond(t2));
        if ((p2 & q1) == 0) return IntMap<C>::Bin(p1, q1, go(t1.left(), t2), onlyFirst(t1.right()));
        return IntMap<C>::Bin(p1, q1, onlyFirst(t1.left()), go(t1.right(), t2));
      }
      if (im::shorterMask(q2, q1)) {
        if (!im::matchesPrefix(p1, p2, q2)) return linked(p1, onlyFirst(t1), p2, onlySecond(t2));
        if ((p1 & q2) == 0) return IntMap<C>::Bin(p2, q2, go(t1, t2.left()), onlySecond(t2.right()));
        return IntMap<C>::Bin(p2, q2, onlySecond(t2.left()), go(t1, t2.right()));
      }
      if (p1 != p2) return linked(p1, onlyFirst(t1), p2, onlySecond(t2));
      return IntMap<C>::Bin(p1, q1, go(t1.left(), t2.left()), go(t1.right(), t2.right()));
    }
    if (t1.kind() == IntMapKind::Bin) {
      // t2 is a Tip: descend t1 along its key.
      const Word k2 = static_cast<Word>(t2.key()), p = t1.prefix(), q = t1.mask();
      if (!im::matchesPrefix(k2, p, q)) return linked(k2, onlySecond(t2), p, onlyFirst(t1));
      if ((k2 & q) == 0) return IntMap<C>::Bin(p, q, go(t1.left(), t2), onlyFirst(t1.right()));
      return IntMap<C>::Bin(p, q, onlyFirst(t1.left()), go(t1.right(), t2));
    }
    // t1 is a Tip: descend t2 along its key.
    const Word k1 = static_cast<Word>(t1.key()), p = t2.prefix(), q = t2.mask();
    if (!im::matchesPrefix(k1, p, q)) return linked(k1, onlyFirst(t1), p, onlySecond(t2));
    if ((k1 & q) == 0) return IntMap<C>::Bin(p, q, go(t1, t2.left()), onlySecond(t2.right()));
    return IntMap<C>::Bin(p, q, onlySecond(t2.left()), go(t1, t2.right()));
  }

 private:
  IntMap<C> bothTips(const IntMap<A>& t1, const IntMap<B>& t2) {
    if (t1.key() == t2.key()) return IntMap<C>::Tip(t1.key(), cell_(T(t1.value(), t2.value())));
    return linked(static_cast<Word>(t1.key()), onlyFirst(t1), static_cast<Word>(t2.key()), onlySecond(t2));
  }

  static IntMap<C> linked(Word p1, const IntMap<C>& t1, Word p2, const IntMap<C>& t2) {
    return platform::intmap::link(p1, t1, p2, t2);
  }

  IntMap<C> onlyFirst(const IntMap<A>& t) {
    return mapped(t, [](const Lazy<A>& x) { return T::this_(x); });
  }
  IntMap<C> onlySecond(const IntMap<B>& t) {
    return mapped(t, [](const Lazy<B>& y) { return T::that(y); });
  }

  // The same trie with cell(side(value)) as values.
  template <class V, class Side>
  IntMap<C> mapped(const IntMap<V>& t, const Side& side) {
    switch (t.kind()) {
      case IntMapKind::Nil:
        return IntMap<C>();
      case IntMapKind::Tip:
        return IntMap<C>::Tip(t.key(), cell_(side(t.value())));
      case IntMapKind::Bin:
        break;
    }
    return IntMap<C>::Bin(t.prefix(), t.mask(), mapped(t.left(), side), mapped(t.right(), side));
  }

  Cell& cell_;
};

// Every key of m1 and m2 with cell(aligned value).
template <class A, class B, class Cell>
auto alignIntMapCells(Cell cell, const IntMap<A>& m1, const IntMap<B>& m2) {
  return IntMapAlignment<A, B, Cell>(cell).go(m1, m2);
}

// ---- Ordered maps ---------------------------------------------------------------------

template <class K, class A, class B, class Cell>
class MapAlignment {
 public:
  using T = Aligned<A, B>;
  using C = typename std::invoke_result_t<Cell&, T>::value_type;
  using Tree1 = typename Map<K, A>::BalancedTree;
  using Tree2 = typename Map<K, B>::BalancedTree;
  using TreeC = typename Map<K, C>::BalancedTree;

  explicit MapAlignment(Cell& cell) : cell_(cell) {}

  Map<K, C> go(const Map<K, A>& t1, const Map<K, B>& t2) {
    if (t2.tree().empty()) return Map<K, C>(mapped(t1.tree(), [](const Lazy<A>& x) { return T::this_(x); }));
    if (t1.tree().empty()) return Map<K, C>(mapped(t2.tree(), [](const Lazy<B>& y) { return T::that(y); }));
    const auto& node = *t1.tree().node();
    const K& k = node.entry.first;
    const Lazy<A>& x = node.entry.second;
    auto [l2, found, r2] = platform::ordmap::splitLookup<K, B>(k, t2);
    Map<K, C> r = go(Map<K, A>(node.right), r2);
    Map<K, C> l = go(Map<K, A>(node.left), l2);
    Lazy<C> value = found ? cell_(T(x, *found)) : cell_(T::this_(x));
    return platform::ordmap::link<K, C>(k, std::move(value), l, r);
  }

 private:
  // The same tree (sizes and keys) with cell(side(value)) as values; Tree is Tree1 or Tree2.
  template <class Tree, class Side>
  TreeC mapped(const Tree& t, const Side& side) {
    if (t.empty()) return TreeC();
    const auto& node = *t.node();
    TreeC l = mapped(node.left, side);
    TreeC r = mapped(node.right, side);
    return TreeC::make({node.entry.first, cell_(side(node.entry.second))}, std::move(l), std::move(r));
  }

  Cell& cell_;
};

template <class K, class A, class B, class Cell>
auto alignMapCells(Cell cell, const Map<K, A>& m1, const Map<K, B>& m2) {
  return MapAlignment<K, A, B, Cell>(cell).go(m1, m2);
}

// ---- Both map types -------------------------------------------------------------------

template <class A, class B>
IntMap<These<A, B>> alignMaps(const IntMap<A>& m1, const IntMap<B>& m2) {
  return alignIntMapCells(DeferValues(), m1, m2);
}
template <class K, class A, class B>
Map<K, These<A, B>> alignMaps(const Map<K, A>& m1, const Map<K, B>& m2) {
  return alignMapCells(DeferValues(), m1, m2);
}

template <class F, class A, class B>
auto alignMapsWith(F f, const IntMap<A>& m1, const IntMap<B>& m2) {
  return alignIntMapCells(deferApplication(std::move(f)), m1, m2);
}
template <class F, class K, class A, class B>
auto alignMapsWith(F f, const Map<K, A>& m1, const Map<K, B>& m2) {
  return alignMapCells(deferApplication(std::move(f)), m1, m2);
}

// The map operations by map type.
template <class F, class V>
auto mapValues(F f, const IntMap<V>& m) {
  return platform::intmap::map(std::move(f), m);
}
template <class F, class K, class V>
auto mapValues(F f, const Map<K, V>& m) {
  return platform::ordmap::map(std::move(f), m);
}
template <class F, class V>
auto mapValuesWithKey(F f, const IntMap<V>& m) {
  return platform::intmap::mapWithKey(std::move(f), m);
}
template <class F, class K, class V>
auto mapValuesWithKey(F f, const Map<K, V>& m) {
  return platform::ordmap::mapWithKey(std::move(f), m);
}
template <class F, class A, class B>
auto intersectMaps(F f, const IntMap<A>& m1, const IntMap<B>& m2) {
  return platform::intmap::intersectionWith(std::move(f), m1, m2);
}
template <class F, class K, class A, class B>
auto intersectMaps(F f, const Map<K, A>& m1, const Map<K, B>& m2) {
  return platform::ordmap::intersectionWith(std::move(f), m1, m2);
}
template <class F, class A, class B>
auto intersectMapsWithKey(F f, const IntMap<A>& m1, const IntMap<B>& m2) {
  return platform::intmap::intersectionWithKey(std::move(f), m1, m2);
}
template <class F, class K, class A, class B>
auto intersectMapsWithKey(F f, const Map<K, A>& m1, const Map<K, B>& m2) {
  return platform::ordmap::intersectionWithKey(std::move(f), m1, m2);
}
template <class F, class V>
auto keepJust(F f, const IntMap<V>& m) {
  return platform::intmap::mapMaybe(std::move(f), m);
}
template <class F, class K, class V>
auto keepJust(F f, const Map<K, V>& m) {
  return platform::ordmap::mapMaybe(std::move(f), m);
}

// ialignWith: the aligned map, then the deferred f(key, aligned value).
template <class F, class M1, class M2>
auto ialignMapsWith(F f, const M1& m1, const M2& m2) {
  return mapValuesWithKey(std::move(f), alignMaps(m1, m2));
}

// zip: the keys of both maps with the deferred pair of their values (the first map's first).
template <class M1, class M2>
auto zipMaps(const M1& m1, const M2& m2) {
  return intersectMaps([](const auto& x, const auto& y) { return std::pair(x, y); }, m1, m2);
}

// unalign: the here parts and the there parts, each side a map of its own; a value of m is
// forced when a side is built.
template <class M>
auto unalignMap(const M& m) {
  auto here = [](const auto& t) { return Davu::Duvar::Combinators::justHere(t); };
  auto there = [](const auto& t) { return Davu::Duvar::Combinators::justThere(t); };
  return std::pair(keepJust(here, m), keepJust(there, m));
}

// unalignWith: the deferred f over m, shared by both sides, then unalign.
template <class F, class M>
auto unalignMapWith(F f, const M& m) {
  return unalignMap(mapValues(std::move(f), m));
}

// unzip: two maps of m's shape, each value the deferred component of m's pair.
template <class M>
auto unzipMap(const M& m) {
  auto first = [](const auto& p) { return p.first; };
  auto second = [](const auto& p) { return p.second; };
  return std::pair(mapValues(first, m), mapValues(second, m));
}

template <class F, class M>
auto unzipMapWith(F f, const M& m) {
  return unzipMap(mapValues(std::move(f), m));
}

}  // namespace Data::Interlace::Internal::detail
