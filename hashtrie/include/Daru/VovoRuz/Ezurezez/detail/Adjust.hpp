// The walk of adjust#: the value of a present key changed in place of its pair; the trie's
// shape never changes, and a step whose child came back unchanged returns its own node.
#pragma once

#include "Daru/VovoRuz/Ezurezez/detail/Insert.hpp"

namespace Daru::VovoRuz::Ezurezez::detail {

// f(stored value) -> Lazy<V>, called at once when the key is found.
template <class K, class V, class F>
HashMap<K, V> adjustWalk(F& f, Word h, const K& k, const HashMap<K, V>& t, Int s) {
  using N = Nodes<K, V>;
  switch (t.kind()) {
    case Kind::Empty:
      return t;
    case Kind::Leaf: {
      const auto& node = N::leaf(t);
      if (node.hash != h || !keyEq(node.pair.key, k)) return t;
      Lazy<V> w = f(node.pair.value);
      if (ptrEq(w, node.pair.value)) return t;
      return N::makeLeaf(h, k, std::move(w));
    }
    case Kind::Collision:
      if (N::collision(t).hash != h) return t;
      return updateWithH(f, k, N::pairs(t), collisionBuilder<K, V>(h)).value_or(t);
    case Kind::BitmapIndexed: {
      const auto& node = N::inner(t);
      const Word bit = bitOf(h, s);
      if ((node.bitmap & bit) == 0) return t;
      const Int i = positionOf(node.bitmap, bit);
      const HashMap<K, V>& child = N::children(t)[static_cast<std::size_t>(i)];
      HashMap<K, V> c = platform::withStackRoom([&] { return adjustWalk(f, h, k, child, s + 5); });
      if (ptrEq(c, child)) return t;
      return N::makeBitmapIndexed(node.bitmap, node.body.length, N::replacing(N::children(t), i, std::move(c)));
    }
    case Kind::Full: {
      const Int i = fragment(h, s);
      const HashMap<K, V>& child = N::children(t)[static_cast<std::size_t>(i)];
      HashMap<K, V> c = platform::withStackRoom([&] { return adjustWalk(f, h, k, child, s + 5); });
      if (ptrEq(c, child)) return t;
      return N::makeFull(N::replacing(N::children(t), i, std::move(c)));
    }
  }
  return t;
}

}  // namespace Daru::VovoRuz::Ezurezez::detail
