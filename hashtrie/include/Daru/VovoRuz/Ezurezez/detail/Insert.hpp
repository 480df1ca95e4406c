// The insertion walk and the pair-array steps that insertion, union and adjusting share.
//
// One walk serves every insertion; a policy decides what happens where the key is met:
//   valueForNewKey()                  the value stored when the key is new
//   comparesKeys                      false for insertNewKey, which never calls the equality
//   replaceLeaf(t, node)              result for a Leaf whose key equals the new key
//   intoCollision(t, node)            result for a Collision of the key's hash word
//   identityTests                     return the node itself when its child came back unchanged
//   inPlace                           a build's policy, for insertInPlace (Build.hpp), which
//                                     runs this walk only below its own inner nodes
#pragma once

#include <optional>

#include "Daru/VovoRuz/Ezurezez/detail/Lookup.hpp"

namespace Daru::VovoRuz::Ezurezez::detail {

[[noreturn]] void raiseEqualHashes();
[[noreturn]] void raiseNoFragmentApart();
[[noreturn]] void raiseKeyNotAtPosition(const char* operation);

// The node holding two leaf-like nodes t1 and t2 of different hash words h1 and h2: one-child
// BitmapIndexed nodes while their fragments agree, then a two-child node, smaller fragment first.
// From shift 0 the words differ by shift 60 at the latest; a shift past the word (from a caller
// of two, or a hand-built trie whose hash words stray from their paths) raises instead of
// descending for ever.
template <class K, class V>
HashMap<K, V> split(Int s, const HashMap<K, V>& t1, Word h1, const HashMap<K, V>& t2, Word h2) {
  using N = Nodes<K, V>;
  if (h1 == h2) raiseEqualHashes();
  if (s < 0 || s >= 64) raiseNoFragmentApart();
  const Word bit1 = bitOf(h1, s);
  const Word bit2 = bitOf(h2, s);
  if (bit1 == bit2) {
    HashMap<K, V> child = split(s + 5, t1, h1, t2, h2);
    return N::makeBitmapIndexed(bit1, 1, [&](Sink<HashMap<K, V>>& out) { out.push(std::move(child)); });
  }
  return N::makeBitmapIndexed(bit1 | bit2, 2, [&](Sink<HashMap<K, V>>& out) {
    out.push(bit1 < bit2 ? t1 : t2);
    out.push(bit1 < bit2 ? t2 : t1);
  });
}

// two: the node holding the new entry (h1, k1, v1) beside the node t2 of another hash word.
template <class K, class V>
HashMap<K, V> two(Int s, Word h1, const K& k1, const Lazy<V>& v1, Word h2, const HashMap<K, V>& t2) {
  return split(s, Nodes<K, V>::makeLeaf(h1, k1, v1), h1, t2, h2);
}

// The Collision of two pairs, the first at position 0.
template <class K, class V>
HashMap<K, V> collisionOf(Word h, const Leaf<K, V>& first, Leaf<K, V> second) {
  return Nodes<K, V>::makeCollision(h, 2, [&](Sink<Leaf<K, V>>& out) {
    out.push(first);
    out.push(std::move(second));
  });
}

// updateOrSnocWithKey: at the first pair whose key equals k (k on the left), the pair becomes
// (k, f(k, v, stored value)); without one, (k, v) goes at the end, forced first when
// `forceAppended` (the value-forcing interface). Always a new array, which `build(length, fill)`
// makes.
template <bool forceAppended = false, class K, class V, class F, class Build>
auto updateOrSnoc(F& f, const K& k, const Lazy<V>& v, std::span<const Leaf<K, V>> pairs, Build build) {
  using N = Nodes<K, V>;
  const Int n = static_cast<Int>(pairs.size());
  const Int j = findPair<K, V>(k, pairs);
  if (j < 0) {
    if constexpr (forceAppended) v.force();
    return build(n + 1, N::appending(pairs, Leaf<K, V>{k, v}));
  }
  Lazy<V> w = f(k, v, pairs[static_cast<std::size_t>(j)].value);
  return build(n, N::replacing(pairs, j, Leaf<K, V>{k, std::move(w)}));
}

// The pair at j becomes (k, f(stored value)); nothing when f returns the stored value object.
template <class K, class V, class F, class Build>
auto updateAt(F& f, const K& k, std::span<const Leaf<K, V>> pairs, Int j, Build build) {
  using Result = decltype(build(Int{}, Nodes<K, V>::replacing(pairs, j, std::declval<Leaf<K, V>>())));
  const Lazy<V>& y = pairs[static_cast<std::size_t>(j)].value;
  Lazy<V> w = f(y);
  if (ptrEq(w, y)) return std::optional<Result>();
  return std::optional<Result>(build(static_cast<Int>(pairs.size()), Nodes<K, V>::replacing(pairs, j, Leaf<K, V>{k, std::move(w)})));
}

// updateWith#: at the first pair whose key equals k (k on the left), the pair becomes
// (k, f(stored value)). Nothing when the key is absent or f returns the stored value object.
template <class K, class V, class F, class Build>
auto updateWithH(F& f, const K& k, std::span<const Leaf<K, V>> pairs, Build build) {
  const Int j = findPair<K, V>(k, pairs);
  return j < 0 ? decltype(updateAt(f, k, pairs, j, build))() : updateAt(f, k, pairs, j, build);
}

template <class K, class V>
auto collisionBuilder(Word h) {
  return [h](Int n, auto&& fill) { return Nodes<K, V>::makeCollision(h, n, fill); };
}

template <class K, class V, class Policy>
HashMap<K, V> insertWalk(Policy& policy, Word h, const K& k, const HashMap<K, V>& t, Int s);

// A BitmapIndexed or Full node t whose child at position i holds the key's fragment.
template <class K, class V, class Policy, class Rebuild>
HashMap<K, V> insertBelow(Policy& policy, Word h, const K& k, const HashMap<K, V>& t, Int i, Int s, Rebuild rebuild) {
  using N = Nodes<K, V>;
  const auto children = N::children(t);
  const HashMap<K, V>& child = children[static_cast<std::size_t>(i)];
  HashMap<K, V> newChild = platform::withStackRoom([&] { return insertWalk(policy, h, k, child, s + 5); });
  if (Policy::identityTests && ptrEq(newChild, child)) return t;
  return rebuild(N::replacing(children, i, std::move(newChild)));
}

template <class K, class V, class Policy>
HashMap<K, V> insertWalk(Policy& policy, Word h, const K& k, const HashMap<K, V>& t, Int s) {
  using N = Nodes<K, V>;
  switch (t.kind()) {
    case Kind::Empty:
      return N::makeLeaf(h, k, policy.valueForNewKey());
    case Kind::Leaf: {
      const auto& node = N::leaf(t);
      if (node.hash != h) return two(s, h, k, policy.valueForNewKey(), node.hash, t);
      if (Policy::comparesKeys && keyEq(node.pair.key, k)) return policy.replaceLeaf(t, node);
      return collisionOf(h, node.pair, Leaf<K, V>{k, policy.valueForNewKey()});
    }
    case Kind::BitmapIndexed: {
      const auto& node = N::inner(t);
      const Word bit = bitOf(h, s);
      const Int i = positionOf(node.bitmap, bit);
      const Int n = node.body.length;
      if ((node.bitmap & bit) == 0) {
        HashMap<K, V> leaf = N::makeLeaf(h, k, policy.valueForNewKey());
        return N::makeBitmapIndexedOrFull(node.bitmap | bit, n + 1, N::inserting(N::children(t), i, std::move(leaf)));
      }
      return insertBelow(policy, h, k, t, i, s, [&](auto fill) { return N::makeBitmapIndexed(node.bitmap, n, fill); });
    }
    case Kind::Full:
      return insertBelow(policy, h, k, t, fragment(h, s), s, [](auto fill) { return N::makeFull(fill); });
    case Kind::Collision: {
      const auto& node = N::collision(t);
      if (node.hash == h) return policy.intoCollision(t, node);
      // As a one-child BitmapIndexed node at the collision's fragment: the same nodes as two.
      return two(s, h, k, policy.valueForNewKey(), node.hash, t);
    }
  }
  return t;
}

// insert': a present key in a Leaf keeps the node when the value is the stored object;
// otherwise the new key and value replace the stored ones, in place in a Collision.
template <class K, class V>
struct InsertPolicy {
  static constexpr bool comparesKeys = true;
  static constexpr bool identityTests = true;
  static constexpr bool inPlace = false;
  Word h;
  const K& k;
  const Lazy<V>& v;

  const Lazy<V>& valueForNewKey() const { return v; }
  HashMap<K, V> replaceLeaf(const HashMap<K, V>& t, const LeafNode<K, V>& node) const {
    if (ptrEq(v, node.pair.value)) return t;
    return Nodes<K, V>::makeLeaf(h, k, v);
  }
  HashMap<K, V> intoCollision(const HashMap<K, V>&, const CollisionNode<K, V>&) const;
};

template <class K, class V>
HashMap<K, V> InsertPolicy<K, V>::intoCollision(const HashMap<K, V>& t, const CollisionNode<K, V>&) const {
  auto takeNew = [](const K&, const Lazy<V>& newValue, const Lazy<V>&) { return newValue; };
  return updateOrSnoc(takeNew, k, v, Nodes<K, V>::pairs(t), collisionBuilder<K, V>(h));
}

// insertNewKey: the key is known to be absent; no equality, no identity test.
template <class K, class V>
struct NewKeyPolicy {
  static constexpr bool comparesKeys = false;
  static constexpr bool identityTests = false;
  static constexpr bool inPlace = false;
  Word h;
  const K& k;
  const Lazy<V>& v;

  const Lazy<V>& valueForNewKey() const { return v; }
  HashMap<K, V> replaceLeaf(const HashMap<K, V>& t, const LeafNode<K, V>&) const { return t; }  // never called
  HashMap<K, V> intoCollision(const HashMap<K, V>& t, const CollisionNode<K, V>& node) const {
    return Nodes<K, V>::makeCollision(h, node.body.length + 1, Nodes<K, V>::appending(Nodes<K, V>::pairs(t), Leaf<K, V>{k, v}));
  }
};

template <class K, class V>
HashMap<K, V> insertNewKey(Word h, const K& k, const Lazy<V>& v, const HashMap<K, V>& m) {
  NewKeyPolicy<K, V> policy{h, k, v};
  return insertWalk(policy, h, k, m, 0);
}

// insertModifying: x for an absent key, modify(old) for a present one; a modifier returning the
// stored value object keeps the node.
template <class K, class V, class F>
struct ModifyPolicy {
  static constexpr bool comparesKeys = true;
  static constexpr bool identityTests = true;
  static constexpr bool inPlace = false;
  Word h;
  const K& k;
  const Lazy<V>& x;
  F& modify;

  const Lazy<V>& valueForNewKey() const { return x; }
  HashMap<K, V> replaceLeaf(const HashMap<K, V>& t, const LeafNode<K, V>& node) const {
    Lazy<V> y = modify(node.pair.value);
    if (ptrEq(y, node.pair.value)) return t;
    return Nodes<K, V>::makeLeaf(h, k, std::move(y));
  }
  HashMap<K, V> intoCollision(const HashMap<K, V>& t, const CollisionNode<K, V>& node) const {
    using N = Nodes<K, V>;
    const auto pairs = N::pairs(t);
    const Int j = findPair<K, V>(k, pairs);
    if (j < 0) return N::makeCollision(h, node.body.length + 1, N::appending(pairs, Leaf<K, V>{k, x}));
    return updateAt(modify, k, pairs, j, collisionBuilder<K, V>(h)).value_or(t);
  }
};

// insertKeyExists: replaces the pair at a position found by a lookup on the same map, consuming
// the hash word five bits per level; no equality, no identity test. A position or path that
// does not match the map raises platform::ErrorCall instead of indexing past an array.
template <class K, class V>
HashMap<K, V> insertKeyExists(Int position, Word h, const K& k, const Lazy<V>& v, const HashMap<K, V>& t) {
  using N = Nodes<K, V>;
  switch (t.kind()) {
    case Kind::BitmapIndexed: {
      const auto& node = N::inner(t);
      const Word bit = Word{1} << (h & 0x1f);
      if ((node.bitmap & bit) == 0) raiseKeyNotAtPosition("insertKeyExists");
      const Int i = positionOf(node.bitmap, bit);
      HashMap<K, V> child = platform::withStackRoom(
          [&] { return insertKeyExists(position, h >> 5, k, v, N::children(t)[static_cast<std::size_t>(i)]); });
      return N::makeBitmapIndexed(node.bitmap, node.body.length, N::replacing(N::children(t), i, std::move(child)));
    }
    case Kind::Full: {
      const Int i = static_cast<Int>(h & 0x1f);
      HashMap<K, V> child = platform::withStackRoom(
          [&] { return insertKeyExists(position, h >> 5, k, v, N::children(t)[static_cast<std::size_t>(i)]); });
      return N::makeFull(N::replacing(N::children(t), i, std::move(child)));
    }
    case Kind::Leaf:
      return N::makeLeaf(N::leaf(t).hash, k, v);
    case Kind::Collision: {
      const auto& node = N::collision(t);
      if (position < 0 || position >= node.body.length) raiseKeyNotAtPosition("insertKeyExists");
      return N::makeCollision(node.hash, node.body.length, N::replacing(N::pairs(t), position, Leaf<K, V>{k, v}));
    }
    case Kind::Empty:
      break;
  }
  raiseKeyNotAtPosition("insertKeyExists");
}

}  // namespace Daru::VovoRuz::Ezurezez::detail
