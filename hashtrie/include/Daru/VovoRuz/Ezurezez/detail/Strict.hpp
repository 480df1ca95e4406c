// The walks of the value-forcing interface (Strict.hpp). Every value they store is forced
// first; a deferred cell is stored itself once forced, so it keeps its identity.
#pragma once

#include <type_traits>
#include <utility>

#include "Daru/VovoRuz/Ezurezez.hpp"

namespace Daru::VovoRuz::Ezurezez::detail {

// x (a V or a Lazy<V>) as a value to store, forced.
template <class V, class X>
Lazy<V> forced(X&& x) {
  Lazy<V> value(std::forward<X>(x));
  value.force();
  return value;
}

// The value type of what a caller's function returns: V for a V or a Lazy<V>.
template <class F, class... Args>
using ResultValue = platform::Undeferred<std::decay_t<std::invoke_result_t<F&, Args...>>>;

template <class K, class V>
struct BuilderAccess {
  static HashMap<K, V>& map(Builder<K, V>& builder) noexcept { return builder.map_; }
};

// insertWith and unsafeInsertWithKey: the new value forced only where it is stored as a new
// key's; combine(key, new, old) -> forced Lazy<V> for a present key. No identity tests: every
// BitmapIndexed and Full node on the path is rebuilt, or rewritten in place by a build.
template <class K, class V, class Combine, bool writesInPlace>
struct StrictInsertPolicy {
  static constexpr bool comparesKeys = true;
  static constexpr bool identityTests = false;
  static constexpr bool inPlace = writesInPlace;
  Word h;
  const K& k;
  const Lazy<V>& v;
  Combine& combine;

  const Lazy<V>& valueForNewKey() const {
    v.force();
    return v;
  }
  HashMap<K, V> replaceLeaf(const HashMap<K, V>&, const LeafNode<K, V>& node) const {
    return Nodes<K, V>::makeLeaf(h, k, combine(k, v, node.pair.value));
  }
  HashMap<K, V> intoCollision(const HashMap<K, V>& t, const CollisionNode<K, V>&) const {
    return updateOrSnoc<true>(combine, k, v, Nodes<K, V>::pairs(t), collisionBuilder<K, V>(h));
  }
};

// The pairs with pair j (found by the caller's scan) replaced by (k, f(its value)), f's result
// forced. `build(length, fill)` makes the array.
template <class K, class V, class F, class Build>
auto strictReplacePair(F& f, const K& k, std::span<const Leaf<K, V>> pairs, Int j, Build build) {
  Lazy<V> w = f(pairs[static_cast<std::size_t>(j)].value);
  return build(static_cast<Int>(pairs.size()), Nodes<K, V>::replacing(pairs, j, Leaf<K, V>{k, std::move(w)}));
}

// The pairs with the first pair whose key equals k (k on the left) replaced by (k, f(its
// value)), f's result forced; a copy of the pairs when none does. `build(length, fill)` makes
// the array.
template <class K, class V, class F, class Build>
auto strictUpdateWith(F& f, const K& k, std::span<const Leaf<K, V>> pairs, Build build) {
  const Int n = static_cast<Int>(pairs.size());
  const Int j = findPair<K, V>(k, pairs);
  if (j < 0) return build(n, [&](Sink<Leaf<K, V>>& out) { out.pushRange(pairs.data(), n); });
  return strictReplacePair(f, k, pairs, j, build);
}

// adjust: f(old) -> forced Lazy<V>. Nothing is compared on the way back, so every
// BitmapIndexed and Full node the walk descends through, and a Collision of the key's hash
// word, is rebuilt even when the key is absent.
template <class K, class V, class F>
HashMap<K, V> strictAdjustWalk(F& f, Word h, const K& k, const HashMap<K, V>& t, Int s) {
  using N = Nodes<K, V>;
  switch (t.kind()) {
    case Kind::Empty:
      return t;
    case Kind::Leaf: {
      const auto& node = N::leaf(t);
      if (node.hash != h || !keyEq(node.pair.key, k)) return t;
      return N::makeLeaf(h, k, f(node.pair.value));
    }
    case Kind::Collision:
      if (N::collision(t).hash != h) return t;
      return strictUpdateWith(f, k, N::pairs(t), collisionBuilder<K, V>(h));
    case Kind::BitmapIndexed: {
      const auto& node = N::inner(t);
      const Word bit = bitOf(h, s);
      if ((node.bitmap & bit) == 0) return t;
      const Int i = positionOf(node.bitmap, bit);
      HashMap<K, V> c =
          platform::withStackRoom([&] { return strictAdjustWalk(f, h, k, N::children(t)[static_cast<std::size_t>(i)], s + 5); });
      return N::makeBitmapIndexed(node.bitmap, node.body.length, N::replacing(N::children(t), i, std::move(c)));
    }
    case Kind::Full: {
      const Int i = fragment(h, s);
      HashMap<K, V> c =
          platform::withStackRoom([&] { return strictAdjustWalk(f, h, k, N::children(t)[static_cast<std::size_t>(i)], s + 5); });
      return N::makeFull(N::replacing(N::children(t), i, std::move(c)));
    }
  }
  return t;
}

// The map after the caller's answer for a key a lookup found (old present, at position) or
// not: Nothing removes the key, Just x stores x forced; m itself when nothing changes (no key
// added or removed, or x the stored value object).
template <class K, class V, class X>
HashMap<K, V> alteredMap(const Maybe<X>& answer, const Maybe<Lazy<V>>& old, Int position, Word h, const K& k,
                         const HashMap<K, V>& m) {
  if (!old) return answer ? insertNewKey(h, k, forced<V>(*answer), m) : m;
  if (!answer) return deleteKeyExists(position, h, m);
  Lazy<V> x = forced<V>(*answer);
  if (ptrEq(x, *old)) return m;
  return insertKeyExists(position, h, k, x, m);
}

// The union walk's policy: g(key, first value, second value) forced for a key of both maps,
// and a single pair's value forced where it is appended to the other side's Collision.
template <class K, class V, class G>
struct StrictUnion {
  static constexpr bool forcesAppendedValues = true;
  G& g;

  Lazy<V> combine(const K& k, const Lazy<V>& first, const Lazy<V>& second) const { return forced<V>(g(k, first, second)); }
  HashMap<K, V> equalLeaves(const HashMap<K, V>&, const LeafNode<K, V>& n1, const LeafNode<K, V>& n2) const {
    return Nodes<K, V>::makeLeaf(n1.hash, n1.pair.key, combine(n1.pair.key, n1.pair.value, n2.pair.value));
  }
};

// A pair array as an Array value.
template <class K, class V>
auto pairArrayBuilder() {
  return [](Int n, auto&& fill) { return Array::detail::Access::array(Array::detail::allocate<Leaf<K, V>>(n, fill)); };
}

}  // namespace Daru::VovoRuz::Ezurezez::detail
