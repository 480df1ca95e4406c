// The union walk: two tries merged node by node from their stored hash words (no key is
// hashed), the left map's value winning or coming first.
//
// A variant policy decides what a key present on both sides gets:
//   equalLeaves(t1, leaf1, leaf2)   the result for two Leaf nodes with equal keys
//   combine(key, left, right)       the value for a key matched in the collision cases
//   forcesAppendedValues            force a single pair's value appended to the other side's
//                                   Collision (the value-forcing union)
#pragma once

#include <vector>

#include "Daru/VovoRuz/Ezurezez/detail/Insert.hpp"

namespace Daru::VovoRuz::Ezurezez::detail {

[[noreturn]] void raiseBitmapMismatch(const char* operation);

// unionArrayBy: one child per set bit of b1 | b2 in ascending bit order; f(child1, child2)
// where both bitmaps have the bit, otherwise the one side's child itself.
template <class T, class F>
void unionArraysInto(Sink<T>& out, F& f, Word b1, Word b2, const T* ary1, const T* ary2) {
  std::size_t i1 = 0;
  std::size_t i2 = 0;
  for (Word rest = b1 | b2; rest != 0; rest &= rest - 1) {
    const Word bit = rest & (~rest + 1);
    if ((b1 & bit) && (b2 & bit)) {
      T merged = f(ary1[i1], ary2[i2]);
      ++i1;
      ++i2;
      out.push(std::move(merged));
    } else if (b1 & bit) {
      out.push(ary1[i1++]);
    } else {
      out.push(ary2[i2++]);
    }
  }
}

// updateOrConcatWithKey: ary1's pairs in order, a pair matched by a key of ary2 (ary2's key on
// the left of ==) becoming (its key, f(its key, its value, ary2's value)), then ary2's unmatched
// pairs in order. Every match is found before f is called, f is called in ary2's order, and
// `build(length, fill)` makes the new array.
template <class K, class V, class F, class Build>
auto updateOrConcat(F& f, std::span<const Leaf<K, V>> ary1, std::span<const Leaf<K, V>> ary2, Build build) {
  std::vector<Int> positions;
  positions.reserve(ary2.size());
  for (const Leaf<K, V>& p2 : ary2) positions.push_back(findPair<K, V>(p2.key, ary1));

  std::vector<std::optional<Lazy<V>>> replaced(ary1.size());
  Int unmatched = 0;
  for (std::size_t j = 0; j < ary2.size(); ++j) {
    if (positions[j] < 0) {
      ++unmatched;
      continue;
    }
    const Leaf<K, V>& p1 = ary1[static_cast<std::size_t>(positions[j])];
    replaced[static_cast<std::size_t>(positions[j])] = f(p1.key, p1.value, ary2[j].value);
  }
  return build(static_cast<Int>(ary1.size()) + unmatched, [&](Sink<Leaf<K, V>>& out) {
    for (std::size_t i = 0; i < ary1.size(); ++i) {
      if (replaced[i]) {
        out.emplace(Leaf<K, V>{ary1[i].key, std::move(*replaced[i])});
      } else {
        out.push(ary1[i]);
      }
    }
    for (std::size_t j = 0; j < ary2.size(); ++j) {
      if (positions[j] < 0) out.push(ary2[j]);
    }
  });
}

template <class K, class V, class Policy>
HashMap<K, V> unionWalk(Policy& policy, Int s, const HashMap<K, V>& t1, const HashMap<K, V>& t2);

// Two leaf-like nodes.
template <class K, class V, class Policy>
HashMap<K, V> unionLeafLike(Policy& policy, Int s, const HashMap<K, V>& t1, const HashMap<K, V>& t2) {
  using N = Nodes<K, V>;
  const Word h1 = N::storedHash(t1);
  const Word h2 = N::storedHash(t2);
  if (h1 != h2) return split(s, t1, h1, t2, h2);
  auto build = collisionBuilder<K, V>(h1);
  const bool leaf1 = t1.kind() == Kind::Leaf;
  const bool leaf2 = t2.kind() == Kind::Leaf;
  if (leaf1 && leaf2) {
    const auto& n1 = N::leaf(t1);
    const auto& n2 = N::leaf(t2);
    if (keyEq(n1.pair.key, n2.pair.key)) return policy.equalLeaves(t1, n1, n2);
    return collisionOf(h1, n1.pair, n2.pair);
  }
  if (leaf1) {
    auto leftFirst = [&](const K& k, const Lazy<V>& newValue, const Lazy<V>& old) { return policy.combine(k, newValue, old); };
    const auto& pair = N::leaf(t1).pair;
    return updateOrSnoc<Policy::forcesAppendedValues>(leftFirst, pair.key, pair.value, N::pairs(t2), build);
  }
  if (leaf2) {
    auto leftFirst = [&](const K& k, const Lazy<V>& newValue, const Lazy<V>& old) { return policy.combine(k, old, newValue); };
    const auto& pair = N::leaf(t2).pair;
    return updateOrSnoc<Policy::forcesAppendedValues>(leftFirst, pair.key, pair.value, N::pairs(t1), build);
  }
  auto combine = [&](const K& k, const Lazy<V>& a, const Lazy<V>& b) { return policy.combine(k, a, b); };
  return updateOrConcat(combine, N::pairs(t1), N::pairs(t2), build);
}

// A leaf-like node merged into the other side's BitmapIndexed or Full node; the merged child
// keeps each node on its own side.
template <class K, class V, class Policy>
HashMap<K, V> unionLoneNode(Policy& policy, Int s, const HashMap<K, V>& lone, const HashMap<K, V>& inner, bool loneIsLeft) {
  using N = Nodes<K, V>;
  const Word h = N::storedHash(lone);
  const auto children = N::children(inner);
  auto mergeChild = [&](const HashMap<K, V>& child) {
    return loneIsLeft ? unionWalk(policy, s + 5, lone, child) : unionWalk(policy, s + 5, child, lone);
  };
  if (inner.kind() == Kind::Full) {
    const Int i = fragment(h, s);
    return N::makeFull(N::replacing(children, i, mergeChild(children[static_cast<std::size_t>(i)])));
  }
  const Word b = N::inner(inner).bitmap;
  const Word bit = bitOf(h, s);
  const Int i = positionOf(b, bit);
  const Int n = static_cast<Int>(children.size());
  if ((b & bit) == 0) return N::makeBitmapIndexedOrFull(b | bit, n + 1, N::inserting(children, i, lone));
  return N::makeBitmapIndexed(b, n, N::replacing(children, i, mergeChild(children[static_cast<std::size_t>(i)])));
}

template <class K, class V, class Policy>
HashMap<K, V> unionWalk(Policy& policy, Int s, const HashMap<K, V>& t1, const HashMap<K, V>& t2) {
  using N = Nodes<K, V>;
  if (t2.kind() == Kind::Empty) return t1;
  if (t1.kind() == Kind::Empty) return t2;
  const bool leafLike1 = isLeafOrCollisionKind(t1.kind());
  const bool leafLike2 = isLeafOrCollisionKind(t2.kind());
  if (leafLike1 && leafLike2) return unionLeafLike(policy, s, t1, t2);
  // Each step below descends a level: once per inner node through withStackRoom.
  if (leafLike1) return platform::withStackRoom([&] { return unionLoneNode(policy, s, t1, t2, true); });
  if (leafLike2) return platform::withStackRoom([&] { return unionLoneNode(policy, s, t2, t1, false); });

  const Word b1 = bitmapOf(t1);
  const Word b2 = bitmapOf(t2);
  auto mergeChildren = [&](const HashMap<K, V>& c1, const HashMap<K, V>& c2) {
    if (isLeafOrCollisionKind(c1.kind()) && isLeafOrCollisionKind(c2.kind())) return unionLeafLike(policy, s + 5, c1, c2);
    return unionWalk(policy, s + 5, c1, c2);
  };
  auto fill = [&](Sink<HashMap<K, V>>& out) {
    unionArraysInto(out, mergeChildren, b1, b2, N::children(t1).data(), N::children(t2).data());
  };
  if (t1.kind() == Kind::Full || t2.kind() == Kind::Full) return platform::withStackRoom([&] { return N::makeFull(fill); });
  return platform::withStackRoom([&] { return N::makeBitmapIndexedOrFull(b1 | b2, platform::popCount(b1 | b2), fill); });
}

// union: the left Leaf itself for equal keys, the left value in the collision cases.
template <class K, class V>
struct LeftBiasedUnion {
  static constexpr bool forcesAppendedValues = false;
  HashMap<K, V> equalLeaves(const HashMap<K, V>& t1, const LeafNode<K, V>&, const LeafNode<K, V>&) const { return t1; }
  const Lazy<V>& combine(const K&, const Lazy<V>& left, const Lazy<V>&) const { return left; }
};

// unionWithKey: the deferred combine(key, left value, right value), with the left Leaf's key.
// The caller's function runs only when a combined value is demanded.
template <class K, class V, class Combine>
struct CombiningUnion {
  static constexpr bool forcesAppendedValues = false;
  Combine combine;  // (key, left, right) -> Lazy<V>, deferring the caller's function
  HashMap<K, V> equalLeaves(const HashMap<K, V>&, const LeafNode<K, V>& n1, const LeafNode<K, V>& n2) const {
    return Nodes<K, V>::makeLeaf(n1.hash, n1.pair.key, combine(n1.pair.key, n1.pair.value, n2.pair.value));
  }
};

}  // namespace Daru::VovoRuz::Ezurezez::detail
