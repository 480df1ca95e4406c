// The intersection walk: both tries side by side by their stored hash words (no key is hashed),
// the searching side's key on the left of the equality.
//
// A value policy gives the value of a common key and says whether m1's own Leaf nodes and
// pairs may be reused:
//   value(key, value of m1, value of m2) -> Lazy<V3>
//   keepsFirstObjects                      true for intersection (then V3 is m1's value type)
#pragma once

#include <array>
#include <vector>

#include "Daru/VovoRuz/Ezurezez/detail/Lookup.hpp"

namespace Daru::VovoRuz::Ezurezez::detail {

template <class K, class V1, class V2, class V3, class Policy>
HashMap<K, V3> intersectionWalk(Policy& policy, Int s, const HashMap<K, V1>& t1, const HashMap<K, V2>& t2);

// The pair (h, k, x) of one map sought in node t of the other, from shift s. A match is a Leaf
// with the searching pair's hash word and key.
template <class K, class V1, class V2, class V3, bool searchingIsFirst, class Policy, class Searching, class Other>
HashMap<K, V3> intersectionLookup(Policy& policy, Int s, const HashMap<K, Searching>& leaf, const HashMap<K, Other>& t) {
  const auto& node = Nodes<K, Searching>::leaf(leaf);
  const Found<Other> found = lookupFrom(node.hash, node.pair.key, &t, s);
  if (!found.value) return HashMap<K, V3>();
  if constexpr (searchingIsFirst && Policy::keepsFirstObjects) {
    return leaf;
  } else if constexpr (searchingIsFirst) {
    return Nodes<K, V3>::makeLeaf(node.hash, node.pair.key, policy.value(node.pair.key, node.pair.value, *found.value));
  } else {
    return Nodes<K, V3>::makeLeaf(node.hash, node.pair.key, policy.value(node.pair.key, *found.value, node.pair.value));
  }
}

// Two Collision arrays of hash word h: each pair of ls1 in order is sought among the pairs of
// ls2 not matched yet; a matched pair leaves the search range.
template <class K, class V1, class V2, class V3, class Policy>
HashMap<K, V3> intersectionCollisions(Policy& policy, Word h, std::span<const Leaf<K, V1>> ls1, std::span<const Leaf<K, V2>> ls2) {
  using N = Nodes<K, V3>;
  std::vector<const Leaf<K, V2>*> unmatched;
  unmatched.reserve(ls2.size());
  for (const auto& p : ls2) unmatched.push_back(&p);
  std::vector<Leaf<K, V3>> result;
  result.reserve(std::min(ls1.size(), ls2.size()));
  for (std::size_t i = 0; i < ls1.size() && result.size() < ls2.size(); ++i) {
    const Leaf<K, V1>& p1 = ls1[i];
    const std::size_t j = result.size();
    for (std::size_t p = j; p < unmatched.size(); ++p) {
      if (!keyEq(p1.key, unmatched[p]->key)) continue;
      const Leaf<K, V2>& p2 = *unmatched[p];
      unmatched[p] = unmatched[j];
      if constexpr (Policy::keepsFirstObjects) {
        result.push_back(p1);
      } else {
        result.push_back(Leaf<K, V3>{p1.key, policy.value(p1.key, p1.value, p2.value)});
      }
      break;
    }
  }
  if (result.empty()) return HashMap<K, V3>();
  if (result.size() == 1) return N::makeLeaf(h, std::move(result[0]));
  return N::makeCollision(h, static_cast<Int>(result.size()), [&](Sink<Leaf<K, V3>>& out) {
    for (auto& p : result) out.push(std::move(p));
  });
}

// Two inner nodes: the children of common fragments intersected, the empty ones dropped, and
// a single Leaf or Collision survivor standing for the node.
template <class K, class V1, class V2, class V3, class Policy>
HashMap<K, V3> intersectionChildren(Policy& policy, Int s, Word b1, std::span<const HashMap<K, V1>> ary1, Word b2,
                                    std::span<const HashMap<K, V2>> ary2) {
  using N = Nodes<K, V3>;
  const Word both = b1 & b2;
  if (both == 0) return HashMap<K, V3>();
  std::array<HashMap<K, V3>, 32> survivors;
  Word kept = both;
  std::size_t count = 0;
  std::size_t i1 = 0;
  std::size_t i2 = 0;
  for (Word rest = b1 | b2; rest != 0; rest &= rest - 1) {
    const Word bit = rest & (~rest + 1);
    if ((b1 & bit) && (b2 & bit)) {
      const HashMap<K, V1>& c1 = ary1[i1++];
      const HashMap<K, V2>& c2 = ary2[i2++];
      HashMap<K, V3> child = c1.kind() == Kind::Leaf ? intersectionLookup<K, V1, V2, V3, true>(policy, s + 5, c1, c2)
                                                     : intersectionWalk<K, V1, V2, V3>(policy, s + 5, c1, c2);
      if (child.kind() == Kind::Empty) {
        kept &= ~bit;
      } else {
        survivors[count++] = std::move(child);
      }
    } else if (b1 & bit) {
      ++i1;
    } else {
      ++i2;
    }
  }
  if (count == 0) return HashMap<K, V3>();
  if (count == 1 && isLeafOrCollisionKind(survivors[0].kind())) return survivors[0];
  return N::makeBitmapIndexedOrFull(kept, static_cast<Int>(count), [&](Sink<HashMap<K, V3>>& out) {
    for (std::size_t i = 0; i < count; ++i) out.push(std::move(survivors[i]));
  });
}

template <class K, class V1, class V2, class V3, class Policy>
HashMap<K, V3> intersectionWalk(Policy& policy, Int s, const HashMap<K, V1>& t1, const HashMap<K, V2>& t2) {
  using N1 = Nodes<K, V1>;
  using N2 = Nodes<K, V2>;
  if (t2.kind() == Kind::Empty || t1.kind() == Kind::Empty) return HashMap<K, V3>();
  if (t1.kind() == Kind::Leaf) return intersectionLookup<K, V1, V2, V3, true>(policy, s, t1, t2);
  if (t2.kind() == Kind::Leaf) return intersectionLookup<K, V1, V2, V3, false>(policy, s, t2, t1);
  const bool collision1 = t1.kind() == Kind::Collision;
  const bool collision2 = t2.kind() == Kind::Collision;
  if (collision1 && collision2) {
    const Word h = N1::collision(t1).hash;
    if (h != N2::collision(t2).hash) return HashMap<K, V3>();
    return intersectionCollisions<K, V1, V2, V3>(policy, h, N1::pairs(t1), N2::pairs(t2));
  }
  // A Collision against an inner node descends the inner side along the collision's hash word.
  auto childAlong = [s](const auto& inner, Word h) -> const auto* {
    using Map = std::remove_cvref_t<decltype(inner)>;
    using N = Nodes<typename Map::key_type, typename Map::mapped_type>;
    if (inner.kind() == Kind::Full) return &N::children(inner)[static_cast<std::size_t>(fragment(h, s))];
    const Word b = N::inner(inner).bitmap;
    const Word bit = bitOf(h, s);
    return (b & bit) == 0 ? nullptr : &N::children(inner)[static_cast<std::size_t>(positionOf(b, bit))];
  };
  // The rest descends a level, once per inner node through withStackRoom.
  return platform::withStackRoom([&] {
    if (collision1) {
      const auto* child = childAlong(t2, N1::collision(t1).hash);
      return child ? intersectionWalk<K, V1, V2, V3>(policy, s + 5, t1, *child) : HashMap<K, V3>();
    }
    if (collision2) {
      const auto* child = childAlong(t1, N2::collision(t2).hash);
      return child ? intersectionWalk<K, V1, V2, V3>(policy, s + 5, *child, t2) : HashMap<K, V3>();
    }
    return intersectionChildren<K, V1, V2, V3>(policy, s, bitmapOf(t1), N1::children(t1), bitmapOf(t2), N2::children(t2));
  });
}

// intersection: m1's values, m1's Leaf nodes and pairs reused.
template <class K, class V>
struct FirstValueIntersection {
  static constexpr bool keepsFirstObjects = true;
  template <class Other>
  const Lazy<V>& value(const K&, const Lazy<V>& first, const Other&) const {
    return first;
  }
};

// The other three: the value the caller's function gives, called or deferred by `value`.
template <class ValueOf>
struct CombiningIntersection {
  static constexpr bool keepsFirstObjects = false;
  ValueOf value;
};

}  // namespace Daru::VovoRuz::Ezurezez::detail
