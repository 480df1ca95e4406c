// Deletion: the walk of delete', the walk of deleteKeyExists, and the collapse rules they share.
#pragma once

#include "Daru/VovoRuz/Ezurezez/detail/Insert.hpp"

namespace Daru::VovoRuz::Ezurezez::detail {

// A Collision without the pair at i: a Leaf of the other pair when two were left.
template <class K, class V>
HashMap<K, V> collisionWithout(const HashMap<K, V>& t, Int i) {
  using N = Nodes<K, V>;
  const auto& node = N::collision(t);
  const auto pairs = N::pairs(t);
  if (pairs.size() == 2) return N::makeLeaf(node.hash, pairs[i == 0 ? 1 : 0]);
  return N::makeCollision(node.hash, node.body.length - 1, N::deleting(pairs, i));
}

// A BitmapIndexed node whose child i, at bit, became c (not the old child).
template <class K, class V>
HashMap<K, V> bitmapIndexedAfterDelete(const HashMap<K, V>& t, Word bit, Int i, HashMap<K, V> c) {
  using N = Nodes<K, V>;
  const auto& node = N::inner(t);
  const auto children = N::children(t);
  const Int n = node.body.length;
  if (c.kind() == Kind::Empty) {
    if (n == 1) return HashMap<K, V>();
    if (n == 2) {
      const HashMap<K, V>& survivor = children[i == 0 ? 1 : 0];
      if (isLeafOrCollisionKind(survivor.kind())) return survivor;
      return N::makeBitmapIndexed(node.bitmap & ~bit, 1, [&](Sink<HashMap<K, V>>& out) { out.push(survivor); });
    }
    return N::makeBitmapIndexed(node.bitmap & ~bit, n - 1, N::deleting(children, i));
  }
  if (n == 1 && isLeafOrCollisionKind(c.kind())) return c;
  return N::makeBitmapIndexed(node.bitmap, n, N::replacing(children, i, std::move(c)));
}

// A Full node whose child i became c (not the old child).
template <class K, class V>
HashMap<K, V> fullAfterDelete(const HashMap<K, V>& t, Int i, HashMap<K, V> c) {
  using N = Nodes<K, V>;
  const auto children = N::children(t);
  if (c.kind() == Kind::Empty) return N::makeBitmapIndexed(0xffffffffu & ~(Word{1} << i), 31, N::deleting(children, i));
  return N::makeFull(N::replacing(children, i, std::move(c)));
}

// delete': every step returns its own node when nothing below it changed.
template <class K, class V>
HashMap<K, V> deleteWalk(Word h, const K& k, const HashMap<K, V>& t, Int s) {
  using N = Nodes<K, V>;
  switch (t.kind()) {
    case Kind::Empty:
      return t;
    case Kind::Leaf: {
      const auto& node = N::leaf(t);
      if (node.hash == h && keyEq(node.pair.key, k)) return HashMap<K, V>();
      return t;
    }
    case Kind::Collision: {
      if (N::collision(t).hash != h) return t;
      const Int i = findPair<K, V>(k, N::pairs(t));
      return i < 0 ? t : collisionWithout(t, i);
    }
    case Kind::BitmapIndexed: {
      const auto& node = N::inner(t);
      const Word bit = bitOf(h, s);
      if ((node.bitmap & bit) == 0) return t;
      const Int i = positionOf(node.bitmap, bit);
      const HashMap<K, V>& child = N::children(t)[static_cast<std::size_t>(i)];
      HashMap<K, V> c = platform::withStackRoom([&] { return deleteWalk(h, k, child, s + 5); });
      if (ptrEq(c, child)) return t;
      return bitmapIndexedAfterDelete(t, bit, i, std::move(c));
    }
    case Kind::Full: {
      const Int i = fragment(h, s);
      const HashMap<K, V>& child = N::children(t)[static_cast<std::size_t>(i)];
      HashMap<K, V> c = platform::withStackRoom([&] { return deleteWalk(h, k, child, s + 5); });
      if (ptrEq(c, child)) return t;
      return fullAfterDelete(t, i, std::move(c));
    }
  }
  return t;
}

// deleteKeyExists: removes the pair found by a lookup on the same map at that position, with
// no key comparison and no identity test. A path or position that does not match the map
// raises platform::ErrorCall instead of indexing past an array.
template <class K, class V>
HashMap<K, V> deleteKeyExists(Int position, Word h, const HashMap<K, V>& t) {
  using N = Nodes<K, V>;
  switch (t.kind()) {
    case Kind::Empty:
    case Kind::Leaf:
      return HashMap<K, V>();
    case Kind::Collision:
      if (position < 0 || position >= N::collision(t).body.length) raiseKeyNotAtPosition("deleteKeyExists");
      return collisionWithout(t, position);
    case Kind::BitmapIndexed: {
      const auto& node = N::inner(t);
      const Word bit = Word{1} << (h & 0x1f);
      if ((node.bitmap & bit) == 0) raiseKeyNotAtPosition("deleteKeyExists");
      const Int i = positionOf(node.bitmap, bit);
      HashMap<K, V> c = platform::withStackRoom(
          [&] { return deleteKeyExists(position, h >> 5, N::children(t)[static_cast<std::size_t>(i)]); });
      return bitmapIndexedAfterDelete(t, bit, i, std::move(c));
    }
    case Kind::Full: {
      const Int i = static_cast<Int>(h & 0x1f);
      HashMap<K, V> c = platform::withStackRoom(
          [&] { return deleteKeyExists(position, h >> 5, N::children(t)[static_cast<std::size_t>(i)]); });
      return fullAfterDelete(t, i, std::move(c));
    }
  }
  return t;
}

}  // namespace Daru::VovoRuz::Ezurezez::detail
