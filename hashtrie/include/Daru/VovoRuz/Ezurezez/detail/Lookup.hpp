// The one walk from the root to the Leaf or Collision that may hold a key.
#pragma once

#include "Daru/VovoRuz/Ezurezez/detail/Node.hpp"

namespace Daru::VovoRuz::Ezurezez {

// The result of lookupRecordCollision#: absent (no value), or present with the stored value
// and its position, -1 for a Leaf node, else its index in the Collision array. The value
// pointer is valid while the map it was found in lives.
template <class V>
struct Found {
  const Lazy<V>* value = nullptr;
  Int position = -1;

  explicit operator bool() const noexcept { return value != nullptr; }
};

}  // namespace Daru::VovoRuz::Ezurezez

namespace Daru::VovoRuz::Ezurezez::detail {

// The first position among the pairs whose key equals k (k on the left of ==).
template <class K, class V>
Int findPair(const K& k, std::span<const Leaf<K, V>> pairs) {
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (keyEq(k, pairs[i].key)) return static_cast<Int>(i);
  }
  return -1;
}

// Walks from node t at shift s; allocates nothing. A Full node's child is read at its fragment
// without reading the node's other fields. The equality runs only on equal hash words, with the
// searched key on the left.
template <class K, class V>
Found<V> lookupFrom(Word h, const K& k, const HashMap<K, V>* t, Int s) {
  using N = Nodes<K, V>;
  for (;; s += 5) {
    const Kind kind = t->kind();
    if (kind == Kind::BitmapIndexed) {
      const auto& node = N::inner(*t);
      const Word bit = bitOf(h, s);
      if ((node.bitmap & bit) == 0) return {};
      t = node.body.elements() + positionOf(node.bitmap, bit);
    } else if (kind == Kind::Full) {
      t = N::inner(*t).body.elements() + fragment(h, s);
    } else if (kind == Kind::Leaf) {
      const auto& node = N::leaf(*t);
      if (node.hash == h && keyEq(k, node.pair.key)) return {&node.pair.value, -1};
      return {};
    } else if (kind == Kind::Collision) {
      const auto& node = N::collision(*t);
      if (node.hash != h) return {};
      const Int i = findPair<K, V>(k, N::pairs(*t));
      if (i < 0) return {};
      return {&node.body.elements()[i].value, i};
    } else {
      return {};
    }
  }
}

template <class K, class V>
Found<V> lookupFound(Word h, const K& k, const HashMap<K, V>& m) {
  return lookupFrom(h, k, &m, 0);
}

}  // namespace Daru::VovoRuz::Ezurezez::detail
